#pragma once
// WinBeat: the moment of a win on screen, played when its object is switched on (it sits on the
// celebration text, which the win shows). Over `duration` seconds of real time the view moves in
// on `focus` (the player), `push` of the way from where the camera stands, easing out, and stays
// there; `flash`, a full-screen image, lights up at `flashOpacity` and fades out over
// `flashDuration` seconds. Switched off, it gives the view back. The camera is moved through the
// live CameraShake's lean, only while frames are drawn, so nothing that reads the camera's place,
// and no game time, is touched.
//
// Designer fields: focus [required] what the view moves in on (measured when the beat starts);
// push [0.25] share of the way; duration [0.9] seconds; flash [none] the image; flashOpacity
// [0.7]; flashDuration [0.35] seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/ui/Image.h"

namespace Sources {

class CameraShake;

class WinBeat : public engine::Component {
public:
    engine::Ref<engine::Transform> focus;
    float push = 0.25f;
    float duration = 0.9f;
    engine::Ref<engine::Image> flash;
    float flashOpacity = 0.7f;
    float flashDuration = 0.35f;

    static void Reflect(engine::Fields<WinBeat>& f);

    /// Starts the beat: finds the camera and lights the flash.
    void OnEnable() override;
    /// Gives the view back.
    void OnDisable() override;
    /// The beat's next step.
    void PostUpdate() override;

private:
    void Apply();

    engine::Ref<CameraShake> _camera;
    engine::Vec3 _towards{0};  // from the camera to the focus, in the camera's parent space
    float _elapsed = 0;
};

} // namespace Sources
