// Whole runs in a window, on a virtual display (Xvfb) that nobody sees and without a sound device:
// a screenshot ends the run after its frame, the missing device is one warning of our own, and an
// error that ends the run stays on screen until the window is closed.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

namespace engine::testing {
namespace {

class WindowRun : public ::testing::Test {
protected:
    /// Runs the game in a window on the demo scene with a data folder of its own; waits for it and
    /// returns its exit code (-1 when it had not ended after a minute), with stderr in stderr.txt.
    int Game(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", TEST_CONTENT_DIR, "--scene", "4", "--data-dir", folder.Path("data")});
        int fd = open(folder.Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = Spawn(args, fd, display.Env());
        close(fd);
        return Wait(pid, 60);
    }

    VirtualDisplay display;
    TempFolder folder;
};

TEST_F(WindowRun, AScreenshotEndsTheRunAfterItsFrame) {
    ASSERT_EQ(Game({"--screenshot", folder.Path("shot.png"), "--screenshot-frame", "5", "--dump-state", folder.Path("out.json")}), 0)
        << folder.Read("stderr.txt");
    EXPECT_NE(folder.Read("stderr.txt").find("on SDL's x11 driver"), std::string::npos) << "a real window";
    EXPECT_EQ(folder.Read("shot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(nlohmann::json::parse(folder.Read("out.json"))["frame"], 5);
}

TEST_F(WindowRun, WithoutASoundDeviceTheOnlyWordAboutItIsOurWarning) {
    ASSERT_EQ(Game({"--frames", "3"}), 0) << folder.Read("stderr.txt");
    std::string said = folder.Read("stderr.txt");
    EXPECT_NE(said.find("[warning] Running without sound: "), std::string::npos) << said;
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

TEST_F(WindowRun, AnErrorThatEndsTheRunStaysOnScreenUntilTheWindowIsClosedAndTheExitIsNonZero) {
    std::filesystem::copy(TEST_CONTENT_DIR, folder.Path("content"), std::filesystem::copy_options::recursive);
    folder.Write("content/scenes/Level1.json", "{\"objects\": [");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = Spawn({"--content", folder.Path("content"), "--data-dir", folder.Path("data")}, fds[1], display.Env());
    close(fds[1]);

    // The boot scene asks for the level scene, which fails to load.
    std::string said;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (said.find("[error]") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_NE(said.find("Level1.json: invalid JSON"), std::string::npos) << said;

    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "still showing the error";
    kill(pid, SIGTERM);  // SDL takes it as a request to close the window
    EXPECT_EQ(Wait(pid, 60), 1);
    close(fds[0]);
}

} // namespace
} // namespace engine::testing
