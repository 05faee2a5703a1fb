// Whole runs of the shipped game from its boot scene: the loading steps, the level scene that
// replaces the boot scene, the stored session across runs, and what bad content and a data folder
// that takes no files do to a run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

using engine::testing::TempFolder;
using Json = nlohmann::json;

const char* kFirstSession = R"({"LaunchedCount":1,"Settings":{"_soundOn":true,"_musicOn":true,"_notificationsOn":true}})";

class BootRun : public ::testing::Test {
protected:
    /// Runs the game headless from content (the shipped content unless a test changes it) for the
    /// given frames with dataDir (a data folder of its own unless a test changes it); events come
    /// first, then a quit at the last frame when asked. Returns the exit code; stderr is kept in
    /// stderr.txt.
    int Run(int frames, bool quit, std::string events = "") {
        if (quit) events += (events.empty() ? "" : ", ") + std::string("{\"frame\": ") + std::to_string(frames) + ", \"quit\": true}";
        std::string input = folder.Write("input.json", "[" + events + "]");
        std::vector<std::string> args{BOTTLESNATCH_EXE, "--headless", "--content", content, "--data-dir",
                                      dataDir, "--frames", std::to_string(frames), "--input", input,
                                      "--dump-state", folder.Path("out.json"), "--seed", "5"};
        pid_t pid = fork();
        if (pid == 0) {
            int fd = open(folder.Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 2);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    std::vector<std::string> LoadLines() const {
        std::vector<std::string> lines;
        std::string text = folder.Read("stderr.txt");
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (line.find("===") != std::string::npos) lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }
    /// The lines of stderr.txt that hold text.
    std::vector<std::string> LinesWith(const std::string& text) const {
        std::vector<std::string> lines;
        std::istringstream in(folder.Read("stderr.txt"));
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos) lines.push_back(line);
        return lines;
    }

    TempFolder folder;
    std::string content = TEST_CONTENT_DIR;
    std::string dataDir = folder.Path("data");
};

TEST_F(BootRun, LoadsInThreeStepsThenTheFirstLevelSceneReplacesTheBootScene) {
    ASSERT_EQ(Run(300, true), 0) << folder.Read("stderr.txt");
    EXPECT_EQ(LoadLines(), (std::vector<std::string>{"[info] === Starting load state Game.InitializeSharedServices process ===",
                                                     "[info] === Load state completed ===",
                                                     "[info] === Starting load state Game.InitializeInfrastructureServices process ===",
                                                     "[info] === Load state completed ===",
                                                     "[info] === Starting load state Launcher.Launch process ===",
                                                     "[info] === Load state completed ==="}));
    Json dump = Json::parse(folder.Read("out.json"));
    ASSERT_GE(dump["scenes"].size(), 1u);
    EXPECT_EQ(dump["scenes"][0]["buildIndex"], 1);
    EXPECT_EQ(dump["scenes"][0]["active"], true);
    for (const Json& scene : dump["scenes"]) EXPECT_NE(scene["buildIndex"], 0) << "the boot scene is still loaded";
}

TEST_F(BootRun, TheSessionCountsLaunchesAtQuitAndARunEndingWithoutQuitLeavesItUnchanged) {
    ASSERT_EQ(Run(300, true), 0);
    EXPECT_EQ(folder.Read("data/session.json"), kFirstSession);
    ASSERT_EQ(Run(120, true), 0);
    EXPECT_NE(folder.Read("data/session.json").find("\"LaunchedCount\":2"), std::string::npos);
    ASSERT_EQ(Run(120, false), 0);
    EXPECT_NE(folder.Read("data/session.json").find("\"LaunchedCount\":2"), std::string::npos);
}

TEST_F(BootRun, ADataFolderThatTakesNoFilesIsOneWarningAtStartAndTheGamePlaysOn) {
    dataDir = "/proc/self";  // exists, and takes no new files, even from root
    // A tap starts the level, the focus goes and comes back (a session save), then the quit (another).
    ASSERT_EQ(Run(300, true, R"({"frame": 60, "pointer": "down", "x": 540, "y": 900}, {"frame": 62, "pointer": "up"},
                                {"frame": 100, "focus": false}, {"frame": 101, "focus": true})"),
              0)
        << folder.Read("stderr.txt");
    std::vector<std::string> warnings = LinesWith("[warning]");
    ASSERT_EQ(warnings.size(), 1u) << folder.Read("stderr.txt");
    EXPECT_TRUE(warnings[0].starts_with("[warning] Data folder /proc/self is not writable (")) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with("): progress will not be saved")) << warnings[0];
    EXPECT_EQ(LinesWith("[error]"), std::vector<std::string>{});
    EXPECT_EQ(Json::parse(folder.Read("out.json"))["scenes"][0]["buildIndex"], 1) << "the level scene plays";
}

struct BadContent {
    const char* name;
    const char* file;  // inside the content folder
    const char* text;  // its new text; nullptr: the file is removed
    const char* said;  // what the one error line says after the file's path
};
void PrintTo(const BadContent& bad, std::ostream* os) { *os << bad.name; }

class BootRunOnBadContent : public BootRun, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BootRunOnBadContent, EndsWithOneErrorLineNamingTheFileAndANonZeroExit) {
    const BadContent& bad = GetParam();
    content = folder.Path("content");
    std::filesystem::copy(TEST_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    if (bad.text) folder.Write("content/" + std::string(bad.file), bad.text);
    else std::filesystem::remove(folder.Path("content/" + std::string(bad.file)));

    EXPECT_EQ(Run(600, false), 1);
    std::vector<std::string> errors = LinesWith("[error]");
    ASSERT_EQ(errors.size(), 1u) << folder.Read("stderr.txt");
    EXPECT_TRUE(errors[0].starts_with("[error] " + folder.Path("content/" + std::string(bad.file)) + ": " + bad.said)) << errors[0];
    EXPECT_EQ(LoadLines().back(), "[info] === Starting load state Launcher.Launch process ===") << "the level never started";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BootRunOnBadContent,
    ::testing::Values(BadContent{"TileTemplateWithAnUnknownComponent", "templates/tiles/CityOffices.json",
                                 R"({"name": "CityOffices", "components": [{"type": "NoSuchComponent"}]})",
                                 "root(CityOffices).components[0]: unknown component type"},
                      BadContent{"ScreenTemplateWithAnUnknownComponent", "resources/UI/Screens/ScreenGame.json",
                                 R"({"name": "ScreenGame", "components": [{"type": "NoSuchComponent"}]})",
                                 "root(ScreenGame).components[0]: unknown component type"},
                      BadContent{"LevelSceneThatIsNotJson", "scenes/Level1.json", "{\"objects\": [", "invalid JSON"},
                      BadContent{"MissingTuningResource", "resources/Config.json", nullptr, "missing tuning resource"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
