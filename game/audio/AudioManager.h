#pragma once
// AudioManager: named sounds and music with on/off switches.
// Stand-in until the audio manager is built: Initialize only counts calls.
namespace Sources {

class AudioManager {
public:
    /// Loads the audio configuration and sets up the sources (stand-in: counts calls).
    void Initialize() { ++initializeCalls; }
    int initializeCalls = 0;
};

} // namespace Sources
