#pragma once
// Light: a directional light (the sun), shining along its object's forward axis (+Z) over the whole
// scene. A renderer lights with the first enabled Light on an active object; without one, meshes
// get the ambient light only.
//
// Designer fields (defaults in brackets): color [#FFF4E0, warm white]; intensity [1].
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

template <class C>
class Fields;

class Light : public Component {
public:
    Color color{1.0f, 0.957f, 0.878f, 1.0f};
    float intensity = 1;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Light>& f);

    /// The unit direction the light travels in, in world space.
    Vec3 direction() const;
};

} // namespace engine
