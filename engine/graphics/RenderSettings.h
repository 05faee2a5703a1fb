#pragma once
// RenderSettings: the scene-wide look: the ambient light and the fog towards the horizon. A
// renderer uses the first enabled RenderSettings on an active object, else these defaults.
//
// Designer fields (defaults in brackets): ambientColor [#6B7384] light that reaches every surface
// from all around; fog [false]; fogColor [#BFD9F2]; fogStart [20] and fogEnd [80] world units from
// the camera: surfaces nearer than fogStart are clear, beyond fogEnd wholly fog-coloured, smoothly
// between.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

template <class C>
class Fields;

class RenderSettings : public Component {
public:
    Color ambientColor{0.42f, 0.45f, 0.52f, 1};
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogStart = 20;
    float fogEnd = 80;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<RenderSettings>& f);
};

} // namespace engine
