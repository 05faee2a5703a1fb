#pragma once
// GameProcess: the bottlesnatch executable as a child process, for whole-run tests.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace engine::testing {

/// Starts the executable with these arguments; its stderr goes to stderrFd, its stdout to stdoutFd
/// (nowhere when -1). It sees this process's environment without DISPLAY and WAYLAND_DISPLAY,
/// whatever the machine running the tests has (runs are headless), plus extraEnv ("NAME=value";
/// "DISPLAY=:3" for a window).
inline pid_t Spawn(const std::vector<std::string>& args, int stderrFd, const std::vector<std::string>& extraEnv = {},
                   int stdoutFd = -1) {
    std::vector<std::string> all{BOTTLESNATCH_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd < 0) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("DISPLAY=", 0) != 0 && std::string_view(*e).rfind("WAYLAND_DISPLAY=", 0) != 0)
            env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error(std::string("cannot start ") + BOTTLESNATCH_EXE);
    return pid;
}

/// The exit code of a started process (128 + the signal when a signal ended it). Given a number of
/// seconds, a process still running after them is killed and gives -1 (a run that should end has
/// hung).
inline int Wait(pid_t pid, std::optional<int> seconds = std::nullopt) {
    int status = 0;
    if (!seconds) {
        waitpid(pid, &status, 0);
    } else {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(*seconds);
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace engine::testing
