#pragma once
// CanvasGroup: fades and switches input for a UI element and everything under it.
//
// Groups nest. What an element sees is the effect of every enabled group on its own object and on
// its ancestors, up to and including the first one with ignoreParentGroups: the effective alpha is
// the product of their alphas, and interaction or raycasts are allowed only when all of them allow
// them. Disabled groups count for nothing.
//
// Designer fields (defaults in brackets): alpha [1] in [0, 1]; interactable [true]: buttons,
// toggles and sliders under it react; blocksRaycasts [true]: false lets the pointer pass through
// the elements under it; ignoreParentGroups [false].
#include "engine/core/Component.h"

namespace engine {

template <class C>
class Fields;
class GameObject;

class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<CanvasGroup>& f);

    /// The group's own opacity in [0, 1] (a value outside read from a file is clamped here).
    float alpha() const;
    /// Sets the opacity, clamped to [0, 1], so stepping towards 0 or 1 lands on it exactly.
    void SetAlpha(float alpha);

    /// The product of the alphas of the groups acting on an object.
    static float EffectiveAlpha(const GameObject* object);
    /// False when a group acting on the object is not interactable.
    static bool AllowsInteraction(const GameObject* object);
    /// False when a group acting on the object does not block raycasts.
    static bool AllowsRaycasts(const GameObject* object);

private:
    float _alpha = 1;
};

} // namespace engine
