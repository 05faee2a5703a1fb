#pragma once
// SoundSequence: plays the sounds of a list one after the other, a step further on each call, when
// data calls its PlaySound (a coin arriving: engine/data/MethodCall.h). A call after a pause longer
// than the reset delay starts the list again; past its end it keeps playing the last. So a shower
// of coins rises in pitch, and the next shower starts low again.
//
// Designer fields: _soundNames, _resetDelay [0.5] seconds of game time. Declared method: "PlaySound".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class SoundSequence : public engine::Component {
public:
    /// Declares the fields listed above and the method "PlaySound".
    static void Reflect(engine::Fields<SoundSequence>& f);

    /// Plays the next sound of the list (the first after a pause longer than the reset delay).
    void PlaySound();

private:
    std::vector<std::string> _soundNames;
    float _resetDelay = 0.5f;
    size_t _next = 0;
    float _lastTimePlayed = 0;
};

} // namespace Sources
