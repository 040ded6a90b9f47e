#pragma once
// DOS error reporting: the extended error information of the last failure (function 59h) and the
// critical-error hook (interrupt 24h). Failures DOS treats as critical (drive not ready, write
// protect, general failure, printer not ready, out of paper, printer write fault) ask the
// program's handler first; its answer decides whether the operation is retried.

#include <cstdint>
#include <functional>
#include <utility>

// Extended error codes used by the host.
enum DosError : uint16_t {
    errNone = 0,
    errInvalidFunction = 1,
    errFileNotFound = 2,
    errPathNotFound = 3,
    errTooManyOpenFiles = 4,
    errAccessDenied = 5,
    errInvalidHandle = 6,
    errInvalidDrive = 15,
    errNotSameDevice = 17,
    errNoMoreFiles = 18,
    errWriteProtect = 19,
    errNotReady = 21,
    errWriteFault = 29,
    errReadFault = 30,
    errGeneralFailure = 31,
    errSharingViolation = 32,
    errDiskFull = 39,   // no room for the data or a directory entry (DOS 4's "handle disk full")
    errOutOfPaper = 28, // printer
    errFileExists = 80,
};

// Where an error happened (the locus of function 59h).
enum DosLocus : uint8_t {
    locusUnknown = 1,
    locusBlockDevice = 2,
    locusNetwork = 3,
    locusSerialDevice = 4, // the printer
    locusMemory = 5,
};

// Why a drive refused an operation, where the DOS error code it reported cannot say: the host
// side of a drive on a disk image (its working copy, its tools, the image file itself). The
// program still sees a DOS error; the cause only lets it tell the user more.
enum class DriveCause : uint8_t {
    none,
    noRoomForCopy, // no room for the working copy (or a check's copy) beside the image
    noTempFolder,  // the temporary folder (TMPDIR) of the host copies of open files is missing
    noDiskTools,   // the disk tools (mtools, fsck.fat) are not installed
    imageLinked,   // the image has more than one hard link, which replacing it would split
    ownerNotKept,  // a new image could not get the old one's owner and group
    damaged,       // the image's FAT file system is not consistent
};

// What the critical-error handler answers.
enum class CriticalAction : uint8_t { ignore = 0, retry = 1, abort = 2, fail = 3 };

struct CriticalError {
    uint8_t code;  // the critical-error code (0 write protect, 2 not ready, 9 out of paper,
                   // 0Ah write fault, 0Ch general failure, ...)
    uint8_t drive; // 0 = A (disk errors)
    bool device;   // a character device (the printer), not a disk
    uint16_t ax;   // the AX value DOS passes: drive in AL, flags in AH
};

struct ExtendedError {
    uint16_t code = 0;
    uint8_t errorClass = 0;
    uint8_t action = 0;
    uint8_t locus = 0;
};

class DosErrors {
public:
    using Handler = std::function<CriticalAction(const CriticalError&)>;

    // Installs the critical-error handler (an empty handler restores the default, which fails
    // the operation).
    void setCriticalHandler(Handler handler) { criticalHandler = std::move(handler); }
    // Puts handler in the place of the one set, which it returns: for a call that must not ask
    // the user (it answers for itself), the caller puts the old one back afterwards.
    Handler exchangeCriticalHandler(Handler handler) {
        std::swap(handler, criticalHandler);
        return handler;
    }
    bool hasCriticalHandler() const { return bool(criticalHandler); }

    ExtendedError lastError() const { return last; }
    void setLastError(uint16_t code, uint8_t locus);
    void clearLastError() { last = {}; }
    // Puts back what an earlier lastError() returned (after an error raised outside the
    // program's own call, which DOS would not have recorded for it).
    void restoreLastError(const ExtendedError& error) { last = error; }

    // Records the error and asks the handler what to do. Retry means: do it again. Ignore,
    // fail and abort all make the operation fail (the program sees an error return).
    bool shouldRetry(const CriticalError& error, uint16_t extendedCode, uint8_t locus);
    // Whether the handler is answering an error now (a new one would fail at once).
    bool handlingCriticalError() const { return inHandler; }

private:
    Handler criticalHandler;
    ExtendedError last;
    bool inHandler = false;
};
