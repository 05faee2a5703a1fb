// Animator controller files.
#include "FuzzWorld.h"
#include "engine/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::fuzz::IgnoringDataErrors([&] {
        // The bytes go in as a view with an explicit length, because the fuzzer's buffer has no
        // terminating zero.
        engine::AnimatorController::Read(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.json");
    });
    return 0;
}
