#pragma once
// The first parallel port (PRN). Bytes go to a file (appended), to a command's standard input, or
// nowhere when no printer is attached. A missing or failing printer raises the printer critical
// errors (locus 4: 21 not ready, 28 out of paper, 29 write fault) through the critical-error
// handler, whose retry sends the byte again. The BIOS printer time-out byte is kept for programs
// that set it.
//
// A printer command is fed as a printer takes its bytes: at most a small buffer's worth can lie
// in the pipe unread, a form feed waits until the command has read the page, and a command that
// reads nothing for the time-out is not ready. Nothing written to it is ever lost: every byte
// given to the command since it started is kept, and a command started again after it died gets
// all of them again before the byte that failed (a reader may see pages twice, never miss one).

#include "host/dos/DosErrors.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

class Printer {
public:
    // What a printer command may hold unread in its pipe, like a printer's own buffer.
    static constexpr size_t bufferBytes = 512;

    // target: "file:PATH", "pipe:COMMAND" or "none".
    Printer(DosErrors& errors, std::string target);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The standard printer stream: sends one byte, false (and the error indicator set) when it
    // could not be printed.
    bool putByte(uint8_t byte);
    bool error() const { return errorFlag; }
    // Bytes printed since the start.
    uint64_t bytesPrinted() const { return printedCount; }
    void clearError() { errorFlag = false; }
    // Sends what is buffered; false when that failed.
    bool flush();
    // Closes the device. A printer command is given the time-out to read what it has not read
    // yet and is waited for; what it can no longer have printed (it ended early, or died and
    // the user gave up) and a failing exit status are told on standard error. Called when the
    // program ends and by the destructor; the next byte opens the device again.
    void finish();

    uint8_t timeoutByte() const { return timeout; }
    void setTimeoutByte(uint8_t value) { timeout = value; }

    // Runs while the printer waits for a printer command to take its bytes, as the machine's
    // interrupts go on while the BIOS waits for a busy printer (the host keeps its window alive).
    void setWaitHook(std::function<void()> hook) { waitHook = std::move(hook); }

    const std::string& target() const { return where; }

private:
    bool openOutput();
    // The command's wait status for a pipe, 0 otherwise.
    int closeOutput();
    // 0, or why the byte could not be sent (notAttached, ETIMEDOUT, an errno value).
    int send(uint8_t byte);
    int sendToCommand(uint8_t byte);
    // Waits until the command holds at most most bytes unread: 0; EPIPE when it ended with more
    // unread; ETIMEDOUT when it read nothing for the time-out.
    int waitForCommand(size_t most);
    void tellWhatMayBeLost(size_t unread, bool died);
    void remember(uint8_t byte);

    DosErrors& errors;
    std::string where;
    std::FILE* output = nullptr;
    bool isPipe = false;
    std::string given;        // every byte given to the printer command since it started
    bool givenToDead = false; // they were given to a command that died, and printing gave up
    bool errorFlag = false;
    uint64_t printedCount = 0;
    uint8_t timeout = 20;
    std::function<void()> waitHook;
};
