#pragma once
// One run of a printer command: `sh -c COMMAND` in a process group of its own (so that giving
// up on a run ends everything it started, a pipeline too, and a command the program leaves
// running at its end is not ended with it by the terminal), its standard input a pipe. The printer
// keeps the pipe's reading end open too: what the command has not read can then be counted at any
// time, also after it has ended, and a write into the pipe never fails for want of a reader. Its
// end is watched through a process file descriptor where the system has one, so waiting for it
// wakes when it ends rather than on a timer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

class PrinterCommand {
public:
    PrinterCommand() = default;
    // Leaves a command that still runs to itself (see leave).
    ~PrinterCommand();
    PrinterCommand(const PrinterCommand&) = delete;
    PrinterCommand& operator=(const PrinterCommand&) = delete;

    // Starts the command; false when no pipe or process could be made.
    bool start(const std::string& command);
    // A run was started and has not been stopped or left since.
    bool started() const { return pid > 0; }
    // Puts one byte into the pipe without waiting: 0, or the errno value of the failed write.
    int write(uint8_t byte);
    // Bytes in the pipe that the command has not read.
    size_t unread() const;
    // Whether the command has ended; from then on how it ended is known.
    bool ended();
    // Its exit status, or -1 when a signal ended it; signal(): that signal, or 0. Both are -1
    // when the system could not tell.
    int exitStatus() const { return exitCode; }
    int signal() const { return endSignal; }
    bool succeeded() const { return exitCode == 0 && endSignal == 0; }
    // Sleeps up to ms (or us microseconds), less when the command ends meanwhile.
    void pause(int ms) { pauseMicros(int64_t(ms) * 1000); }
    void pauseMicros(int64_t us);
    // The end of the input: the command reads what is left in the pipe, then the end.
    void closeInput();
    // Ends the command and everything it started, and waits for it.
    void stop();
    // Forgets the run: a command that still runs goes on by itself and is never waited for.
    void leave();

private:
    // Waits for the command, which has ended or been killed, and lets the system forget it.
    void reap();
    void closeFiles();

    pid_t pid = -1;
    int input = -1;     // the pipe's writing end
    int unreadEnd = -1; // the pipe's reading end, kept for counting what is unread
    int endWatch = -1;  // readable when the command has ended; -1 where the system has none
    bool hasEnded = false;
    int exitCode = 0;
    int endSignal = 0;
};
