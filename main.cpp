// The bottlesnatch executable: reads the command line, picks the backend and runs the game.
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/app/Runner.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/InputRecorder.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/state/TimeState.h"
#include "game/GameInfo.h"
#include "game/autoplay/Autoplay.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Localization.h"
#include "game/localization/TranslationImport.h"

namespace {

/// Levels the game plays by itself when there is no display to show it on.
constexpr int kLevelsWithoutDisplay = 15;

/// $XDG_DATA_HOME/bottlesnatch, else ~/.local/share/bottlesnatch.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset, here and for HOME, where the current
    // folder takes over.
    if (xdg && *xdg) return std::string(xdg) + "/bottlesnatch";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/bottlesnatch";
}

/// Runs in a window (visible), or windowless in a hidden one at the headless frame delta without
/// sound (to take a screenshot): 1080 × 1920, or the script's screen of frame 1.
int RunOnSdl(const engine::RunOptions& options, engine::ScriptedInput script, bool visible, engine::ScreenshotRequest screenshot,
             const std::vector<engine::InputHook*>& hooks) {
    engine::SdlPlatformOptions sdl;
    sdl.window.visible = visible;
    // A visible window keeps the platform's own defaults for size, frame delta and sound; only the
    // hidden one is given fixed values, so that its picture does not depend on the desktop.
    if (!visible) {
        // Asked before the script is moved into the options below. Without a screen for frame 1
        // the size is that of a default ScreenInfo.
        const engine::ScreenInfo screen = script.ScreenOf(1).value_or(engine::ScreenInfo{});
        sdl.window.width = screen.width;
        sdl.window.height = screen.height;
        sdl.fixedDelta = options.dt;
        sdl.audio = false;
    }
    sdl.script = std::move(script);
    sdl.screenshot = std::move(screenshot);
    engine::SdlPlatform platform(std::move(sdl));
    return engine::Run(options, platform, hooks);
}

/// Accepts a language name in any letter case ("Russian", "russian").
CLI::Validator LanguageNameCheck() {
    // By CLI11's convention an empty result accepts the text, and anything else is the error
    // message shown to the user.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            Sources::DeviceLanguage language;
            if (Sources::ParseLanguageName(text, language)) return "";
            std::string names;
            for (const char* name : Sources::kDeviceLanguageNames) names += std::string(names.empty() ? "" : ", ") + name;
            return "\"" + text + "\" is no language name; expected one of " + names;
        },
        "");
}

/// Accepts a whole number, least or more; the message names what the number counts.
template <class Number = int>
CLI::Validator WholeNumber(const std::string& what, Number least = 0) {
    // what and least are captured by value because the validator is called during parsing, long
    // after this function has returned.
    return CLI::Validator(
        [what, least](std::string& text) -> std::string {
            Number n = 0;
            // from_chars skips no leading space and takes no plus sign, and end must reach the end
            // of the text, so "12x" and "1.5" are refused. A number too large for the type comes
            // back as an error.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (error != std::errc() || end != text.data() + text.size() || n < least)
                return "expected " + what + ", " + std::to_string(least) + " or more; found \"" + text + "\"";
            return "";
        },
        "");
}

/// Accepts a number of seconds above 0 and at most most.
CLI::Validator Seconds(float most) {
    return CLI::Validator(
        [most](std::string& text) -> std::string {
            double s = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), s);
            // Written as a negated range so that "nan", which from_chars can parse, is refused:
            // both comparisons are false for it. The test s <= 0 || s > most would let it through.
            if (error != std::errc() || end != text.data() + text.size() || !(s > 0 && s <= most))
                return fmt::format("must be above 0 and at most {}; found \"{}\"", most, text);
            return "";
        },
        "");
}

} // namespace

