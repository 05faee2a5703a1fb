#pragma once
// BlobShadow: a soft dark disc on the ground under its object, so that characters and things in
// the air read as standing on (or hovering over) the ground. The disc lies flat at groundHeight
// right under the object's position; it fades as the object rises, and is gone at fadeHeight
// above the ground (and when the object sinks more than a radius below it).
//
// Designer fields (defaults in brackets): radius [0.5] units; opacity [0.5] in [0, 1] at the
// ground; groundHeight [0] world y of the ground; fadeHeight [4] units above the ground.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

template <class C>
class Fields;

class BlobShadow : public Component {
public:
    float radius = 0.5f;
    float opacity = 0.5f;
    float groundHeight = 0;
    float fadeHeight = 4;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<BlobShadow>& f);

    /// The disc's centre in world space.
    Vec3 GroundPoint() const;
    /// The disc's opacity now, from the object's height above the ground, in [0, 1].
    float CurrentOpacity() const;
};

} // namespace engine
