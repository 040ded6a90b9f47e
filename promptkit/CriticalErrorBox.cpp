/*
 * Answers a critical error with a modal box and hands the user's choice back to the operation that
 * failed. The handler picks the message, and show keeps the screen and drawing state, draws the
 * box, waits for a letter or a click, and puts everything back. The box and its buttons are placed
 * by fixed offsets from the screen's centre, repeated in the drawing, the hit test and the screen
 * description, so a change of layout must be made in all of them. lastError carries the failure's
 * code on to the save.
 */
#include "promptkit/CriticalErrorBox.h"

#include "gfx/gfx.h"
#include "promptkit/OpenBox.h"
#include "promptkit/describePromptkit.h"
#include "promptkit/screen.h"
#include "toolkit/common/criticalMessages.h"
#include "toolkit/common/hostLink.h"

#include <cctype>
#include <cstring>

inline namespace promptkit {

const char* const criticalButtonLabels[3] = {"OK", "Cancel", "Retry"};

CriticalErrorBox criticalErrorBox;

namespace {

// Indexes into the box's colours array, so their order is tied to its values: by default face
// picks 11, light 15 and stripText, index 6, again 11.
enum Colour { face, light, dark, outerFrame, strips, unused, stripText };

constexpr int pressTicks = 3;

void drawText(const char* text, int x, int y, int colour) {
    gfxSetColor(colour);
    gfxMoveTo(x, y);
    gfxText(text, int(std::strlen(text)));
}

} // namespace

CriticalErrorBox::CriticalErrorBox() {
    // The box is a static object: it hooks into the machine once the program has made it.
    whenHostMade([this] { installHandler(); });
}

// The installed handler holds a pointer to this box, so it must go before the box does. As a
// static object the box can also be destroyed when no host was ever made, hence the test.
CriticalErrorBox::~CriticalErrorBox() {
    if (hostMade()) hostServices().errors.setCriticalHandler({});
}

void CriticalErrorBox::installHandler() {
    hostServices().errors.setCriticalHandler(
        [this](const CriticalError& error) { return handleCriticalError(error); });
}

// Reading clears the code, so that an old failure is not taken for one of the next operation.
int16_t CriticalErrorBox::takeLastError() {
    int16_t code = lastError;
    lastError = 0;
    return code;
}

CriticalAction CriticalErrorBox::handleCriticalError(const CriticalError& error) {
    ExtendedError extended = hostServices().errors.lastError();
    const char* format = criticalPlainFormats[criticalFormatIndex(extended.locus, extended.code)];
    // The record is the save's, which reads it around its disk operations; a printer's error,
    // which also comes while the program waits (a finished printout's command failed), leaves
    // it as it was.
    const int16_t kept = lastError;
    // Must come before show, which sets lastError to 0 when the answer is Retry; set afterwards, a
    // retried error would still look like a failure.
    lastError = error.code;
    // Drive 0 becomes the letter A, drive 2 the letter C.
    formatCriticalMessage(message, sizeof message, format, extended.code, char('A' + error.drive));
    // The cast takes show's number as it is, so resultA and resultB must hold values that
    // CriticalAction knows.
    const CriticalAction action = CriticalAction(show(message));
    if (error.device) lastError = kept;
    return action;
}

// The error can strike in the middle of other drawing, so the hide count, colour and page are
// noted first and put back last. Text justification is not noted: it ends at -1, -1 whatever it
// was before.
int16_t CriticalErrorBox::show(const char* text) {
    int cx = gfxCentreX;
    int cy = gfxCentreY;
    int savedCount = pointerHideCount;
    int savedColour = gfxGetColor();
    int savedPage = gfxGetPage();
    gfxSetPage(0);
    setPointerHideCount(0);
    // Has to run before drawBox, and with the same corners as the restore below. Without the hooks
    // the box is still shown, but its picture stays on the screen.
    if (saveScreen) saveScreen(cx - 200, cy - 76, cx + 200, cy + 76);
    drawBox(text);
    showPointer();
    // Describes the box for as long as show runs. It keeps only the pointer, so text must stay
    // valid until show returns.
    const OpenBox shown([this, text] { return describeBox(text); });
    // Presses and keys made before the box was up were not meant for it, and the box reads only
    // the select button: a press of the other one made while it is up must not reach the box
    // that the failing operation returns to, which may read it as its own close.
    flushInput();
    int16_t result = waitForAnswer();
    flushPresses();
    hidePointer();
    if (restoreScreen) restoreScreen(cx - 200, cy - 76, cx + 200, cy + 76);
    setPointerHideCount(savedCount);
    gfxSetColor(savedColour);
    gfxSetTextJustify(-1, -1);
    gfxSetPage(savedPage);
    // Tests the result's value, not which button gave it, so it still holds if resultA and resultB
    // are set differently.
    if (result == actionRetry) lastError = 0;
    return result;
}

void CriticalErrorBox::drawBox(const char* text) {
    int cx = gfxCentreX;
    int cy = gfxCentreY;
    gfxSetBoxWidth(1, 1);
    gfxSetColor(colours[outerFrame]);
    gfxBox(cx - 200, cx + 200, cy - 76, cy + 76);
    gfxSetColor(colours[face]);
    gfxFillRect(cx - 199, cx + 199, cy - 75, cy + 75);
    bevel(colours[light], colours[dark], 0, cx - 200, cy - 76, cx + 200, cy + 76, 3);

    gfxSetColor(colours[strips]);
    gfxFillRect(cx - 140, cx + 140, cy - 64, cy - 40);
    bevel(colours[light], colours[dark], 1, cx - 140, cy - 64, cx + 140, cy - 40, 2);
    gfxSetTextJustify(-1, 0);
    // Six characters of 8 pixels are 48 wide, so starting 24 left of the centre centres the title.
    drawText("Error!", cx - 24, cy - 52, colours[stripText]);

    gfxSetColor(colours[strips]);
    gfxFillRect(cx - 180, cx + 180, cy - 28, cy + 28);
    bevel(colours[light], colours[dark], 1, cx - 180, cy - 28, cx + 180, cy + 28, 2);
    // Half of each 8-pixel character goes left of the centre: a message of 20 characters starts 80
    // pixels before it.
    drawText(text, cx - 4 * int(std::strlen(text)), cy, colours[stripText]);

    drawButton(0, false);
    drawButton(1, false);
}

ScreenNode CriticalErrorBox::describeBox(const char* text) const {
    const int cx = gfxCentreX, cy = gfxCentreY;
    ScreenNode box;
    box.role = Role::alert;
    box.name = "Error!";
    box.states |= stModal | stFocused;
    box.rect = cornersRect(cx - 200, cy - 76, cx + 200, cy + 76);
    box.children.push_back(
        describeText(trimmedScreenText(text), cornersRect(cx - 180, cy - 28, cx + 180, cy + 28)));
    for (int which = 0; which < 2; ++which) {
        const int centre = cx + (which == 0 ? -100 : 100);
        // By default the left button reads label 2, "Retry", and the right one label 1, "Cancel";
        // drawButton chooses the same way.
        const char* label = criticalButtonLabels[which == 0 ? buttonA : buttonB];
        ScreenNode button =
            describeText(label, cornersRect(centre - 32, cy + 40, centre + 32, cy + 64));
        button.role = Role::button;
        button.action = NodeAction::press;
        // The first letter answers.
        button.key = std::string(1, label[0]);
        box.children.push_back(std::move(button));
    }
    return box;
}

// The edges do not count. With the screen's centre at 320 the left button's centre is 220, so x
// must lie from 189 to 251.
bool CriticalErrorBox::insideButton(int which, int x, int y) const {
    int centre = gfxCentreX + (which == 0 ? -100 : 100);
    int cy = gfxCentreY;
    return x > centre - 32 && x < centre + 32 && y > cy + 40 && y < cy + 64;
}

// The first letter is drawn alone in the strips' colour to mark it as the key, and the rest
// follows from where the text position then stands. Pressed, the bevel is sunken and the label
// moves one pixel right and down.
void CriticalErrorBox::drawButton(int which, bool pressed) {
    int centre = gfxCentreX + (which == 0 ? -100 : 100);
    int cy = gfxCentreY;
    const char* label = criticalButtonLabels[which == 0 ? buttonA : buttonB];
    int shift = pressed ? 1 : 0;
    hidePointer();
    gfxSetColor(colours[face]);
    gfxFillRect(centre - 32, centre + 32, cy + 40, cy + 64);
    bevel(colours[light], colours[dark], pressed ? 1 : 0, centre - 32, cy + 40, centre + 32,
          cy + 64, 2);
    gfxSetTextJustify(-1, 0);
    gfxMoveTo(centre - 4 * int(std::strlen(label)) + shift, cy + 52 + shift);
    gfxSetColor(colours[strips]);
    gfxText(label, 1);
    gfxSetColor(colours[outerFrame]);
    gfxText(label + 1, int(std::strlen(label + 1)));
    showPointer();
}

// Like a push button's: starts pressed, shown pressed while the pointer is strictly inside,
// true when the select button comes up inside.
bool CriticalErrorBox::trackButton(int which) {
    bool inside = true;
    bool drawnPressed = false;
    for (;;) {
        if (inside != drawnPressed) {
            drawButton(which, inside);
            drawnPressed = inside;
        }
        int x = 0;
        int y = 0;
        int buttons = pointerState(&x, &y);
        inside = insideButton(which, x, y);
        // The position was read together with the buttons, so inside tells where the release
        // happened, even if that last move was never drawn.
        if (!(buttons & selectButton)) break;
        // Waits only when the picture matches the pointer; after a crossing of the edge the loop
        // goes round at once to redraw.
        if (inside == drawnPressed) waitForInput();
    }
    if (drawnPressed) drawButton(which, false);
    return inside;
}

// Keys are looked at before presses, and the loop sleeps only when neither is waiting. Only the
// low byte of a key counts, raised to a capital, so r and R both answer Retry; Enter and Esc do
// nothing. If both labels began with the same letter, the left button would win.
int16_t CriticalErrorBox::waitForAnswer() {
    const char letters[2] = {criticalButtonLabels[buttonA][0], criticalButtonLabels[buttonB][0]};
    const int16_t results[2] = {resultA, resultB};
    for (;;) {
        uint16_t key = 0;
        if (pollKey(&key)) {
            char ch = char(std::toupper(static_cast<unsigned char>(key & 0xFF)));
            for (int which = 0; which < 2; ++which) {
                if (ch != letters[which]) continue;
                // A key has no release to follow, so the button is shown down for a few clock
                // ticks to make the answer visible.
                drawButton(which, true);
                waitClockTicks(pressTicks);
                drawButton(which, false);
                return results[which];
            }
            continue;
        }
        int x = 0;
        int y = 0;
        if (!ignoreMouse && pollPresses(selectButton, &x, &y) > 0) {
            for (int which = 0; which < 2; ++which)
                if (insideButton(which, x, y) && trackButton(which)) return results[which];
            // A press outside the buttons, or one let go outside its button, answers nothing, and
            // the box stays up.
            continue;
        }
        waitForInput();
    }
}

} // namespace promptkit
