/*
 * Computes where a UI rectangle lies from its anchors, pivot and size, and converts between its
 * own space, canvas units and screen pixels. SyncLayout carries the layout fields into the plain
 * transform, or a move of the transform back into the fields, and remembers what it wrote so that
 * the next call can tell the two apart. The rectangle and matrix queries compute on demand from
 * the current fields, climbing through the parents. Hierarchy lookups go through links(), which
 * refreshes them when the world's hierarchy version has changed.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
glm::mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
    // Applied right to left: a point is scaled, then turned, then moved.
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

/// A transform's own space → its root canvas's space; plain transforms contribute their pose.
glm::mat4 ToCanvas(const Transform* t) {
    if (!t) return glm::mat4(1);
    // LocalToCanvasMatrix calls back into ToCanvas for its own parent, so the two climb together
    // until a root canvas or the top of the hierarchy.
    if (const RectTransform* rt = AsRectTransform(t)) return rt->LocalToCanvasMatrix();
    return ToCanvas(t->parent()) * Trs(t->localPosition(), t->localRotation(), t->localScale());
}

Rect Bounds(const std::array<Vec2, 4>& corners) {
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
} // namespace

void RectTransform::Reflect(Fields<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin);
    f("anchorMax", &RectTransform::anchorMax);
    f("pivot", &RectTransform::pivot);
    f("anchoredPosition", &RectTransform::anchoredPosition);
    f("sizeDelta", &RectTransform::sizeDelta);
}

// ---- offsets ---------------------------------------------------------------------------------------

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
// With anchoredPosition 0, sizeDelta 100 and pivot 0.5 the offsets are -50 and 50.
Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }

void RectTransform::SetOffsetMin(Vec2 offset) {
    // Takes in a pending move of the transform first; otherwise the closing sync would see that
    // move and overwrite the anchoredPosition set here.
    SyncLayout();
    Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    // Moving the offset from -50 to -70 at size 100 and pivot 0.5 gives size 120 and position -10,
    // so the opposite offset stays at 50.
    anchoredPosition += change * (1.0f - pivot);
    SyncLayout();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    SyncLayout();
    Vec2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
    SyncLayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    SyncLayout();
    int axis = edge == RectEdge::Bottom || edge == RectEdge::Top ? 1 : 0;
    bool far = edge == RectEdge::Right || edge == RectEdge::Top;
    // With both anchors on one edge the parent's size drops out, and sizeDelta alone is the size
    // along this axis.
    anchorMin[axis] = anchorMax[axis] = far ? 1.0f : 0.0f;
    sizeDelta[axis] = size;
    // Inset 10, size 40 and pivot 0.5 give -30 from a far edge and 30 from a near one.
    anchoredPosition[axis] = far ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
    SyncLayout();
}

// ---- layout ----------------------------------------------------------------------------------------

const RectTransform::Links& RectTransform::links() const {
    const uint64_t version = gameObject()->world().hierarchyVersion();
    if (_links.version != version) FindLinks(version);
    return _links;
}

void RectTransform::FindLinks(uint64_t version) const {
    const RectTransform* parentRect = AsRectTransform(parent());
    // The topmost canvas above: a parent rectangle knows its own (found once for all its children).
    Canvas* above = parentRect ? parentRect->links().root : nullptr;
    // No break on a hit: the climb goes on so that the last canvas found, the topmost, wins.
    if (!parentRect)
        for (const Transform* t = parent(); t; t = t->parent())
            if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) above = canvas;
    Canvas* own = gameObject()->GetComponent<Canvas>();
    // A canvas drives its rectangle only when none lies above it; a nested canvas is laid out like
    // any other element.
    _links = Links{version, parentRect, above ? above : own, above ? nullptr : own};
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* p = links().parent) return p->rect();
    return Rect{};
}

Rect RectTransform::rect() const { return RectIn(ParentRect(), DrivingCanvas()); }

Rect RectTransform::RectIn(const Rect& parentRect, const Canvas* driving) const {
    Vec2 size;
    Vec2 pivotOf = pivot;
    // A root canvas takes its size and pivot from the canvas, not from the fields, so the result
    // is right even before the first sync.
    if (const Canvas* canvas = driving) {
        size = canvas->CanvasSize();
        pivotOf = Vec2(0.5f);
    } else {
        // A parent 800 wide with anchors 0 and 1 and sizeDelta -20 gives a width of 780.
        size = Vec2(parentRect.width, parentRect.height) * (anchorMax - anchorMin) + sizeDelta;
    }
    return Rect{-pivotOf.x * size.x, -pivotOf.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

Vec2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    // Anchors 0.2 and 0.6 with pivot 0.5 give 0.4; in a parent from -400 to 400 that is -80.
    Vec2 fraction = anchorMin + (anchorMax - anchorMin) * pivot;
    return Vec2(p.x, p.y) + Vec2(p.width, p.height) * fraction;
}

Vec2 RectTransform::LayoutPosition() const {
    Vec2 local(localPosition());
    // Before the first sync there is no written position to compare with, so the layout fields
    // decide.
    if (_synced && local != _syncedPosition) return local;  // moved as a transform
    return AnchorReference() + anchoredPosition;
}

void RectTransform::SyncLayout() { SyncLayout(ParentRect()); }

Rect RectTransform::SyncLayout(const Rect& parentRect) {
    float z = localPosition().z;
    const Canvas* driving = DrivingCanvas();
    if (const Canvas* canvas = driving) {
        float scale = canvas->ScaleFactor();
        sizeDelta = canvas->CanvasSize();
        // Zero anchors make the reference the parent rectangle's corner, which is (0, 0) when no
        // rectangle lies above, so anchoredPosition is then the position itself.
        anchorMin = anchorMax = Vec2(0);
        pivot = Vec2(0.5f);
        // A canvas size of 960 by 540 at scale 2 gives (960, 540).
        anchoredPosition = sizeDelta * scale * 0.5f;  // the screen's centre in pixels
        SetLocalRotation(QuatIdentity());
        SetLocalScale(Vec3(scale));
    } else if (Vec2 local(localPosition()); _synced && local != _syncedPosition) {
        anchoredPosition = local - AnchorReferenceIn(parentRect);  // moved as a transform: the move wins
    }
    // Worked out from the fields in every case and stored exactly as written below; a stored value
    // that differed from localPosition would look like a move at the next sync.
    _syncedPosition = AnchorReferenceIn(parentRect) + anchoredPosition;
    _synced = true;
    SetLocalPosition(Vec3(_syncedPosition, z));
    return RectIn(parentRect, driving);
}

// ---- canvas and screen -----------------------------------------------------------------------------

Canvas* RectTransform::rootCanvas() const { return links().root; }

float RectTransform::ScaleFactor() const {
    const Canvas* canvas = rootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

glm::mat4 RectTransform::LocalToCanvasMatrix() const {
    // The climb ends here, whatever lies above. Half the size shifts the origin from the central
    // pivot to the bottom-left corner.
    if (const Canvas* canvas = DrivingCanvas())
        return glm::translate(glm::mat4(1), Vec3(canvas->CanvasSize() * 0.5f, 0));
    // LayoutPosition rather than localPosition, so that fields edited since the last sync already
    // count.
    glm::mat4 local = Trs(Vec3(LayoutPosition(), localPosition().z), localRotation(), localScale());
    return ToCanvas(parent()) * local;
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    Rect r = rect();
    glm::mat4 m = LocalToCanvasMatrix();
    auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    std::array<Vec2, 4> corners = CanvasCorners();
    float scale = ScaleFactor();
    for (Vec2& c : corners) c *= scale;
    return corners;
}

Rect RectTransform::CanvasRect() const { return Bounds(CanvasCorners()); }
Rect RectTransform::ScreenRect() const { return Bounds(ScreenCorners()); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    std::array<Vec2, 4> c = ScreenCorners();
    // A flat rectangle (zero width or height) contains nothing.
    if (Cross(c[2] - c[0], c[3] - c[1]) == 0) return false;
    // Holds the sign of the first non-zero cross product. A point inside lies on the same side of
    // all four edges, whichever way the corners run, so mirrored rectangles work too.
    float side = 0;
    for (size_t i = 0; i < 4; ++i) {
        float cross = Cross(c[(i + 1) % 4] - c[i], screen - c[i]);
        // Being on the line does not mean being on the edge itself; the other edges decide that.
        if (cross == 0) continue;  // on this edge's line
        if (side == 0) side = cross;
        else if ((cross > 0) != (side > 0)) return false;
    }
    return true;
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
    const std::optional<glm::mat3> toLocal = ScreenToLocalMatrix();
    return toLocal ? Vec2(*toLocal * Vec3(screen, 1)) : Vec2(0);
}

std::optional<glm::mat3> RectTransform::ScreenToLocalMatrix() const {
    // Built in the forward direction, local to canvas to pixels, and inverted at the end.
    glm::mat4 m = glm::scale(glm::mat4(1), Vec3(ScaleFactor())) * LocalToCanvasMatrix();
    // The rectangle's plane seen straight on: the 2-D part of the matrix.
    glm::mat3 plane(m[0][0], m[0][1], 0, m[1][0], m[1][1], 0, m[3][0], m[3][1], 1);
    // A zero scale on x or y also ends here, as it leaves nothing to invert; ScreenToLocalPoint
    // then answers (0, 0).
    if (glm::determinant(plane) == 0) return std::nullopt;
    return glm::inverse(plane);
}

RectTransform* AsRectTransform(Transform* t) {
    if (!t) return nullptr;
    // Needs the null check above, since typeid on a dereferenced null pointer throws. Exact types
    // are compared first; only other subclasses pay for the dynamic_cast.
    const std::type_info& type = typeid(*t);
    if (type == typeid(RectTransform)) return static_cast<RectTransform*>(t);
    if (type == typeid(Transform)) return nullptr;
    return dynamic_cast<RectTransform*>(t);
}

const RectTransform* AsRectTransform(const Transform* t) { return AsRectTransform(const_cast<Transform*>(t)); }

RectTransform* RequireRectTransform(GameObject* object) {
    if (RectTransform* rt = AsRectTransform(object->transform())) return rt;
    return object->AddComponent<RectTransform>();
}

} // namespace engine

ENGINE_COMPONENT(engine::RectTransform, "RectTransform")
