// The input script: anything it accepts writes itself out as text that reads back the same.
#include <cstdlib>

#include "FuzzWorld.h"
#include "engine/platform/headless/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::fuzz::IgnoringDataErrors([&] {
        const engine::ScriptedInput script =
            engine::ScriptedInput::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "input.json");
        const std::string text = script.Text();
        if (engine::ScriptedInput::Parse(text, "written.json").Text() != text) std::abort();
    });
    return 0;
}
