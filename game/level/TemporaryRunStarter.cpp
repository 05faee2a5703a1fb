/*
 * Polls the pointer each frame until one press starts the followers; _started then makes later
 * updates return at once.
 */
#include "game/level/TemporaryRunStarter.h"

#include "engine/app/Input.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void TemporaryRunStarter::Update() {
    if (_started || !engine::Input::GetPointerDown()) return;
    _started = true;
    for (const auto& follower : followers)
        if (follower) follower->StartFollow();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::TemporaryRunStarter, "TemporaryRunStarter")
