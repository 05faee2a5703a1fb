#pragma once
// PoolLayerType: which layer an ObjectPool gives the instances it creates.
#include "engine/data/ReflectionFwd.h"

namespace Sources {

enum class PoolLayerType {
    None = 0,      // keep the instance's own layer
    Template = 1,  // the template's layer
    Root = 2,      // the layer of the pool root's object
};

} // namespace Sources

template <>
struct engine::EnumNames<Sources::PoolLayerType> {
    static constexpr const char* names[] = {"None", "Template", "Root"};
    static constexpr int count = 3;
};
