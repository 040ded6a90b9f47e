#pragma once
// A virtual X server for the tools that need a real window where there is no display: started
// on a free display number, which it reports on a pipe, and named in DISPLAY.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Starts argv (looked up on PATH) with standard output on stdoutFd when it is not negative.
// With quiet, its standard error goes nowhere.
inline pid_t spawnProgram(const std::vector<std::string>& argv, int stdoutFd = -1,
                          bool quiet = false) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (stdoutFd >= 0) dup2(stdoutFd, 1);
    if (quiet) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// Asks the program to end, and makes it end when it does not within a second.
inline void stopProgram(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

inline bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Starts Xvfb and sets DISPLAY to it; its process id, or -1 when it could not start.
inline pid_t startVirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = spawnProgram(
        {"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"}, fds[1],
        true);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        stopProgram(pid);
        return -1;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}
