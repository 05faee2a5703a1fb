#pragma once
// UiSystem: one per world. It knows the enabled canvases, gives the draw order, finds what the
// pointer is over, and routes the primary pointer to UI elements.
//
// Draw order: the sorting-layer canvases (Canvas.h) by sortingOrder, ties in hierarchy order; in
// each, its active objects depth-first in sibling order, parents before children, later siblings
// over earlier ones. The topmost element under a point is the last one in that order that has an
// enabled raycast target (IRaycastTarget) whose rectangle holds the point and that no canvas group
// keeps from blocking raycasts.
//
// Pointer routing runs once per frame, right after the input step (the world calls ProcessInput),
// so every component sees this frame's routing whatever order they update in; the queries below
// and the controls' own reads only read. With the frame's input state:
//   - press: the topmost element under the pointer takes the press; OnPointerDown goes to the
//     nearest object from it upwards with a pointer-down handler (PointerEvents.h);
//   - held and moved: OnDrag to the nearest drag handler of the pressed element;
//   - release: OnPointerUp to the nearest up handler of the pressed element, wherever the pointer
//     is; then OnPointerClick to the nearest click handler of the element under the pointer, only
//     if it is the same live, active object as the pressed element's nearest click handler.
// Controls check their own interactable state (Selectable). The raw input (Input::GetPointerDown
// and the rest) stays as it was, whatever the UI did with it.
//
// The late step also brings every RectTransform under an enabled root canvas in line with its
// layout (RectTransform::SyncLayout), so world positions of UI elements are current for the render.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class ObjectWorld;

class UiSystem : public WorldSystem {
public:
    /// The UI of world's canvases; every world has one, made with it (engine/app/World.h).
    explicit UiSystem(ObjectWorld& world);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // ---- pointer -------------------------------------------------------------------------------------
    /// Routes this frame's primary-pointer input to the UI (the world's input step).
    void ProcessInput();
    /// True when the primary pointer is over a UI raycast target now.
    bool IsPointerOverUi() const;
    /// The element that took the current press (while the pointer is held, and in the frame it is
    /// released), or nullptr when the press went to no UI element.
    GameObject* PressTarget() const;
    /// The topmost raycast-target element at a screen pixel position, or nullptr.
    GameObject* RaycastAt(Vec2 screen) const;

    // ---- drawing -------------------------------------------------------------------------------------
    /// The enabled sorting-layer canvases on active objects, in draw order (first drawn first).
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    /// Fills out with the enabled graphics of active objects, in draw order (back to front).
    void CollectGraphics(std::vector<Graphic*>& out) const;
    /// Brings every RectTransform under an enabled root canvas in line with its layout.
    void LateStep() override;

    // ---- used by Canvas ------------------------------------------------------------------------------
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

private:
    template <class F>
    void VisitInDrawOrder(F visit) const;
    template <class F>
    void VisitTree(GameObject* object, F& visit) const;
    void Press(Vec2 position);
    void Drag(Vec2 position);
    void Release(Vec2 position);

    ObjectWorld& _world;
    std::vector<Ref<Canvas>> _canvases;
    int _releaseFrame = -1;
    bool _held = false;
    Vec2 _pressPosition{0};
    Vec2 _lastPosition{0};
    Ref<GameObject> _pressTarget;
    Ref<GameObject> _upHandler;
    Ref<GameObject> _clickHandler;
    Ref<GameObject> _dragHandler;
};

} // namespace engine
