#pragma once
// VirtualDisplay: an X server of its own (Xvfb) for whole runs in a window that nobody sees.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace engine::testing {

/// An X server of its own (Xvfb) on a free display number, for as long as it lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb");
        // -displayfd: Xvfb picks a free display and writes its number there once it takes clients.
        std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "600x1000x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int failed = posix_spawnp(&_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (failed) throw std::runtime_error("cannot start Xvfb (package xvfb)");
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') _number += c;
        close(fds[0]);
        if (_number.empty()) throw std::runtime_error("Xvfb gave no display number");
    }
    ~VirtualDisplay() {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// The environment of a program that shows its windows here, without a sound device.
    std::vector<std::string> Env() const {
        return {"DISPLAY=:" + _number, "SDL_AUDIODRIVER=alsa", "AUDIODEV=bottlesnatch-no-such-device"};
    }

private:
    pid_t _pid = 0;
    std::string _number;
};

} // namespace engine::testing
