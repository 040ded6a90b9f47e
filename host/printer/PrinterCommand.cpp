#include "host/printer/PrinterCommand.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/syscall.h>
#endif

extern char** environ;

namespace {

// A descriptor that becomes readable when the process ends, or -1.
int watchEnd(pid_t pid) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(SYS_pidfd_open)
    // Closed on exec from the start, as the system makes every such descriptor.
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

void closeFile(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// How long a command that is stopped is given to end by itself before it is killed.
constexpr int stopGraceMs = 200;

} // namespace

PrinterCommand::~PrinterCommand() {
    leave();
}

bool PrinterCommand::start(const std::string& command) {
    leave();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    // The command starts with the signals as a shell would give them: none blocked, and a
    // broken pipe of its own ending it, whatever the program does with that signal.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETSIGDEF);
    char shell[] = "sh";
    char option[] = "-c";
    char* argv[] = {shell, option, const_cast<char*>(command.c_str()), nullptr};
    const int failed = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed) {
        pid = -1;
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    unreadEnd = ends[0];
    input = ends[1];
    // The printer does its own waiting for the command (with its time-out, while the machine
    // goes on), never in a write that blocks on a full pipe.
    ::fcntl(input, F_SETFL, ::fcntl(input, F_GETFL) | O_NONBLOCK);
    endWatch = watchEnd(pid);
    hasEnded = false;
    exitCode = endSignal = 0;
    return true;
}

int PrinterCommand::write(uint8_t byte) {
    if (input < 0) return EPIPE;
    ssize_t put;
    do {
        put = ::write(input, &byte, 1);
    } while (put < 0 && errno == EINTR);
    return put == 1 ? 0 : put == 0 ? ENOSPC : errno;
}

size_t PrinterCommand::unread() const {
    int count = 0;
    return unreadEnd >= 0 && ::ioctl(unreadEnd, FIONREAD, &count) == 0 && count > 0 ? size_t(count)
                                                                                    : 0;
}

// The end is seen without reaping the command: until it is reaped its number cannot be given
// to another process, so its process group can still be signalled safely.
bool PrinterCommand::ended() {
    if (hasEnded || pid <= 0) return hasEnded;
    siginfo_t info{};
    if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno == EINTR) return false;
        // Not a child any more (the program has the system reap its children): ended, with
        // nothing known of how.
        hasEnded = true;
        exitCode = endSignal = -1;
        return true;
    }
    if (info.si_pid != pid) return false;
    hasEnded = true;
    const bool exited = info.si_code == CLD_EXITED;
    exitCode = exited ? info.si_status : -1;
    endSignal = exited ? 0 : info.si_status;
    return true;
}

void PrinterCommand::pauseMicros(int64_t us) {
    if (us <= 0) return;
    // A pause shorter than a millisecond is only slept (the caller looks at the end after it);
    // without a way to watch the end, a longer one lasts a millisecond.
    if (us < 1000 || endWatch < 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::min<int64_t>(us, 1000)));
        return;
    }
    pollfd watch{endWatch, POLLIN, 0};
    ::poll(&watch, 1, int(std::min<int64_t>(us / 1000, INT32_MAX)));
}

void PrinterCommand::closeInput() {
    closeFile(input);
}

void PrinterCommand::stop() {
    if (pid <= 0) return;
    if (!ended()) {
        // A spooler is let clean up after itself before it is made to end.
        ::kill(-pid, SIGTERM);
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(stopGraceMs);
        for (auto now = Clock::now(); !ended() && now < deadline; now = Clock::now())
            pause(int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count()));
    }
    // The whole group goes, what the command started and left behind included; the command,
    // not reaped yet, still holds the group's number.
    ::kill(-pid, SIGKILL);
    reap();
    closeFiles();
    pid = -1;
}

void PrinterCommand::leave() {
    if (pid > 0 && ended()) reap();
    closeFiles();
    pid = -1;
}

void PrinterCommand::reap() {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!hasEnded) {
        hasEnded = true;
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
}

void PrinterCommand::closeFiles() {
    closeFile(input);
    closeFile(unreadEnd);
    closeFile(endWatch);
}
