#pragma once
// Demo::QuitRecorder: stores a preference when the application quits, so a run shows whether the
// quit notification ran.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Demo {

class QuitRecorder : public engine::Component {
public:
    std::string prefKey = "demo_quit";  // set to 1 at quit

    static void Reflect(engine::Fields<QuitRecorder>& f) { f("prefKey", &QuitRecorder::prefKey); }

    void OnApplicationQuit() override;
};

} // namespace Demo
