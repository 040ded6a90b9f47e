#include "host/printer/Printer.h"

#include "host/timer/TimerTick.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int notAttached = -1;
constexpr uint8_t formFeed = 0x0C;
// While the printer waits for room in the pipe it looks whether its command has read first
// after firstPauseUs, then less often, down to every roomCheckMs. While it waits for a run to
// end (whose end wakes it at once), the machine goes on every endCheckMs, and with nothing to
// run meanwhile it looks whether the run still reads every readCheckMs.
constexpr int64_t firstPauseUs = 50;
constexpr int roomCheckMs = 2;
constexpr int endCheckMs = 10;
constexpr int readCheckMs = 50;

using Clock = std::chrono::steady_clock;

int msSince(Clock::time_point start) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// One byte to a printer file. A file that is a pipe whose reader has gone must not end the
// program through SIGPIPE: the failed write is reported to the critical-error handler instead.
int writeToFile(int fd, uint8_t byte) {
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);
    ssize_t put;
    do {
        put = ::write(fd, &byte, 1);
    } while (put < 0 && errno == EINTR);
    const int error = put == 1 ? 0 : put == 0 ? ENOSPC : errno;
    ::sigaction(SIGPIPE, &previous, nullptr);
    return error;
}

// Holds a flag up for a scope, and puts back what it was.
class Raised {
public:
    explicit Raised(bool& flag) : flag(flag), was(flag) { flag = true; }
    ~Raised() { flag = was; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag;
    bool was;
};

} // namespace

Printer::Printer(DosErrors& errors, std::string target, const TimerTick& clock)
    : errors(errors), where(std::move(target)), clock(clock) {
    if (startsWith(where, "file:") && where.size() > 5)
        kind = Kind::file;
    else if (startsWith(where, "pipe:") && where.size() > 5)
        kind = Kind::command;
}

Printer::~Printer() {
    finish();
}

const char* Printer::command() const {
    return where.c_str() + 5;
}

int Printer::timeoutMs() const {
    return (timeout > 0 ? timeout : 1) * 1000;
}

// Each byte is written to the device at once rather than buffered: the failure then belongs to
// the byte that caused it, the handler is asked while that byte is being printed, and a retry
// sends exactly that byte again. Printouts are a few kilobytes, so the cost does not matter.
bool Printer::putByte(uint8_t byte) {
    // The printout before ended by its time-out, though no wait of the program saw it end.
    endJobIfDue();
    Raised sending(busy);
    for (;;) {
        const int error = send(byte);
        if (error == 0) {
            accept(byte);
            return true;
        }
        // A command that is only slow keeps its place and its bytes; any other failure starts
        // the device afresh on a retry.
        if (error != ETIMEDOUT) giveUpDevice();
        if (!askToRetry(error)) {
            dropJob();
            errorFlag = true;
            return false;
        }
    }
}

void Printer::accept(uint8_t byte) {
    ++printedCount;
    if (kind != Kind::command) return;
    job.push_back(char(byte));
    end.reset();
    // The first tick that begins a whole time-out after the form feed.
    if (byte == formFeed)
        end = uint32_t(TimerTick::tickAtMicros(clock.microseconds() + int64_t(timeoutMs()) * 1000) +
                       1);
}

int Printer::send(uint8_t byte) {
    switch (kind) {
    case Kind::none:
        return notAttached;
    case Kind::file:
        return sendToFile(byte);
    case Kind::command:
        if (int error = startRun()) return error;
        return sendToRun(byte);
    }
    return notAttached;
}

