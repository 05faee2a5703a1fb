#pragma once
// RimLight: a light rim on the edges of its object's meshes and its descendants' (the faces turned
// away from the camera's line of sight), so that a character stands out against any background,
// dark ones too. The rim adds colour × intensity where a face is seen edge-on, fading to nothing on
// faces seen straight on; power sets how narrow it is.
//
// Designer fields (defaults in brackets): color [white]; intensity [0.5] at a face seen edge-on;
// power [2] the fall-off from the edge (higher: a thinner rim).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

template <class C>
class Fields;

class RimLight : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 0.5f;
    float power = 2;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<RimLight>& f);
};

} // namespace engine
