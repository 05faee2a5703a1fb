/*
 * Works out how the canvas groups on and above a UI element combine. The three static queries
 * share one walk, ForEachGroup, which climbs the transform parents and hands enabled groups to a
 * callback that can end it early. Nothing is cached, so a change to a group or to the hierarchy
 * shows in the next query, at the cost of a climb per call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

namespace {
/// Calls visit for every enabled group acting on the object, nearest first, while visit returns
/// true.
template <class F>
void ForEachGroup(const GameObject* object, F visit) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Only noted here, so that the other groups on this object are still visited before
            // the climb ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

void CanvasGroup::Reflect(Fields<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::_alpha);
    f("interactable", &CanvasGroup::interactable);
    f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::alpha() const { return std::clamp(_alpha, 0.0f, 1.0f); }

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float product = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        product *= g.alpha();
        return true;
    });
    return product;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    // The assignment is also the callback's result, so the first group that refuses ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

} // namespace engine

ENGINE_COMPONENT(engine::CanvasGroup, "CanvasGroup")
