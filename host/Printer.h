#pragma once
// The first parallel port (PRN). Bytes go to a file (appended), to a command's standard input, or
// nowhere when no printer is attached. A missing or failing printer raises the printer critical
// errors (locus 4: 21 not ready, 28 out of paper, 29 write fault) through the critical-error
// handler, whose retry sends the byte again. A printer command that died is started again on a
// retry and given the current page again from its start (everything since the last form feed),
// since whatever it had read of that page is lost with it. The BIOS printer time-out byte is
// kept for programs that set it.

#include "host/DosErrors.h"

#include <cstdint>
#include <cstdio>
#include <string>

class Printer {
public:
    // target: "file:PATH", "pipe:COMMAND" or "none".
    Printer(DosErrors& errors, std::string target);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The standard printer stream: sends one byte, false (and the error indicator set) when it
    // could not be printed.
    bool putByte(uint8_t byte);
    bool error() const { return errorFlag; }
    void clearError() { errorFlag = false; }
    // Sends what is buffered; false when that failed.
    bool flush();
    // Closes the device. A printer command is waited for, and when it failed its exit status
    // is told on standard error: its failure may come after it has read every byte. Called when
    // the program ends and by the destructor; the next byte opens the device again.
    void finish();

    uint8_t timeoutByte() const { return timeout; }
    void setTimeoutByte(uint8_t value) { timeout = value; }

    const std::string& target() const { return where; }

private:
    bool openOutput();
    // The command's wait status for a pipe, 0 otherwise.
    int closeOutput();
    // 0, or why the byte could not be sent (notAttached, an errno value).
    int send(uint8_t byte);
    void remember(uint8_t byte);

    DosErrors& errors;
    std::string where;
    std::FILE* output = nullptr;
    bool isPipe = false;
    std::string page; // a pipe's bytes since the last form feed
    bool errorFlag = false;
    uint8_t timeout = 20;
};