// Works in a fixed order: parse the flags, do a translation import and leave if asked, choose
// between window, off-screen and headless, load the script, attach bot and recorder, run, then
// write the results. For the seed and the last frame, flags win over the script. The exit code is
// 2 for a usage error, 1 for a caught runtime error and otherwise what engine::Run returns.
int main(int argc, char** argv) {
    engine::RunOptions options;
    // These defaults are set before the options are declared, because default_str copies the two
    // folders into the help text and an absent flag leaves the field as it is.
    options.contentDir = BOTTLESNATCH_CONTENT_DIR;
    options.dataDir = DefaultDataDir();
    options.version = BOTTLESNATCH_VERSION;
    int frames = 0;
    uint64_t seed = 0;
    std::string logLevel = "info";

    CLI::App cli{std::string(Sources::GameTitle()) + ": a 3D arcade runner", "bottlesnatch"};
    cli.set_version_flag("--version", BOTTLESNATCH_VERSION, "Print the version and exit");
    cli.add_flag("--headless", options.headless, "Run without window or sound");
    CLI::Option* framesFlag = cli.add_option("--frames", frames, "Stop after N frames (as a kill would: no quit notification)")
                                  ->type_name("N")
                                  ->check(WholeNumber("a whole number of frames"));
    cli.add_option("--scene", options.firstScene,
                   "Start from this scene number of the build list instead of scene 0, the boot scene")
        ->type_name("N")
        ->check(WholeNumber("a scene number"));
    // Longer frames would be clamped to the longest frame the clock takes.
    cli.add_option("--dt", options.dt, "Headless frame delta in seconds of real time, above 0 and at most 0.1 (default 1/60)")
        ->type_name("S")
        ->check(Seconds(engine::TimeState{}.maximumDeltaTime));
    CLI::Option* seedFlag = cli.add_option("--seed", seed, "Seed the shared random source (default: from the clock)")
        ->type_name("N")
        ->check(WholeNumber<uint64_t>("a seed"));
    cli.add_option("--data-dir", options.dataDir, "Folder for preferences, session and cache")
        ->type_name("DIR")
        ->default_str(options.dataDir);
    cli.add_option("--content", options.contentDir, "Content folder (build.json, scenes, templates, resources)")
        ->type_name("DIR")
        ->default_str(options.contentDir);
    cli.add_option("--input", options.inputFile, "Scripted input: a JSON array of events by frame (headless)")->type_name("FILE");
    cli.add_option("--dump-state", options.dumpStatePath, "Write the live scene graph as JSON to FILE at exit")->type_name("FILE");
    engine::ScreenshotRequest screenshot;
    cli.add_option("--screenshot", screenshot.path,
                   "Save frame N (--screenshot-frame) as a PNG and stop after it unless --frames says otherwise; with "
                   "--headless or without a display it is drawn off-screen at 1080 x 1920")
        ->type_name("FILE");
    cli.add_option("--screenshot-frame", screenshot.frame, "The frame --screenshot saves (the first frame is 1)")
        ->type_name("N")
        ->check(WholeNumber("a frame number", 1))
        ->default_str("1");
    cli.add_option("--log-level", logLevel, "Lowest level logged: info, warning or error")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->default_str(logLevel);
    std::string language;
    cli.add_option("--language", language,
                   "Play in this language (English, Russian, Spanish, German, Ukrainian, ...); stored as the chosen language")
        ->type_name("NAME")
        ->check(LanguageNameCheck());
    std::string translationsCsv;
    cli.add_option("--import-translations", translationsCsv,
                   "Turn a CSV export of the translation sheet into the translation files of the content folder, then exit")
        ->type_name("FILE");
    bool autoplay = false;
    // The option is kept so that --levels can require it: --levels without --autoplay is a usage
    // error.
    CLI::Option* autoplayFlag = cli.add_flag(
        "--autoplay", autoplay,
        "Let the game play itself: a bot plays the levels through pointer input as a person would, with a line per level "
        "and a summary on stdout; as fast as the machine allows when headless, in real time in a window. Without a "
        "display (and without --headless or --input) the game does this for 15 levels instead of waiting for input "
        "nobody can give");
    int levels = 0;
    cli.add_option("--levels", levels, "With --autoplay: quit after N levels won (0: play on), as closing the game would (the session is saved)")
        ->type_name("N")
        ->check(WholeNumber("a number of levels"))
        ->needs(autoplayFlag);
    std::string recordPath;
    cli.add_option("--record", recordPath,
                   "Write the run's input to FILE as scripted input (with the seed, the screen, and each frame's delta when it "
                   "is not 1/60 s), so that --headless --input FILE replays the run to the same end")
        ->type_name("FILE");
    try {
        // Runs the checks and writes into the variables bound above, so nothing that depends on a
        // flag may come earlier.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with 0; a usage error ends with 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }

    engine::Log::UsePlainStderr();
    // Needs no error branch, since the check on --log-level has already limited the name to the
    // three levels.
    engine::Log::ParseLevel(logLevel, options.logLevel);
    engine::Log::SetLevel(options.logLevel);
    // Placed after the log level is set and before the display is looked for, so an import works
    // the same on a machine without one.
    if (!translationsCsv.empty()) {
        try {
            for (const std::string& file : Sources::TranslationImport::Run(translationsCsv, options.contentDir))
                engine::Log::Info("Wrote {}", file);
            return 0;
        } catch (const std::runtime_error& e) {
            engine::Log::Error("{}", e.what());
            return 1;
        }
    }
    Sources::Localization::UseLanguageForRun(language);
    // The count tells whether the flag was given, which the value cannot: 0 is both the initial
    // value and a number the user may type. The same goes for the seed, where --seed 0 is a real
    // seed.
    if (framesFlag->count() > 0) options.frames = frames;
    if (seedFlag->count() > 0) options.seed = seed;
    // With --headless the display is not even asked for.
    const bool window = !options.headless && engine::SdlGlWindow::DisplayAvailable();
    // A screenshot needs something to draw on, so --headless together with --screenshot still goes
    // through SDL, in a hidden window. Only when both flags here are false does the run use the
    // headless platform.
    const bool offscreen = !window && !screenshot.path.empty();
    if (!window && !offscreen) {
        // Needed only in this mode, where an interrupt may be the only thing that ends the run.
        engine::HeadlessPlatform::CatchInterrupts();
        // The bot takes over only when the user chose nothing else: no --headless, no scripted
        // input and no --autoplay. If a script or --autoplay was given, the branch below just
        // reports the missing display.
        if (!options.headless && options.inputFile.empty() && !autoplay) {
            autoplay = true;
            if (!levels) levels = kLevelsWithoutDisplay;
            engine::Log::Info("No display found (DISPLAY is not set): running headless, and the game plays itself for {} levels "
                              "(--autoplay --levels {}). For a window, start it from a desktop session, or under a virtual "
                              "display: xvfb-run -a {}", levels, levels, argv[0]);
        } else if (!options.headless) {
            engine::Log::Info("No display found (DISPLAY is not set): running headless. For a window, start it from a desktop "
                              "session, or under a virtual display: xvfb-run -a {}", argv[0]);
        }
    }
    // The position settles which limit wins: --frames was copied above and the script is asked
    // later. With --screenshot-frame 120 and no --frames, the run is limited to 120 frames,
    // whatever end the script names.
    if (!screenshot.path.empty() && !options.frames) options.frames = screenshot.frame;

    try {
        // Loaded inside the try block, so an unreadable script is logged and ends with exit code
        // 1.
        engine::ScriptedInput script = options.inputFile.empty() ? engine::ScriptedInput() : engine::ScriptedInput::Load(options.inputFile);
        // The script fills in only what the flags left open, and must be asked now, because it is
        // moved into the platform further down.
        if (!options.frames) options.frames = script.EndFrame();
        if (!options.seed) options.seed = script.Seed();
        // The report and a recording name the seed, so that the run can be repeated.
        if (!options.seed && (autoplay || !recordPath.empty()))
            options.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        // hooks holds plain pointers into these two optionals, so they are declared outside the
        // branches below: they have to outlive the run and still exist for Finish and Save.
        std::optional<Sources::Autoplay> bot;
        std::optional<engine::InputRecorder> recorder;
        std::vector<engine::InputHook*> hooks;
        // Dereferencing the seed is valid here and for the recorder, because the step above picks
        // one from the clock whenever either is wanted and no seed was set.
        if (autoplay) hooks.push_back(&bot.emplace(levels, *options.seed, std::cout));
        // Passes the default frame delta from a fresh RunOptions, not options.dt. In a run with
        // --dt 0.05 the frames therefore differ from it, which is the case where the --record help
        // text says deltas are written.
        if (!recordPath.empty()) hooks.push_back(&recorder.emplace(engine::RunOptions{}.dt, *options.seed));

        int code = 0;
        if (window || offscreen) {
            // window doubles as the visible argument, so an off-screen run passes false. script
            // and screenshot are moved from and must not be read afterwards.
            code = RunOnSdl(options, std::move(script), window, std::move(screenshot), hooks);
        } else {
            // A run that neither a frame limit, a scripted quit nor the bot ends follows the wall clock until interrupted.
            bool realTime = !options.frames && !script.HasQuit() && !autoplay;
            // realTime is worked out beforehand because it asks the script, which is moved away
            // here.
            engine::HeadlessPlatform platform(options.dt, std::move(script), realTime);
            code = engine::Run(options, platform, hooks);
        }
        // Reached only when the run returns normally; an exception skips both the summary and the
        // recording. The summary comes first, so it is already finished if saving the recording
        // fails.
        if (bot) bot->Finish();
        if (recorder) {
            recorder->Save(recordPath);
            engine::Log::Info("Recorded the run's input to {}; replay it with: {} --headless --input {}", recordPath, argv[0], recordPath);
        }
        return code;
    } catch (const std::runtime_error& e) {  // a bad file, no window or GL context, or a recording that cannot be written
        engine::Log::Error("{}", e.what());
        return 1;
    }
}
