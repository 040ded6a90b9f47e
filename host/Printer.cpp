#include "host/Printer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int notAttached = -1;
constexpr uint8_t formFeed = 0x0C;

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
    finish();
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

int Printer::closeOutput() {
    if (!output) return 0;
    int status = 0;
    if (isPipe)
        status = ::pclose(output);
    else
        std::fclose(output);
    output = nullptr;
    return status;
}

void Printer::finish() {
    const bool wasPipe = output && isPipe;
    const int status = closeOutput();
    page.clear();
    if (!wasPipe || status == 0) return;
    if (status > 0 && WIFEXITED(status))
        std::fprintf(stderr, "printer command \"%s\" failed with exit status %d\n",
                     where.c_str() + 5, WEXITSTATUS(status));
    else if (status > 0 && WIFSIGNALED(status))
        std::fprintf(stderr, "printer command \"%s\" ended by signal %d\n", where.c_str() + 5,
                     WTERMSIG(status));
    else
        std::fprintf(stderr, "printer command \"%s\" could not be waited for\n", where.c_str() + 5);
}

int Printer::send(uint8_t byte) {
    const bool started = output == nullptr;
    if (!openOutput()) return notAttached;
    const int fd = fileno(output);
    // A command started again gets the page it lost.
    if (started && isPipe)
        for (char kept : page)
            if (int error = writeByte(fd, uint8_t(kept))) return error;
    return writeByte(fd, byte);
}

void Printer::remember(uint8_t byte) {
    if (!isPipe) return;
    if (byte == formFeed)
        page.clear();
    else
        page.push_back(char(byte));
}

// Each byte is written to the device at once rather than buffered: the failure then belongs to
// the byte that caused it, the handler is asked while that byte is being printed, and a retry
// sends exactly that byte again. Printouts are a few kilobytes, so the cost does not matter.
bool Printer::putByte(uint8_t byte) {
    for (;;) {
        int error = send(byte);
        if (error == 0) {
            remember(byte);
            return true;
        }
        // Start the device afresh on a retry (a printer command that died is run again). The
        // dead command's own status adds nothing to the error being reported.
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
            // The job is given up: a later one starts on a page of its own.
            page.clear();
            errorFlag = true;
            return false;
        }
    }
}

bool Printer::flush() {
    // Nothing is held back (see putByte).
    return true;
}
