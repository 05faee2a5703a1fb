#pragma once
// SoundTrigger: plays a sound when data calls its PlaySound (an animation event, a particle effect
// that plays, a trigger contact: engine/data/MethodCall.h), optionally no more often than a minimum
// interval of game time.
//
// Designer fields: _soundName, _useRepeatingDelay [false], _repeatingDelay [0.2] seconds; and
// _lastTimePlayed (game seconds of the last call, 0 at creation). Declared method: "PlaySound".
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class SoundTrigger : public engine::Component {
public:
    /// Declares the fields listed above and the method "PlaySound".
    static void Reflect(engine::Fields<SoundTrigger>& f);

    /// Plays the sound, unless the interval applies and has not passed since the last call.
    void PlaySound();

private:
    std::string _soundName;
    bool _useRepeatingDelay = false;
    float _repeatingDelay = 0.2f;
    float _lastTimePlayed = 0;
};

} // namespace Sources
