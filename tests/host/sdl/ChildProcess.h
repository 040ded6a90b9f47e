#pragma once
// A program the window tests start: its standard output read line by line or whole, with time
// limits everywhere so that a stuck program fails the test instead of hanging it.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (looked up on PATH) with the process environment but its DOSHOST_ settings,
    // plus the NAME=VALUE entries of env; standard error goes to stderrPath when given.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               const std::string& stderrPath = "");
    // The next line of standard output without its line end; nullopt at its end or time-out.
    std::optional<std::string> readLine(int timeoutMs);
    // Everything left on standard output; false on time-out.
    bool readAll(std::string& out, int timeoutMs);
    // The exit code, or -1 when the program does not end in time (it is then killed).
    int waitExit(int timeoutMs);
    // Asks the program to end (SIGTERM) and waits for it; killed when it has not ended in time.
    // Its exit code, or -1 when it had to be killed.
    int terminate(int timeoutMs);
    void kill();

private:
    bool fill(int timeoutMs);

    pid_t pid = -1;
    int outFd = -1;
    std::string buffered;
};

// Runs a program to its end; its exit code (-1 on time-out) with its output in out.
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               std::string* out = nullptr, int timeoutMs = 10000);
