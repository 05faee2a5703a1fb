/*
 * Judges participation from the components' present state, so a change made by a callback shows at
 * once.
 */
#include "engine/physics/ColliderRecord.h"

#include "engine/physics/BodyRecord.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool ColliderRecord::InSimulation() const {
    if (!collider || !collider->IsActiveAndEnabled()) return false;
    return !owner || (owner->rigidbody && owner->rigidbody->IsActiveAndEnabled());
}

} // namespace engine
