#pragma once
// AudioData: one entry of the audio configuration: a clip, whose name is the entry's name, and the
// volume it is played at.
#include <memory>

#include "engine/data/ReflectionFwd.h"

namespace engine {
class AudioClip;
}

namespace Sources {

class AudioData {
public:
    /// Declares the designer fields "_clip" (a sound's content path) and "_volume" (0 to 1).
    static void Reflect(engine::Fields<AudioData>& f);

    const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }
    float Volume() const { return _volume; }

private:
    std::shared_ptr<engine::AudioClip> _clip;
    float _volume = 1;
};

} // namespace Sources
