/*
 * At Start, settles the drink, looks up its tint and hands that to the mesh's material.
 */
#include "demo/Bottle.h"

#include "engine/app/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/MeshRenderer.h"

namespace Demo {

void Bottle::Start() {
    if (randomDrink) drink = static_cast<Drink>(engine::Random::Range(0, engine::EnumNames<Drink>::count));
    size_t index = static_cast<size_t>(drink);
    // A drink past the end of tints keeps the tint already set.
    if (index < tints.size()) tint = tints[index];
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->material.color = tint;
}

} // namespace Demo

ENGINE_COMPONENT(Demo::Bottle, "DemoBottle")
