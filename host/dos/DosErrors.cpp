#include "host/dos/DosErrors.h"

namespace {

struct ErrorClassAction {
    uint16_t code;
    uint8_t errorClass;
    uint8_t action;
};

// Error classes: 1 out of resource, 3 authorization, 5 hardware failure, 7 application error,
// 8 not found, 10 locked, 11 media, 12 already exists, 13 unknown. Actions: 2 retry after a
// pause, 3 ask the user again, 4 abort after cleaning up, 7 retry after the user has done something
// (closed the drive door).
constexpr ErrorClassAction classes[] = {
    {errInvalidFunction, 7, 4},   {errFileNotFound, 8, 3},   {errPathNotFound, 8, 3},
    {errTooManyOpenFiles, 1, 4},  {errAccessDenied, 3, 3},   {errInvalidHandle, 7, 4},
    {errInvalidDrive, 8, 3},      {errNotSameDevice, 13, 3}, {errNoMoreFiles, 8, 3},
    {errWriteProtect, 11, 7},     {errNotReady, 5, 7},       {errOutOfPaper, 5, 7},
    {errWriteFault, 5, 4},        {errReadFault, 5, 4},      {errGeneralFailure, 5, 4},
    {errSharingViolation, 10, 2}, {errFileExists, 12, 3},
};

} // namespace

void DosErrors::setLastError(uint16_t code, uint8_t locus) {
    last = {};
    last.code = code;
    last.locus = locus;
    last.errorClass = 13;
    last.action = 4;
    for (const auto& entry : classes) {
        if (entry.code == code) {
            last.errorClass = entry.errorClass;
            last.action = entry.action;
        }
    }
}

bool DosErrors::shouldRetry(const CriticalError& error, uint16_t extendedCode, uint8_t locus) {
    setLastError(extendedCode, locus);
    // DOS does not nest critical errors: one raised while the handler runs (the handler itself
    // touching the failing drive) fails at once.
    if (!criticalHandler || inHandler) return false;
    inHandler = true;
    CriticalAction action = criticalHandler(error);
    inHandler = false;
    return action == CriticalAction::retry;
}
