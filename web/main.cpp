// The bottlesnatch program in the browser: the page gives the content (preloaded into /content)
// and the options of the address (--seed N, --size WxH, --input FILE: a script to replay, fetched
// by the page), the data folder comes back from the browser's storage, and then the browser runs
// one frame per call of its frame callback.
//
// The run's input is recorded as it goes. When the run ends (the page asks for it with EndRun(),
// or the game quits) the recording and the state dump are written to /run and the page is told
// the dump's digest: `bottlesnatch --headless --input recording.json --dump-state dump.json`
// replays the same run to the same dump.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <emscripten.h>

#include "engine/app/Runner.h"
#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/platform/headless/InputRecorder.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/platform/web/WebStorage.h"

namespace {

constexpr const char* kDataFolder = "/bottlesnatch";
constexpr const char* kRecordingFile = "/run/recording.json";
constexpr const char* kDumpFile = "/run/dump.json";

struct WebRun {
    engine::RunOptions options;
    int width = 720, height = 1280;  // the canvas in pixels
    std::optional<engine::ScriptedInput> script;
    std::unique_ptr<engine::WebPlatform> platform;
    std::unique_ptr<engine::InputRecorder> recorder;
    std::unique_ptr<engine::Runner> runner;
};

WebRun g_run;

/// Reads --seed N, --size WxH and --input FILE; anything else is a warning.
void ReadArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long long seed = 0;
        if (flag == "--seed" && value && std::sscanf(value, "%llu", &seed) == 1) {
            g_run.options.seed = seed;
            ++i;
        } else if (flag == "--size" && value && std::sscanf(value, "%dx%d", &g_run.width, &g_run.height) == 2) {
            ++i;
        } else if (flag == "--input" && value) {
            g_run.options.inputFile = argv[++i];
        } else {
            engine::Log::Warning("Ignoring the option {}", flag);
        }
    }
}

/// Tells the page that the run has ended, with the SHA-256 digest of the state dump.
EM_JS(void, ReportEnd, (int code, const char* dumpPath), {
    const text = FS.readFile(UTF8ToString(dumpPath));
    crypto.subtle.digest('SHA-256', text).then(function(digest) {
        const hex = Array.from(new Uint8Array(digest), function(b) { return b.toString(16).padStart(2, '0'); }).join('');
        console.log('Run ended with code ' + code + '; state digest sha256 ' + hex);
        if (Module.onRunEnd) Module.onRunEnd(code, hex);
    });
});

void Frame() {
    if (g_run.runner->Step()) return;
    emscripten_cancel_main_loop();
    int code = g_run.runner->Finish();
    try {
        g_run.recorder->Save(kRecordingFile);
    } catch (const std::runtime_error& e) {
        engine::Log::Error("{}", e.what());
    }
    ReportEnd(code, kDumpFile);
}

/// Starts the run once the data folder is back from the browser's storage.
void Begin() {
    engine::SetAtomicWriteHook(&engine::WebStorage::Persist);
    try {
        g_run.platform = std::make_unique<engine::WebPlatform>(g_run.width, g_run.height, std::move(g_run.script));
    } catch (const std::runtime_error& e) {
        engine::Log::Error("{}", e.what());
        return;
    }
    g_run.recorder = std::make_unique<engine::InputRecorder>(engine::RunOptions{}.dt, *g_run.options.seed);
    g_run.runner = std::make_unique<engine::Runner>(g_run.options, *g_run.platform, std::vector<engine::InputHook*>{g_run.recorder.get()});
    emscripten_set_main_loop(&Frame, 0, 0);
}

} // namespace

/// The page ends the run as closing a window would (the quit notification runs, the game saves).
extern "C" EMSCRIPTEN_KEEPALIVE void EndRun() {
    if (g_run.platform) g_run.platform->RequestClose();
}

int main(int argc, char** argv) {
    engine::Log::UsePlainStderr();
    g_run.options.contentDir = "/content";
    g_run.options.dataDir = kDataFolder;
    g_run.options.version = BOTTLESNATCH_VERSION;
    g_run.options.dumpStatePath = kDumpFile;
    ReadArguments(argc, argv);
    if (!g_run.options.inputFile.empty()) {
        try {
            // A replay: the script's screen, seed and end, as a headless run of it has them.
            g_run.script = engine::ScriptedInput::Load(g_run.options.inputFile);
        } catch (const std::runtime_error& e) {
            engine::Log::Error("{}", e.what());
            return 1;
        }
        if (std::optional<engine::ScreenInfo> screen = g_run.script->ScreenOf(1)) {
            g_run.width = screen->width;
            g_run.height = screen->height;
        }
        if (!g_run.options.seed) g_run.options.seed = g_run.script->Seed();
        g_run.options.frames = g_run.script->EndFrame();
    }
    if (!g_run.options.seed)
        g_run.options.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Log::Info("Seed {}", *g_run.options.seed);
    engine::WebStorage::Load(kDataFolder, &Begin);
    return 0;
}
