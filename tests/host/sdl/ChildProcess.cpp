/*
 * Starts a program with its standard output on a pipe and collects that output and the exit code
 * under deadlines. The parent's state is the process id, the pipe's read end and the bytes read
 * but not yet handed out; -1 marks the first two as absent. Both reading methods draw on fill(),
 * which moves one chunk from the pipe into the buffer. Output should be drained before waiting for
 * the exit, as runProgram() does, because a program blocked on a full pipe cannot end. Time-outs
 * in waitExit() and the destructor both end in kill().
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Steady time, so a change of the system clock cannot stretch or cut a deadline.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::map<std::string, std::string> entries;
    // Keyed by name, so a later entry replaces an earlier one: A=1 inherited and A=2 in extra
    // leave just A=2.
    auto add = [&](const std::string& entry) {
        size_t eq = entry.find('=');
        if (eq != std::string::npos) entries[entry.substr(0, eq)] = entry;
    };
    // The host settings a developer has exported never reach a program under test: it has the
    // ones the test gives, and no others.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DOSHOST_", 8) != 0) add(*e);
    for (const auto& e : extra)
        add(e);
    std::vector<std::string> merged;
    for (const auto& [name, entry] : entries)
        merged.push_back(entry);
    return merged;
}

// The pointers borrow the strings' storage, so the strings must outlive the result unchanged; the
// closing null ends the list for the spawn call.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

ChildProcess::~ChildProcess() {
    kill();
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& stderrPath) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of started programs; the copy made on descriptor 1
    // does not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    if (!stderrPath.empty())
        posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = mergedEnvironment(env);
    std::vector<char*> argp = pointers(args), envp = pointers(environment);
    int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, reading would never meet the end of the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        pid = -1;
        return false;
    }
    outFd = fds[0];
    return true;
}

// False means time-out, error or end of output; a closed outFd tells the last two from a time-out.
bool ChildProcess::fill(int timeoutMs) {
    if (outFd < 0) return false;
    pollfd p{outFd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char chunk[65536];
    ssize_t n = read(outFd, chunk, sizeof chunk);
    if (n <= 0) {
        close(outFd);
        outFd = -1;
        return false;
    }
    buffered.append(chunk, size_t(n));
    return true;
}

std::optional<std::string> ChildProcess::readLine(int timeoutMs) {
    int64_t end = nowMs() + timeoutMs;
    for (;;) {
        size_t eol = buffered.find('\n');
        if (eol != std::string::npos) {
            std::string line = buffered.substr(0, eol);
            buffered.erase(0, eol + 1);
            return line;
        }
        int64_t left = end - nowMs();
        // An unfinished last line stays in the buffer, where readAll() can still fetch it.
        if (left <= 0 || !fill(int(left))) return std::nullopt;
    }
}

bool ChildProcess::readAll(std::string& out, int timeoutMs) {
    int64_t end = nowMs() + timeoutMs;
    while (outFd >= 0) {
        int64_t left = end - nowMs();
        if (left <= 0) return false;
        fill(int(left));
    }
    out = std::move(buffered);
    buffered.clear();
    return true;
}

int ChildProcess::waitExit(int timeoutMs) {
    if (pid < 0) return -1;
    int64_t end = nowMs() + timeoutMs;
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            pid = -1;
            // Death by a signal gives 128 plus its number: SIGKILL, 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (done < 0 || nowMs() >= end) {
            kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int ChildProcess::terminate(int timeoutMs) {
    // The check matters: signalling pid -1 would reach every process the user may signal.
    if (pid > 0) ::kill(pid, SIGTERM);
    return waitExit(timeoutMs);
}

void ChildProcess::kill() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        // Reaps the killed program so that no zombie remains.
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    if (outFd >= 0) {
        close(outFd);
        outFd = -1;
    }
}

int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               std::string* out, int timeoutMs) {
    ChildProcess child;
    if (!child.start(argv, env)) return -1;
    std::string text;
    // Reading and waiting each get the full limit, so a run may take nearly twice timeoutMs.
    if (!child.readAll(text, timeoutMs)) return -1;
    if (out) *out = std::move(text);
    return child.waitExit(timeoutMs);
}
