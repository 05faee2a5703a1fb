#pragma once
// HorizontalSpace: a designer's note of a horizontal extent (_size, world units) kept on an object;
// nothing reads it.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Sources {

class HorizontalSpace : public engine::Component {
public:
    static void Reflect(engine::Fields<HorizontalSpace>& f) { f("_size", &HorizontalSpace::_size); }

private:
    float _size = 0;
};

} // namespace Sources
