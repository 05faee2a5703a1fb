/*
 * Writes 1 to the prefs under prefKey when the application quits.
 */
#include "game/demo/QuitRecorder.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefStore.h"

namespace Demo {

void QuitRecorder::OnApplicationQuit() { engine::Prefs::SetInt(prefKey, 1); }

} // namespace Demo

ENGINE_COMPONENT(Demo::QuitRecorder, "DemoQuitRecorder")
