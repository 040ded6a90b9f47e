#pragma once
// The DOS critical-error box: one permanent dialog, built before the program's main routine,
// that answers DOS's critical errors (drive not ready, disk write-protected, printer out of
// paper ...). It names the failing device or operation in one centred line and lets the user
// choose Retry or Cancel; the answer goes back to DOS as its action. Other code borrows the box
// to show a single message (the printer code shows its failure with one OK button), saving and
// restoring the configuration around it.

#include "host/dos/DosErrors.h"

#include <cstdint>

class Button;
class Dialog;
class FramedTextView;

class CriticalErrorBox {
public:
    // DOS actions (resultA, resultB, and what show returns).
    enum Action : int16_t { actionIgnore = 0, actionRetry = 1, actionAbort = 2, actionFail = 3 };
    // Button indices (buttonA, buttonB).
    enum ButtonIndex : int16_t { okButton = 0, cancelButton = 1, retryButton = 2 };
    // Modes: no box (the handler answers resultA at once), one button, two buttons.
    enum Mode : int16_t { noBox = 0, oneButton = 1, twoButtons = 2 };

    // Builds the dialog, its buttons and its text view and, when all of them were built,
    // installs the critical-error handler.
    CriticalErrorBox();
    CriticalErrorBox(const CriticalErrorBox&) = delete;
    CriticalErrorBox& operator=(const CriticalErrorBox&) = delete;

    // Called around every showing; both do nothing here.
    virtual void beforeShow();
    virtual void afterShow();
    // Removes the handler and deletes the dialog and the three buttons.
    virtual ~CriticalErrorBox();

    // Shows text (a line that begins with 03h is centred; at most 47 characters) with the
    // configured buttons on the desktop, with the pointer visible (never with the no-mouse
    // choice), and returns the DOS action chosen: Cancel or Esc fail (3), button A gives
    // resultA, button B resultB. A box that
    // could not be built, or that finds no desktop to run on, shows nothing and fails.
    int16_t show(const char* text);

    void getConfig(int16_t* mode, int16_t* buttonA, int16_t* resultA, int16_t* buttonB,
                   int16_t* resultB) const;
    // Each returns 1 and changes nothing when a button index is outside 0-2 or a result outside
    // 0-3 (or, for two buttons, both are the same button), else 0.
    int setNoBox(int result);
    int setOneButton(int button, int result);
    int setTwoButtons(int buttonA, int resultA, int buttonB, int resultB);

    // Whether every part of the box was built.
    bool usable() const;
    // Installs the handler with the current host's DOS errors (the constructor has it done for
    // the host the program makes; a program that starts a new host installs it again). False,
    // and nothing installed, when the box is not usable.
    bool installHandler();
    // The handler itself: the message chosen by the extended error's locus and code, then the
    // box (or resultA at once in mode 0).
    CriticalAction handleCriticalError(const CriticalError& error);

    int16_t resultA = actionRetry;
    int16_t resultB = actionFail;
    int16_t buttonA = retryButton;
    int16_t buttonB = cancelButton;
    int16_t mode = twoButtons;
    Dialog* dialog = nullptr;
    Button* buttons[3] = {};
    FramedTextView* textView = nullptr;

private:
    void insertButtons();
    void removeButtons();
    int16_t actionFor(int command) const;
};

// The program's critical-error box.
extern CriticalErrorBox criticalErrorBox;
