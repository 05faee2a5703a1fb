#pragma once
// RectTransform: the transform of a UI element, a rectangle laid out inside its parent's rectangle.
//
// Layout, in canvas units (screen pixels / the canvas scale factor):
//   - anchorMin and anchorMax are fractions of the parent's rectangle; the rectangle's size is the
//     part of the parent between the anchors plus sizeDelta;
//   - pivot is the fraction of the rectangle its position refers to (and that rotation and scale
//     turn about);
//   - anchoredPosition places the pivot relative to the anchor reference point, the point between
//     the anchors at the pivot's fractions.
// Designer fields (defaults in brackets): anchorMin [0.5, 0.5], anchorMax [0.5, 0.5], pivot
// [0.5, 0.5], anchoredPosition [0, 0], sizeDelta [100, 100].
//
// The layout and the plain transform agree: SyncLayout (the UI system runs it for every element
// under a canvas each frame, before the render step, parents before children) writes the pivot's
// layout position into localPosition x and y, keeping z. When the transform was moved as a
// transform since the last sync (SetPosition, a tween), the move wins: anchoredPosition is taken
// from the new position. localRotation and localScale turn and scale the rectangle about its pivot.
// The layout is a few multiply-adds per element from its fields and its parent's rectangle; what
// it needs from the hierarchy (the parent rectangle, the root canvas) is kept until the world's
// hierarchy version changes, and a canvas keeps its scale factor until the screen size or its own
// scaling fields change, so a frame's layout walks no components.
//
// A root canvas's rectangle is driven by its Canvas: it covers the screen, its pivot is at the
// screen's centre, and its transform sits at the screen's centre in pixels scaled by the canvas
// scale factor, so that world positions of elements under it are screen pixels (when the canvas
// sits at the scene root or under objects that neither move, turn nor scale). The rectangles below
// never depend on what is above a root canvas.
//
// Rectangles ("Rect": x, y is the bottom-left corner) come in three spaces: rect() in the element's
// own space relative to its pivot; CanvasRect() in its root canvas's space with (0, 0) at the
// canvas's bottom-left, in canvas units; ScreenRect() in screen pixels, bottom-left origin. Without
// a canvas above it, "canvas space" is world space and a canvas unit is one pixel.
#include <array>
#include <cstdint>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Transform.h"
#include "engine/state/ApplicationState.h"

namespace engine {

template <class C>
class Fields;
class Canvas;
class GameObject;

/// An edge of the parent's rectangle.
enum class RectEdge { Left, Right, Bottom, Top };

class RectTransform : public Transform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// Declares the designer fields listed above.
    static void Reflect(Fields<RectTransform>& f);

    // ---- offsets from the anchors --------------------------------------------------------------
    /// The lower-left corner's offset from the lower-left anchor (canvas units).
    Vec2 offsetMin() const;
    /// Moves the lower-left corner to this offset from the lower-left anchor; the upper-right corner
    /// stays where it is.
    void SetOffsetMin(Vec2 offset);
    /// The upper-right corner's offset from the upper-right anchor (canvas units).
    Vec2 offsetMax() const;
    /// Moves the upper-right corner to this offset from the upper-right anchor; the lower-left
    /// corner stays where it is.
    void SetOffsetMax(Vec2 offset);
    /// Anchors the rectangle to one edge of its parent, `inset` canvas units inside that edge and
    /// `size` canvas units deep along that axis; the other axis is unchanged.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // ---- layout ------------------------------------------------------------------------------------
    /// The rectangle in its own space, relative to its pivot (canvas units).
    Rect rect() const;
    /// Where anchoredPosition (0, 0) puts the pivot: in the parent's space, relative to the
    /// parent's pivot (canvas units).
    Vec2 AnchorReference() const;
    /// The pivot's position in the parent's space relative to the parent's pivot (canvas units):
    /// the anchor reference plus anchoredPosition, or the transform's own position when it was
    /// moved as a transform since the last sync.
    Vec2 LayoutPosition() const;
    /// Brings localPosition x, y (and a root canvas's whole pose and size) in line with the layout
    /// at once; see the header comment.
    void SyncLayout();
    /// The same, in the parent's rectangle as the caller already has it (ParentRect: the UI system
    /// lays out a tree top-down); returns this element's rect() for its children.
    Rect SyncLayout(const Rect& parentRect);
    /// The parent's rectangle when the parent is a RectTransform; an empty one at its origin otherwise.
    Rect ParentRect() const;

    // ---- canvas and screen -------------------------------------------------------------------------
    /// The topmost canvas on this object or above it, or nullptr.
    Canvas* rootCanvas() const;
    /// Screen pixels per canvas unit (1 without a canvas).
    float ScaleFactor() const;
    /// This element's own space (relative to its pivot) → its root canvas's space (canvas units,
    /// origin at the canvas's bottom-left).
    glm::mat4 LocalToCanvasMatrix() const;
    /// The rectangle's corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> CanvasCorners() const;
    /// The rectangle's corners in screen pixels, in the same order.
    std::array<Vec2, 4> ScreenCorners() const;
    /// The rectangle in canvas units (the bounds of its corners when turned).
    Rect CanvasRect() const;
    /// The rectangle in screen pixels (the bounds of its corners when turned).
    Rect ScreenRect() const;
    /// True when a screen pixel position lies inside the rectangle or on its edge.
    bool ContainsScreenPoint(Vec2 screen) const;
    /// A screen pixel position in this element's own space, relative to its pivot (canvas units);
    /// (0, 0) when the rectangle is seen edge-on.
    Vec2 ScreenToLocalPoint(Vec2 screen) const;
    /// What ScreenToLocalPoint applies, as a matrix on (x, y, 1), taken once for many points;
    /// nothing when the rectangle is seen edge-on.
    std::optional<glm::mat3> ScreenToLocalMatrix() const;

private:
    /// What the hierarchy around this element is for its layout. Found by walking it, then kept
    /// until the world's hierarchy version changes (an object re-parented, a component added or
    /// destroyed), so that a layout in a steady hierarchy walks nothing.
    struct Links {
        uint64_t version = 0;                  // the hierarchy version it was found at; 0: never
        const RectTransform* parent = nullptr;  // the parent when it is a RectTransform
        Canvas* root = nullptr;                 // the topmost canvas on this object or above it
        const Canvas* driving = nullptr;        // this object's canvas when it is a root canvas
    };
    const Links& links() const;
    /// Finds the links again, at this hierarchy version.
    void FindLinks(uint64_t version) const;
    /// rect() and AnchorReference() in a given parent rectangle (and with the canvas that drives
    /// this rectangle, if one does).
    Rect RectIn(const Rect& parentRect, const Canvas* driving) const;
    Vec2 AnchorReferenceIn(const Rect& parentRect) const;
    /// This object's canvas when it is a root canvas (it then drives this rectangle), else nullptr.
    const Canvas* DrivingCanvas() const { return links().driving; }

    mutable Links _links;
    Vec2 _syncedPosition{0};  // localPosition x, y as the last sync wrote it
    bool _synced = false;
};

/// The transform as a RectTransform, or nullptr when it is none (or nullptr): a dynamic_cast that
/// is quick for the two kinds of transform objects have.
RectTransform* AsRectTransform(Transform* t);
const RectTransform* AsRectTransform(const Transform* t);
/// The object's RectTransform; an object with a plain Transform gets one in its place first.
RectTransform* RequireRectTransform(GameObject* object);

} // namespace engine
