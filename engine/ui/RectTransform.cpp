#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
glm::mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

/// A transform's own space → its root canvas's space; plain transforms contribute their pose.
glm::mat4 ToCanvas(const Transform* t) {
    if (!t) return glm::mat4(1);
    if (const auto* rt = dynamic_cast<const RectTransform*>(t)) return rt->LocalToCanvasMatrix();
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
Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }

void RectTransform::SetOffsetMin(Vec2 offset) {
    SyncLayout();
    Vec2 change = offset - offsetMin();
    sizeDelta -= change;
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
    anchorMin[axis] = anchorMax[axis] = far ? 1.0f : 0.0f;
    sizeDelta[axis] = size;
    anchoredPosition[axis] = far ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
    SyncLayout();
}

// ---- layout ----------------------------------------------------------------------------------------

const RectTransform::Links& RectTransform::links() const {
    const uint64_t version = gameObject()->world().hierarchyVersion();
    if (_links.version == version) return _links;
    _links = Links{version, dynamic_cast<const RectTransform*>(parent()), nullptr, nullptr};
    Canvas* own = nullptr;
    for (const Transform* t = this; t; t = t->parent())
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) {
            if (t == this) own = canvas;
            _links.root = canvas;
        }
    if (own && own == _links.root) _links.driving = own;
    return _links;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* p = links().parent) return p->rect();
    return Rect{};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vec2 size;
    Vec2 pivotOf = pivot;
    if (const Canvas* canvas = DrivingCanvas()) {
        size = canvas->CanvasSize();
        pivotOf = Vec2(0.5f);
    } else {
        size = Vec2(parentRect.width, parentRect.height) * (anchorMax - anchorMin) + sizeDelta;
    }
    return Rect{-pivotOf.x * size.x, -pivotOf.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

Vec2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    Vec2 fraction = anchorMin + (anchorMax - anchorMin) * pivot;
    return Vec2(p.x, p.y) + Vec2(p.width, p.height) * fraction;
}

Vec2 RectTransform::LayoutPosition() const {
    Vec2 local(localPosition());
    if (_synced && local != _syncedPosition) return local;  // moved as a transform
    return AnchorReference() + anchoredPosition;
}

void RectTransform::SyncLayout() { SyncLayout(ParentRect()); }

Rect RectTransform::SyncLayout(const Rect& parentRect) {
    float z = localPosition().z;
    if (const Canvas* canvas = DrivingCanvas()) {
        float scale = canvas->ScaleFactor();
        sizeDelta = canvas->CanvasSize();
        anchorMin = anchorMax = Vec2(0);
        pivot = Vec2(0.5f);
        anchoredPosition = sizeDelta * scale * 0.5f;  // the screen's centre in pixels
        SetLocalRotation(QuatIdentity());
        SetLocalScale(Vec3(scale));
    } else if (Vec2 local(localPosition()); _synced && local != _syncedPosition) {
        anchoredPosition = local - AnchorReferenceIn(parentRect);  // moved as a transform: the move wins
    }
    _syncedPosition = AnchorReferenceIn(parentRect) + anchoredPosition;
    _synced = true;
    SetLocalPosition(Vec3(_syncedPosition, z));
    return RectIn(parentRect);
}

// ---- canvas and screen -----------------------------------------------------------------------------

Canvas* RectTransform::rootCanvas() const { return links().root; }

float RectTransform::ScaleFactor() const {
    const Canvas* canvas = rootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

glm::mat4 RectTransform::LocalToCanvasMatrix() const {
    if (const Canvas* canvas = DrivingCanvas())
        return glm::translate(glm::mat4(1), Vec3(canvas->CanvasSize() * 0.5f, 0));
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
    float side = 0;
    for (size_t i = 0; i < 4; ++i) {
        float cross = Cross(c[(i + 1) % 4] - c[i], screen - c[i]);
        if (cross == 0) continue;  // on this edge's line
        if (side == 0) side = cross;
        else if ((cross > 0) != (side > 0)) return false;
    }
    return true;
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
    glm::mat4 m = glm::scale(glm::mat4(1), Vec3(ScaleFactor())) * LocalToCanvasMatrix();
    // The rectangle's plane seen straight on: the 2-D part of the matrix.
    glm::mat3 plane(m[0][0], m[0][1], 0, m[1][0], m[1][1], 0, m[3][0], m[3][1], 1);
    if (glm::determinant(plane) == 0) return Vec2(0);
    return Vec2(glm::inverse(plane) * Vec3(screen, 1));
}

RectTransform* RequireRectTransform(GameObject* object) {
    if (auto* rt = dynamic_cast<RectTransform*>(object->transform())) return rt;
    return object->AddComponent<RectTransform>();
}

} // namespace engine

ENGINE_COMPONENT(engine::RectTransform, "RectTransform")