int Printer::sendToFile(uint8_t byte) {
    if (file < 0) file = ::open(where.c_str() + 5, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (file < 0) return notAttached;
    return writeToFile(file, byte);
}

int Printer::startRun() {
    if (run.started()) return 0;
    if (!run.start(command())) return notAttached;
    // A new run prints the job from its start: the one before may have died holding any of it.
    for (char kept : job)
        if (int error = sendToRun(uint8_t(kept))) return error;
    return 0;
}

int Printer::sendToRun(uint8_t byte) {
    if (int error = waitForRoom(bufferBytes - 1)) return error;
    // A run that has ended takes nothing more: what it was given and did not read is lost.
    if (run.ended()) return EPIPE;
    if (int error = run.write(byte)) return error == EAGAIN ? ETIMEDOUT : error;
    // A page is out once the run has read it: a run that dies holding it is found now, while
    // the program prints and can be told at once, rather than at the end of the job.
    if (byte == formFeed && waitForRoom(0) == EPIPE) return EPIPE;
    return 0;
}

int Printer::waitForRoom(size_t most) {
    size_t unread = run.unread();
    auto lastRead = Clock::now();
    // A command that reads at once is waited for briefly; a slow one is looked at less often.
    int64_t pauseUs = firstPauseUs;
    while (unread > most) {
        if (run.ended()) return EPIPE;
        if (msSince(lastRead) >= timeoutMs()) return ETIMEDOUT;
        if (waitHook) waitHook();
        run.pauseMicros(pauseUs);
        pauseUs = std::min<int64_t>(pauseUs * 2, roomCheckMs * 1000);
        const size_t now = run.unread();
        if (now < unread) lastRead = Clock::now();
        unread = now;
    }
    return 0;
}

std::optional<uint32_t> Printer::jobEndTick() const {
    if (busy || errors.handlingCriticalError()) return std::nullopt;
    return end;
}

void Printer::endJobIfDue() {
    const std::optional<uint32_t> due = jobEndTick();
    if (due && int32_t(clock.ticks() - *due) >= 0) endJob();
}

// The end of a job belongs to no call of the program's (it comes while the program waits, or
// before the next printout's first byte): the extended error the program may still read stays
// what its own last call left.
void Printer::endJob() {
    Raised ending(busy);
    const ExtendedError programs = errors.lastError();
    end.reset();
    for (;;) {
        const int error = completeJob();
        if (error == 0) {
            run.leave();
            job.clear();
            break;
        }
        if (error != ETIMEDOUT) giveUpDevice();
        if (!askToRetry(error)) {
            dropJob();
            break;
        }
    }
    errors.restoreLastError(programs);
}

int Printer::completeJob() {
    if (int error = startRun()) return error;
    run.closeInput();
    size_t unread = run.unread();
    auto lastRead = Clock::now();
    while (!run.ended()) {
        const int left = timeoutMs() - msSince(lastRead);
        if (left <= 0) return ETIMEDOUT;
        if (waitHook) waitHook();
        // The run's end wakes the wait at once; the slices only date its reading closely.
        run.pause(std::min(left, waitHook ? endCheckMs : readCheckMs));
        const size_t now = run.unread();
        if (now < unread) lastRead = Clock::now();
        unread = now;
    }
    return run.succeeded() && run.unread() == 0 ? 0 : EPIPE;
}

void Printer::giveUpDevice() {
    if (file >= 0) ::close(file);
    file = -1;
    run.stop();
}

void Printer::dropJob() {
    run.stop();
    job.clear();
    end.reset();
}

bool Printer::askToRetry(int error) {
    CriticalError critical{0x0A, 0, true, 0xB900}; // AH: character device, write
    uint16_t extended = errWriteFault;
    if (error == notAttached || error == ETIMEDOUT) {
        critical.code = 0x02;
        extended = errNotReady;
    } else if (error == ENOSPC) {
        critical.code = 0x09;
        extended = errOutOfPaper;
    }
    return errors.shouldRetry(critical, extended, locusSerialDevice);
}

void Printer::finish() {
    if (file >= 0) ::close(file);
    file = -1;
    end.reset();
    if (kind != Kind::command) return;
    if (!run.started()) {
        // The job's run failed, and the program ended before another was asked for.
        if (!job.empty())
            std::fprintf(stderr,
                         "printer command \"%s\" failed: the last printout was not printed\n",
                         command());
        job.clear();
        return;
    }
    job.clear();
    run.closeInput();
    const auto closed = Clock::now();
    for (int left = timeoutMs(); !run.ended() && left > 0; left = timeoutMs() - msSince(closed))
        run.pause(left);
    if (!run.ended()) {
        std::fprintf(stderr,
                     "printer command \"%s\" has not ended %d s after the last printout: it is "
                     "left running\n",
                     command(), timeoutMs() / 1000);
        run.leave();
        return;
    }
    tellHowTheLastRunEnded(run.unread());
    run.leave();
}

void Printer::tellHowTheLastRunEnded(size_t unread) {
    if (run.succeeded() && unread == 0) return;
    if (run.succeeded())
        std::fprintf(stderr,
                     "printer command \"%s\" ended before it had read %zu bytes of the last "
                     "printout: they were not printed\n",
                     command(), unread);
    else if (run.exitStatus() > 0)
        std::fprintf(stderr,
                     "printer command \"%s\" failed with exit status %d: the last printout may not "
                     "have been printed\n",
                     command(), run.exitStatus());
    else if (run.signal() > 0)
        std::fprintf(stderr,
                     "printer command \"%s\" ended by signal %d: the last printout may not have "
                     "been printed\n",
                     command(), run.signal());
    else
        std::fprintf(stderr, "printer command \"%s\" could not be waited for\n", command());
}

bool Printer::flush() {
    // Nothing is held back (see putByte).
    return true;
}
