/*
 * Writes 1 under prefKey when the application's quit callback reaches this component.
 */
#include "demo/QuitRecorder.h"

#include "engine/app/Prefs.h"
#include "engine/data/ComponentRegistry.h"

namespace Demo {

void QuitRecorder::OnApplicationQuit() { engine::Prefs::SetInt(prefKey, 1); }

} // namespace Demo

ENGINE_COMPONENT(Demo::QuitRecorder, "DemoQuitRecorder")
