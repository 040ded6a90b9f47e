#pragma once
// The answer to DOS's critical errors: one static box, installed as the critical-error handler
// before main runs, that names the failing device or operation and lets the user choose Retry
// or Cancel (by first letter or with the mouse). It is drawn straight onto the screen over an
// area that the saveScreen and restoreScreen hooks keep; both do nothing until start-up sets
// them. The code of the last disk error that was not retried stays in lastError for the callers
// (the save); a printer's errors leave it as it was.

#include "host/access/ScreenNode.h"
#include "host/dos/DosErrors.h"

#include <cstdint>

// Kept apart from the survey toolkit's box of the same name, which no program links together
// with this one.
inline namespace promptkit {

class CriticalErrorBox {
public:
    using ScreenHook = void (*)(int x1, int y1, int x2, int y2);

    CriticalErrorBox();
    ~CriticalErrorBox();
    CriticalErrorBox(const CriticalErrorBox&) = delete;
    CriticalErrorBox& operator=(const CriticalErrorBox&) = delete;

    // Installs the handler with the current host (the constructor has it done for the host the
    // program makes; code that starts a new host installs it again).
    void installHandler();
    // The handler: message by the extended error's locus and code, then the box; retry or fail.
    CriticalAction handleCriticalError(const CriticalError& error);
    // Shows message with Retry and Cancel; returns resultA or resultB. Input waiting when it
    // opens is dropped, and so are the mouse presses still counted when it closes.
    int16_t show(const char* message);
    // Returns lastError and clears it.
    int16_t takeLastError();

    static constexpr int16_t actionRetry = 1;
    static constexpr int16_t actionFail = 3;

    uint16_t colours[8] = {11, 15, 10, 0, 1, 0, 11, 15};
    int16_t resultA = actionRetry;
    int16_t resultB = actionFail;
    int16_t buttonA = 2; // "Retry"
    int16_t buttonB = 1; // "Cancel"
    int16_t mode = 2;
    ScreenHook saveScreen = nullptr;
    ScreenHook restoreScreen = nullptr;
    int16_t ignoreMouse = 0;
    int16_t lastError = 0;
    // The message last shown (for tests and the printer's own reporting).
    char message[64] = {};

private:
    void drawBox(const char* text);
    // What the box shows, for the description of the screen.
    ScreenNode describeBox(const char* text) const;
    // which: 0 the left button (buttonA), 1 the right one (buttonB).
    void drawButton(int which, bool pressed);
    int16_t waitForAnswer();
    bool trackButton(int which);
    bool insideButton(int which, int x, int y) const;
};

// The box's button labels by index; the first letter of each is its key.
extern const char* const criticalButtonLabels[3];

// The program's one box.
extern CriticalErrorBox criticalErrorBox;

} // namespace promptkit
