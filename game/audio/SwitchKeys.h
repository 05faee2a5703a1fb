#pragma once
// SwitchKeys: the keys S and M switch sound and music on and off, as the pause window's toggles do:
// the session stores the switch and the audio follows at once.
#include "engine/core/Component.h"

namespace Sources {

class SwitchKeys : public engine::Component {
public:
    /// Flips the sound switch when S was pressed this frame, the music switch when M was.
    void Update() override;
};

} // namespace Sources
