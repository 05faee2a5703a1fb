#pragma once
// SceneMusic: the music of a scene. Before its first frame it cross-fades from whatever music plays
// to its track (AudioManager::PlayMusicCrossFade); a scene that follows with the same track keeps
// it playing. The music switch of the session decides whether it is heard. A run that starts from
// a level scene has had no boot to initialise the audio manager: the scene's music does it first.
//
// Designer fields: _musicName (a music entry of the audio configuration), _transitionTime [1]
// seconds of game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class SceneMusic : public engine::Component {
public:
    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<SceneMusic>& f);

    /// Initialises the audio manager if nothing has yet, then starts the cross-fade to the track.
    void Start() override;

private:
    std::string _musicName;
    float _transitionTime = 1;
};

} // namespace Sources
