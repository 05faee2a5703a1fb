// Whole runs of the shipped game from its boot scene: the loading steps, the level scene that
// replaces the boot scene, and the stored session across runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

using engine::testing::TempFolder;
using Json = nlohmann::json;

const char* kFirstSession = R"({"LaunchedCount":1,"Settings":{"_soundOn":true,"_musicOn":true,"_notificationsOn":true}})";

class BootRun : public ::testing::Test {
protected:
    /// Runs the shipped game headless for the given frames with a data folder of its own; quits at
    /// the last frame when asked. Returns the exit code; stderr is kept in stderr.txt.
    int Run(int frames, bool quit) {
        std::string input = folder.Write("input.json", quit ? "[{\"frame\": " + std::to_string(frames) + ", \"quit\": true}]" : "[]");
        std::vector<std::string> args{BOTTLESNATCH_EXE, "--headless", "--content", TEST_CONTENT_DIR, "--data-dir",
                                      folder.Path("data"), "--frames", std::to_string(frames), "--input", input,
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
    TempFolder folder;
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

} // namespace
