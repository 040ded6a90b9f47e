#include "host/printer/Printer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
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

// What the command has not read yet of what went into its pipe.
size_t unreadBytes(int fd) {
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 && count > 0 ? size_t(count) : 0;
}

// Whether the command has closed its end of the pipe (ended, or stopped reading for good).
bool readerGone(int fd) {
    pollfd watch{fd, POLLOUT, 0};
    return ::poll(&watch, 1, 0) > 0 && (watch.revents & POLLERR);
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
        // Waits for the command are the printer's own (with the time-out and the wait hook),
        // never a write that blocks on a full pipe.
        if (output) ::fcntl(fileno(output), F_SETFL, ::fcntl(fileno(output), F_GETFL) | O_NONBLOCK);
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
    size_t unread = 0;
    bool ended = false;
    if (wasPipe) {
        waitForCommand(0);
        unread = unreadBytes(fileno(output));
        ended = readerGone(fileno(output));
    }
    const int status = closeOutput();
    if (ended && unread > 0)
        tellWhatMayBeLost(unread, false);
    else if (!wasPipe && givenToDead && !given.empty())
        tellWhatMayBeLost(given.size(), true);
    given.clear();
    givenToDead = false;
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

void Printer::tellWhatMayBeLost(size_t bytes, bool died) {
    if (died)
        std::fprintf(stderr,
                     "printer command \"%s\" died and printing gave up: %zu bytes given to it may "
                     "not have been printed\n",
                     where.c_str() + 5, bytes);
    else
        std::fprintf(stderr,
                     "printer command \"%s\" ended before it had read %zu bytes: they were not "
                     "printed\n",
                     where.c_str() + 5, bytes);
}

int Printer::waitForCommand(size_t most) {
    using Clock = std::chrono::steady_clock;
    const int fd = fileno(output);
    const auto patience = std::chrono::seconds(timeout > 0 ? timeout : 1);
    size_t unread = unreadBytes(fd);
    auto lastRead = Clock::now();
    while (unread > most) {
        if (readerGone(fd)) return EPIPE;
        if (Clock::now() - lastRead >= patience) return ETIMEDOUT;
        if (waitHook) waitHook();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const size_t now = unreadBytes(fd);
        if (now < unread) lastRead = Clock::now();
        unread = now;
    }
    return 0;
}

int Printer::sendToCommand(uint8_t byte) {
    if (int error = waitForCommand(bufferBytes - 1)) return error;
    if (int error = writeByte(fileno(output), byte)) return error == EAGAIN ? ETIMEDOUT : error;
    // The page is out only once the command has read it: a command that dies holding it is
    // noticed now, while the program can still be told, not after its last page.
    if (byte == formFeed && waitForCommand(0) == EPIPE) return EPIPE;
    return 0;
}

int Printer::send(uint8_t byte) {
    const bool started = output == nullptr;
    if (!openOutput()) return notAttached;
    if (!isPipe) return writeByte(fileno(output), byte);
    // A command started again gets everything given to the one before it, which may have died
    // holding any of it.
    if (started) {
        for (char kept : given)
            if (int error = sendToCommand(uint8_t(kept))) return error;
        givenToDead = false;
    }
    return sendToCommand(byte);
}

void Printer::remember(uint8_t byte) {
    if (isPipe) given.push_back(char(byte));
}

// Each byte is written to the device at once rather than buffered: the failure then belongs to
// the byte that caused it, the handler is asked while that byte is being printed, and a retry
// sends exactly that byte again. Printouts are a few kilobytes, so the cost does not matter.
bool Printer::putByte(uint8_t byte) {
    for (;;) {
        int error = send(byte);
        if (error == 0) {
            remember(byte);
            ++printedCount;
            return true;
        }
        // A command that is only slow keeps its place and its bytes; any other failure starts
        // the device afresh on a retry (a printer command that died is run again). The dead
        // command's own status adds nothing to the error being reported.
        if (error != ETIMEDOUT) closeOutput();
        CriticalError critical{0x0A, 0, true, 0xB900}; // AH: character device, write
        uint16_t extended = errWriteFault;
        if (error == notAttached || error == ETIMEDOUT) {
            critical.code = 0x02;
            extended = errNotReady;
        } else if (error == ENOSPC) {
            critical.code = 0x09;
            extended = errOutOfPaper;
        }
        if (!errors.shouldRetry(critical, extended, locusSerialDevice)) {
            // What the dead command was given stays for the next one: the program was told it
            // was printed.
            if (!output && isPipe && !given.empty()) givenToDead = true;
            errorFlag = true;
            return false;
        }
    }
}

bool Printer::flush() {
    // Nothing is held back (see putByte).
    return true;
}
