/*
 * Binds an entry's clip and volume to their configuration field names.
 */
#include "game/audio/AudioData.h"

#include "engine/audio/AudioCodecs.h"

namespace Sources {

void AudioData::Reflect(engine::Fields<AudioData>& f) {
    f("_clip", &AudioData::_clip);
    f("_volume", &AudioData::_volume);
}

} // namespace Sources
