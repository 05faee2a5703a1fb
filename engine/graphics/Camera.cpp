/*
 * Maps points between world, viewport and screen space for a camera placed by its Transform, and
 * picks out a world's enabled cameras. The way to the screen goes through the view and projection
 * matrices held in a PointMapping; the way back is computed from the field of view or
 * orthographicSize without inverting a matrix. In viewport and screen points z is the distance
 * along the camera's forward axis.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void Camera::Reflect(Fields<Camera>& f) {
    f("fieldOfView", &Camera::fieldOfView);
    f("nearClipPlane", &Camera::nearClipPlane);
    f("farClipPlane", &Camera::farClipPlane);
    f("orthographic", &Camera::orthographic);
    f("orthographicSize", &Camera::orthographicSize);
    f("backgroundColor", &Camera::backgroundColor);
    f("depth", &Camera::depth);
}

Camera* Camera::main(const ObjectWorld& world) {
    for (Camera* camera : world.FindAll<Camera>())
        if (camera->enabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(const ObjectWorld& world) {
    std::vector<Camera*> cameras = world.FindAll<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
    // The sort is stable, so cameras of equal depth keep the order FindAll gave them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Vec2 Camera::ScreenSize() const {
    const ApplicationState& app = gameObject()->world().app();
    return Vec2(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
}

float Camera::aspect() const {
    Vec2 size = ScreenSize();
    // A screen of zero height gives 1 instead of a division by zero.
    return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Only position and rotation enter the matrix, so the Transform's scale does not affect the
    // view.
    return glm::inverse(glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation()));
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: 5 at an aspect of 2 shows 10 units by 20.
        float halfWidth = orthographicSize * aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::PointMapping::ToViewport(Vec3 world) const {
    Vec4 view = worldToCamera * Vec4(world, 1);
    Vec4 clip = projection * view;
    Vec2 ndc = Vec2(clip) / clip.w;
    // Moves x and y from [-1, 1] to [0, 1], so the centre 0 becomes 0.5. The view-space z is kept
    // because ViewportToWorldPoint expects a distance, not a clip depth.
    return Vec3((ndc + 1.0f) * 0.5f, view.z);
}

Vec3 Camera::PointMapping::ToScreen(Vec3 world) const {
    Vec3 viewport = ToViewport(world);
    return Vec3(Vec2(viewport) * screenSize, viewport.z);
}

// Gathers both matrices and the screen size once, so many points can be mapped without computing
// them again.
Camera::PointMapping Camera::WorldPointMapping() const {
    return PointMapping{worldToCameraMatrix(), projectionMatrix(), ScreenSize()};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return WorldPointMapping().ToViewport(world); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldPointMapping().ToScreen(world); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec2 ndc = Vec2(viewport) * 2.0f - 1.0f;
    // Half the visible height at that distance: a 60 degree view 10 units ahead gives tan(30°) *
    // 10, about 5.77. In orthographic mode distance does not matter.
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * Deg2Rad * 0.5f) * viewport.z;
    Vec3 local(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, viewport.z);
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 size = ScreenSize();
    Vec2 viewport(size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0);
    return ViewportToWorldPoint(Vec3(viewport, screen.z));
}

// The ray starts on the near plane. Orthographic rays are parallel and differ only in origin,
// while perspective rays fan out from the camera's position.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint(Vec3(screen, nearClipPlane));
    // Through the point one unit ahead, so a zero near plane still gives a direction.
    ray.direction = orthographic ? transform()->forward()
                                 : glm::normalize(ScreenToWorldPoint(Vec3(screen, 1)) - transform()->position());
    return ray;
}

} // namespace engine

ENGINE_COMPONENT(engine::Camera, "Camera")
