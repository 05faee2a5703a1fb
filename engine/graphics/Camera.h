#pragma once
// Camera: looks along its object's +Z with +Y up and +X right (left-handed, like the rest of the
// engine), in perspective or orthographic projection, over the whole screen.
//
// Matrices, as a renderer uses them (glm, column vectors: clip = projection × view × world point):
//   - worldToCameraMatrix(): the inverse of the camera's world position and rotation (its scale is
//     ignored). Camera space keeps the engine's axes: +X right, +Y up, +Z forward, so a point in
//     front of the camera has a positive camera-space z, its distance along the forward axis.
//   - projectionMatrix(): left-handed, OpenGL clip conventions (glm's *LH_NO): after the divide
//     by w, x and y run from -1 (left, bottom) to 1 (right, top) and z from -1 at the near plane to
//     1 at the far plane. For perspective, clip w is the camera-space z.
// Nothing is mirrored: camera-space +X is screen right and +Y screen up.
//
// Designer fields (defaults in brackets): fieldOfView [60] vertical degrees; nearClipPlane [0.3] and
// farClipPlane [1000] world units along the forward axis; orthographic [false]; orthographicSize
// [5] half the view height in world units; backgroundColor [#314D79] what the view is cleared to;
// depth [0] drawing order among cameras (lower first, later ones draw over).
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

template <class C>
class Fields;
class ObjectWorld;

/// A half-line in world space: origin and unit direction.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
};

class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor{49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 1};
    float depth = 0;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Camera>& f);

    /// The first enabled camera on an active object tagged "MainCamera" in world, or nullptr.
    static Camera* main(const ObjectWorld& world);
    /// Every enabled camera on an active object of world, by depth (ties in creation order): the
    /// order a renderer draws them in.
    static std::vector<Camera*> allCameras(const ObjectWorld& world);

    /// Width over height of the screen this camera draws to (pixels / pixels).
    float aspect() const;
    /// World space → camera space (see the header comment).
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space → clip space (see the header comment).
    glm::mat4 projectionMatrix() const;

    /// A world point on the view: x, y from (0, 0) at the bottom-left to (1, 1) at the top-right;
    /// z is the point's distance along the camera's forward axis in world units (negative behind
    /// the camera). Points in the camera's own plane (z = 0) have no perspective view position.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// As WorldToViewportPoint, with x and y in screen pixels (bottom-left origin).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// What those two apply to a world point, taken once for many points: the camera's pose and
    /// the screen as they are when it is taken.
    struct PointMapping {
        glm::mat4 worldToCamera;
        glm::mat4 projection;
        Vec2 screenSize;
        /// As WorldToViewportPoint.
        Vec3 ToViewport(Vec3 world) const;
        /// As WorldToScreenPoint.
        Vec3 ToScreen(Vec3 world) const;
    };
    PointMapping WorldPointMapping() const;
    /// The world point seen at a view position (x, y in [0, 1]) at z world units along the
    /// forward axis.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// The world point seen at a screen pixel (x, y) at z world units along the forward axis.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// The ray from the near plane through a screen pixel (bottom-left origin).
    Ray ScreenPointToRay(Vec2 screen) const;

private:
    Vec2 ScreenSize() const;
};

} // namespace engine
