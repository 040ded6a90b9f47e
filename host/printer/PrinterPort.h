#pragma once
// The standard printer stream as a program writes it: one byte at a time, with the stream's
// error indicator. A byte the printer cannot take raises the printer's critical error first
// (host/dos/DosErrors.h); the indicator is set once the handler gives up.

#include <cstdint>

class PrinterPort {
public:
    // Sends one byte; false (and the error indicator set) when it could not be printed.
    virtual bool putByte(uint8_t byte) = 0;
    virtual bool error() const = 0;
    virtual void clearError() = 0;

protected:
    ~PrinterPort() = default;
};
