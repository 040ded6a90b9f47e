#include "host/Printer.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

constexpr int notAttached = -1;

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// One byte to the device. A command that has stopped reading must not end the program through
// SIGPIPE: the failed write is reported to the critical-error handler instead.
int writeByte(int fd, uint8_t byte) {
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);
    ssize_t put;
    do {
        put = ::write(fd, &byte, 1);
    } while (put < 0 && errno == EINTR);
    int error = put == 1 ? 0 : put == 0 ? ENOSPC : errno;
    ::sigaction(SIGPIPE, &previous, nullptr);
    return error;
}

} // namespace

Printer::Printer(DosErrors& errors, std::string target)
    : errors(errors), where(std::move(target)) {}

Printer::~Printer() {
    closeOutput();
}

bool Printer::openOutput() {
    if (output) return true;
    if (startsWith(where, "file:") && where.size() > 5) {
        output = std::fopen(where.c_str() + 5, "abe");
        isPipe = false;
    } else if (startsWith(where, "pipe:") && where.size() > 5) {
        output = ::popen(where.c_str() + 5, "we");
        isPipe = true;
    }
    return output != nullptr;
}

void Printer::closeOutput() {
    if (!output) return;
    if (isPipe)
        ::pclose(output);
    else
        std::fclose(output);
    output = nullptr;
}

// Each byte is written to the device at once rather than buffered: the failure then belongs to
// the byte that caused it, the handler is asked while that byte is being printed, and a retry
// sends exactly that byte again. Printouts are a few kilobytes, so the cost does not matter.
bool Printer::putByte(uint8_t byte) {
    for (;;) {
        int error = openOutput() ? writeByte(fileno(output), byte) : notAttached;
        if (error == 0) return true;
        // Start the device afresh on a retry (a printer command that died is run again).
        closeOutput();
        CriticalError critical{0x0A, 0, true, 0xB900}; // AH: character device, write
        uint16_t extended = errWriteFault;
        if (error == notAttached) {
            critical.code = 0x02;
            extended = errNotReady;
        } else if (error == ENOSPC) {
            critical.code = 0x09;
            extended = errOutOfPaper;
        }
        if (!errors.shouldRetry(critical, extended, locusSerialDevice)) {
            errorFlag = true;
            return false;
        }
    }
}

bool Printer::flush() {
    // Nothing is held back (see putByte).
    return true;
}
