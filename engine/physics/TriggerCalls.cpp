/*
 * Filters trigger contacts by the other object's tag and invokes the designer's calls for those
 * that pass.
 */
#include "engine/physics/TriggerCalls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/MethodCallCodec.h"
#include "engine/physics/Collider.h"

namespace engine {

void TriggerCalls::Reflect(Fields<TriggerCalls>& f) {
    f("tags", &TriggerCalls::tags);
    f("onTriggerBegin", &TriggerCalls::onTriggerBegin);
}

void TriggerCalls::OnTriggerBegin(Collider* other) {
    if (!other) return;
    // An empty tag list skips the search; otherwise one exact match is enough.
    if (!tags.empty() && std::find(tags.begin(), tags.end(), other->gameObject()->tag) == tags.end()) return;
    for (const MethodCall& call : onTriggerBegin) call.Invoke();
}

} // namespace engine

ENGINE_COMPONENT(engine::TriggerCalls, "TriggerCalls")
