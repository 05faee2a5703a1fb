/*
 * Keeps the list of canvases, walks their objects in draw order, and turns each frame's pointer
 * state into handler calls. CollectGraphics and RaycastAt share the same walk, so what is drawn on
 * top is also what gets hit. A press records who will receive its drag, up and click; Drag and
 * Release then use those records instead of searching the tree again. Release clears them, and
 * _held tells whether a press is under way.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool IsLiveAndEnabled(const Component* c) { return !c->IsDestroyed() && c->IsActiveAndEnabled(); }

/// True when the object has an enabled component implementing H.
template <class H>
bool HasHandler(const GameObject* object) {
    for (const auto& c : object->components())
        if (IsLiveAndEnabled(c.get()) && dynamic_cast<H*>(c.get())) return true;
    return false;
}

/// The object itself or its nearest ancestor with an enabled H, or nullptr.
template <class H>
GameObject* Nearest(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

/// Calls send on every enabled H of an active object (those still there when their turn comes).
template <class H, class F>
void Send(GameObject* object, F send) {
    if (!object || !object->activeInTree()) return;
    // Gathered before any call is made, because a handler may add, remove or destroy components,
    // which could break a loop running over components(). Each one is checked again when its turn
    // comes.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (Ref<Component>& ref : handlers)
        if (Component* c = ref.Get(); c && IsLiveAndEnabled(c)) send(dynamic_cast<H*>(c));
}

/// Where an object stands in the hierarchy: its scene's place, then sibling indices from the root.
std::vector<int> HierarchyKey(const GameObject* object, const ObjectWorld& world) {
    std::vector<int> key;
    // Built from the object upwards and reversed at the end; the root is left out here because its
    // place comes from its scene. Child 2 of root 1 in scene 0 gives {0, 1, 2}. Vectors compare
    // element by element, so a parent, being the shorter prefix, sorts before its descendants.
    for (const Transform* t = object->transform(); t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
    const GameObject* root = object->transform()->root()->gameObject();
    const Scene* scene = root->scene();
    int rootIndex = 0;
    if (scene) {
        const auto& roots = scene->rootObjects();
        rootIndex = static_cast<int>(std::find(roots.begin(), roots.end(), root) - roots.begin());
    }
    key.push_back(rootIndex);
    const auto& scenes = world.scenes();
    auto at = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    key.push_back(static_cast<int>(at - scenes.begin()));  // the persistent scene comes after the loaded ones
    std::reverse(key.begin(), key.end());
    return key;
}

/// Brings the RectTransforms of a subtree, inactive ones included, in line with their layout,
/// top-down: each in its parent's rectangle as just worked out (empty under a plain transform).
void SyncTree(Transform* t, const Rect& parentRect) {
    RectTransform* rt = AsRectTransform(t);
    const Rect own = rt ? rt->SyncLayout(parentRect) : Rect{};
    for (Transform* child : t->children()) SyncTree(child, own);
}
} // namespace

UiSystem::UiSystem(ObjectWorld& world) : _world(world) {}

// ---- canvases and draw order ---------------------------------------------------------------------

void UiSystem::AddCanvas(Canvas* canvas) {
    // Clearing out dead entries here keeps the list from filling up with them; the search below
    // keeps a canvas from being listed twice.
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c == canvas; });
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    // Each key is worked out once, before sorting, not at every comparison. It matters only
    // between canvases of equal sortingOrder.
    std::vector<std::pair<Canvas*, std::vector<int>>> layers;
    for (const Ref<Canvas>& ref : _canvases)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsSortingLayer())
            layers.emplace_back(c, HierarchyKey(c->gameObject(), _world));
    std::sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (const auto& layer : layers) out.push_back(layer.first);
    return out;
}

template <class F>
void UiSystem::VisitTree(GameObject* object, F& visit) const {
    // Stopping here leaves out the whole subtree, not just this object.
    if (!object->activeInTree()) return;
    visit(object);
    for (Transform* child : object->transform()->children()) {
        const Canvas* canvas = child->gameObject()->GetComponent<Canvas>();
        // Without this skip its objects would be visited twice, once here and once in their own
        // layer. A nested canvas that is disabled or is no sorting layer is walked as part of this
        // one.
        if (canvas && canvas->enabled() && canvas->IsSortingLayer()) continue;  // drawn as its own layer
        VisitTree(child->gameObject(), visit);
    }
}

template <class F>
void UiSystem::VisitInDrawOrder(F visit) const {
    for (Canvas* canvas : CanvasesInDrawOrder()) VisitTree(canvas->gameObject(), visit);
}

void UiSystem::CollectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    VisitInDrawOrder([&](GameObject* object) {
        for (const auto& c : object->components())
            if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && IsLiveAndEnabled(c.get()))
                out.push_back(graphic);
    });
}

GameObject* UiSystem::RaycastAt(Vec2 screen) const {
    GameObject* hit = nullptr;
    VisitInDrawOrder([&](GameObject* object) {
        const RectTransform* rt = AsRectTransform(object->transform());
        if (!rt) return;
        bool target = false;
        for (const auto& c : object->components())
            if (auto* t = dynamic_cast<IRaycastTarget*>(c.get()); t && IsLiveAndEnabled(c.get()))
                target = target || t->IsRaycastTarget();
        // The walk runs back to front, so each later match replaces the earlier one and the last
        // to remain is the topmost. It cannot stop at the first match.
        if (target && rt->ContainsScreenPoint(screen) && CanvasGroup::AllowsRaycasts(object)) hit = object;
    });
    return hit;
}

void UiSystem::LateStep() {
    // Only root canvases start a pass, since SyncTree goes down through all children and so
    // reaches nested canvases itself.
    for (const Ref<Canvas>& ref : _canvases)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->isRootCanvas())
            if (RectTransform* rt = c->rectTransform()) SyncTree(rt, rt->ParentRect());
}

// ---- pointer routing -----------------------------------------------------------------------------

void UiSystem::ProcessInput() {
    const InputState& input = _world.input();
    Vec2 position = input.pointerPosition;
    // Down and up in one frame: still held means it was released first, then pressed again.
    bool upFirst = input.pointerDown && input.pointerUp && input.pointerHeld;
    // Pressing first in this case would let the release end the new press, leaving _held false
    // with the pointer still down.
    if (upFirst) Release(position);
    // A tap that begins and ends within one frame is pressed here and released below, so it can
    // still click. The frame of a press sends no drag, nor does a pointer at rest.
    if (input.pointerDown) Press(position);
    else if (input.pointerHeld && _held && position != _lastPosition) Drag(position);
    if (input.pointerUp && !upFirst) Release(position);
}

bool UiSystem::IsPointerOverUi() const {
    return RaycastAt(_world.input().pointerPosition) != nullptr;
}

GameObject* UiSystem::PressTarget() const {
    // _held is already false in the frame of the release; _releaseFrame keeps the target readable
    // until the frame count moves on.
    return _held || _releaseFrame == _world.time().frameCount ? _pressTarget.Get() : nullptr;
}

void UiSystem::Press(Vec2 position) {
    _held = true;
    _pressPosition = _lastPosition = position;
    GameObject* hit = RaycastAt(position);
    _pressTarget = hit;
    // All three receivers are settled before OnPointerDown is sent, so a handler that moves or
    // hides elements cannot change who gets the rest of the press. They may be three different
    // objects.
    _upHandler = Nearest<IPointerUpHandler>(hit);
    _clickHandler = Nearest<IPointerClickHandler>(hit);
    _dragHandler = Nearest<IDragHandler>(hit);
    PointerEvent event{position, position, Vec2(0)};
    GameObject* down = Nearest<IPointerDownHandler>(hit);
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler* h) { h->OnPointerDown(event); });
}

void UiSystem::Drag(Vec2 position) {
    // The movement is taken before _lastPosition is overwritten: from (10, 5) to (14, 5) it is (4,
    // 0).
    PointerEvent event{position, _pressPosition, position - _lastPosition};
    _lastPosition = position;
    Send<IDragHandler>(_dragHandler.Get(), [&](IDragHandler* h) { h->OnDrag(event); });
}

void UiSystem::Release(Vec2 position) {
    if (!_held) return;
    _held = false;
    _releaseFrame = _world.time().frameCount;
    PointerEvent event{position, _pressPosition, position - _lastPosition};
    _lastPosition = position;
    // Looked up before OnPointerUp is sent, so an up handler that hides or moves elements does not
    // change what counts as clicked.
    GameObject* clicked = Nearest<IPointerClickHandler>(RaycastAt(position));
    GameObject* up = _upHandler.Get();
    GameObject* pressed = _clickHandler.Get();
    // Cleared before any handler runs, so the finished press leaves no receivers behind.
    _upHandler.Reset();
    _clickHandler.Reset();
    _dragHandler.Reset();
    Send<IPointerUpHandler>(up, [&](IPointerUpHandler* h) { h->OnPointerUp(event); });
    // Sliding between two plain children of one button still clicks, as both lead up to the same
    // handler; ending on another button does not. The up handlers may have destroyed the object,
    // hence the check.
    if (pressed && pressed == clicked && !pressed->IsDestroyed())
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler* h) { h->OnPointerClick(event); });
}

} // namespace engine
