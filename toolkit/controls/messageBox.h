#pragma once
// Ready-made modal message box: a word-wrapped text (with words between two 01h bytes in the
// highlight colour) above a row of up to four standard buttons, in a dialog run on the desktop.
// Its colours are the status line's, so it matches the program's hint line.

#include <cstdint>

class View;

// Kinds (flags & mfKindMask) and their titles.
constexpr uint16_t mfWarning = 0;      // "Warning"
constexpr uint16_t mfError = 1;        // "Error"
constexpr uint16_t mfInformation = 2;  // "Information"
constexpr uint16_t mfConfirmation = 3; // "Confirmation"
constexpr uint16_t mfCustomTitle = 4;  // the caller's title
constexpr uint16_t mfKindMask = 0x0007;

// Buttons, laid out left to right in this order.
constexpr uint16_t mfYesButton = 0x0100;    // "~Y~es", cmYes
constexpr uint16_t mfNoButton = 0x0200;     // "~N~o", cmNo
constexpr uint16_t mfOKButton = 0x0400;     // "~O~k", cmOK
constexpr uint16_t mfCancelButton = 0x0800; // "~C~ancel", cmCancel

// The highlight switch inside a message text.
constexpr char messageHighlight = '\x01';

// Shows text (at most nine lines of 36 characters, 300 characters in all) and returns the end
// code of the button chosen, or cmCancel for Esc. Also cmCancel, without showing anything, when
// the text does not fit, when the box cannot be built, or when there is no desktop to run it
// on. customTitle is used with mfCustomTitle only. Without any button bit only Esc closes it.
uint16_t messageBox(const char* text, uint16_t flags, const char* customTitle);

// The message box on the screen, for the description of the screen: its dialog (null when none
// is up) and the flags it was shown with.
struct ShownMessageBox {
    const View* dialog = nullptr;
    uint16_t flags = 0;
};
ShownMessageBox shownMessageBox();
