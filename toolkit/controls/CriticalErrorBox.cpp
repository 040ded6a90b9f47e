/*
 * Puts up a modal error box and turns the button the user picks into a DOS action code. Its views
 * are all allocated by the constructor, so a critical error later needs only a formatted message
 * and one run of the dialog. The buttons live outside the dialog and are inserted for the length
 * of a single showing. The mode, button and result fields decide both which buttons are inserted
 * and how the returned command is translated, so they must not change while the box is up.
 */
#include "toolkit/controls/CriticalErrorBox.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/common/criticalMessages.h"
#include "toolkit/common/hostLink.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/FramedTextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"

#include <new>

CriticalErrorBox criticalErrorBox;

namespace {

constexpr uint16_t boxColor = 11;
constexpr uint16_t frameScheme[5] = {15, 10, 15, 1, 0};
constexpr uint16_t buttonScheme[7] = {15, 10, 0, 1, 10, 0, 5};
constexpr int16_t buttonY = 70;
constexpr Point buttonSize{65, 32};

// The table order must match ButtonIndex, because a configured index selects both the entry here
// and the view in buttons. The three commands have to differ, since actionFor recognises a button
// only by its command.
struct ButtonKind {
    const char* label;
    uint16_t command;
};

// By button index.
constexpr ButtonKind buttonKinds[3] = {{"~O~K", cmOK}, {"~C~ancel", cmCancel}, {"~R~etry", cmYes}};

// The text view's first text: as long as the longest message, so that every message is later
// copied into the same buffer.
constexpr char roomForMessage[] = "\003                                              ";
// One 03h centring byte plus 46 spaces; sizeof also counts the NUL, hence the - 1.
static_assert(sizeof(roomForMessage) - 1 == 47);

// The message of the last critical error; no allocation happens inside DOS's call.
char messageBuffer[64];

bool validAction(int result) {
    return result >= 0 && result <= 3;
}
bool validButton(int button) {
    return button >= 0 && button <= 2;
}

// Sets the pointer's show counter to target, showing or hiding the pointer only where the
// counter crosses between 0 and 1.
void setShowCount(int target) {
    // Looping copes with nested hides: from -1 to a target of 1 takes two calls of mouseShow, and
    // putting -1 back afterwards takes two of mouseHide.
    while (mousePointer.showCount() > target)
        mouseHide();
    while (mousePointer.showCount() < target)
        mouseShow();
}

} // namespace

// Allocation failures are not reported here; they leave null pointers, which usable() checks
// before the box is installed or shown.
CriticalErrorBox::CriticalErrorBox() {
    dialog =
        new (std::nothrow) Dialog(Point{1, 1}, Point{400, 150}, boxColor, "Error", frameScheme);
    if (dialog) {
        dialog->options |= ofCenterX | ofCenterY;
        dialog->windowFlags = 0;
    }
    // The x of 1 is only a placeholder, as insertButtons centres or moves each button; the y of 70
    // is kept.
    for (int i = 0; i < 3; ++i)
        buttons[i] =
            new (std::nothrow) Button(Point{1, buttonY}, buttonSize, boxColor, buttonKinds[i].label,
                                      buttonKinds[i].command, buttonScheme, false, 0);
    textView = new (std::nothrow) FramedTextView(Point{1, 16}, Point{384, 32}, 0, 1, 15, 10,
                                                 roomForMessage, bevelSunken, 2, 0);
    // Once inserted, the text view belongs to the dialog and is destroyed with it. Without a
    // dialog nothing else would free it, so it is deleted at once.
    if (textView) {
        textView->options |= ofCenterX;
        if (dialog)
            dialog->insert(textView);
        else {
            delete textView;
            textView = nullptr;
        }
    }
    // The box is a static object: it hooks into the machine once the program has made it.
    whenHostMade([this] { installHandler(); });
}

CriticalErrorBox::~CriticalErrorBox() {
    // The handler holds a pointer to this object, so it is taken out before any view goes.
    // hostMade() is tested because this static object may be destroyed without a host ever having
    // been made.
    if (usable() && hostMade()) hostServices().errors.setCriticalHandler({});
    // A program that ends while the box is shown still has buttons inside the dialog, which
    // destroys them with itself.
    for (Button*& button : buttons)
        if (button && button->owner) button = nullptr;
    destroyView(dialog); // and the text view inside it
    for (Button*& button : buttons) {
        delete button;
        button = nullptr;
    }
}

void CriticalErrorBox::beforeShow() {}

void CriticalErrorBox::afterShow() {}

bool CriticalErrorBox::usable() const {
    if (!dialog || !dialog->valid(0) || !textView || !textView->valid(0)) return false;
    for (Button* button : buttons)
        if (!button || !button->valid(0)) return false;
    return true;
}

bool CriticalErrorBox::installHandler() {
    if (!usable()) return false;
    hostServices().errors.setCriticalHandler(
        [this](const CriticalError& error) { return handleCriticalError(error); });
    return true;
}

CriticalAction CriticalErrorBox::handleCriticalError(const CriticalError& error) {
    // Read first, because DOS keeps the extended error only until a later call replaces it.
    ExtendedError extended = hostServices().errors.lastError();
    const char* format = criticalBoxFormats[criticalFormatIndex(extended.locus, extended.code)];
    if (mode == noBox) return CriticalAction(resultA);
    // The low byte of AX is the drive number counted from 0, so 2 gives 'C'.
    char drive = char('A' + (error.ax & 0xFF));
    formatCriticalMessage(messageBuffer, sizeof messageBuffer, format, extended.code, drive);
    return CriticalAction(show(messageBuffer));
}

int16_t CriticalErrorBox::show(const char* text) {
    if (!usable() || !desktop) return actionFail;
    // An error can strike at any nesting of pointer hides, so the exact count is saved and put
    // back, not just whether the pointer was visible.
    int savedCount = mousePointer.showCount();
    // Shown for the box, unless the program runs without the mouse.
    setShowCount(toolkitNoMouse ? 0 : 1);

    textView->setText(text);
    beforeShow();
    insertButtons();
    // The interrupted code may have been composing a picture on page 1. The box has to be drawn on
    // the visible page 0, and the old page is selected again afterwards.
    int oldPage = gfxGetPage();
    gfxSetPage(0);
    int command = desktop->execView(dialog);
    gfxSetPage(oldPage);
    // Taking the buttons out keeps them alive for the next showing, which may use a different
    // pair.
    removeButtons();
    int16_t result = actionFor(command);

    setShowCount(savedCount);
    afterShow();
    return result;
}

void CriticalErrorBox::insertButtons() {
    if (mode == oneButton) {
        Button* button = buttons[buttonA];
        button->options |= ofCenterX;
        dialog->insert(button);
        return;
    }
    if (mode != twoButtons) return;
    Button* a = buttons[buttonA];
    Button* b = buttons[buttonB];
    for (Button* button : {a, b}) {
        // An earlier one-button showing may have left ofCenterX set on this button, which would
        // conflict with the placing below.
        button->options &= uint16_t(~(ofCenterX | ofCenterY));
        dialog->insert(button);
    }
    // The button centres go at one and two thirds of the width. For a dialog 400 wide and buttons
    // 65 wide, a starts at 133 - 32 = 101 and b at 266 - 32 = 234.
    int width = dialog->size.x;
    a->moveTo(width / 3 - a->size.x / 2, a->origin.y);
    b->moveTo(2 * width / 3 - b->size.x / 2, b->origin.y);
}

void CriticalErrorBox::removeButtons() {
    // Only the buttons used for this showing have an owner; the others are skipped.
    for (Button* button : buttons)
        if (button->owner) button->owner->remove(button);
}

int16_t CriticalErrorBox::actionFor(int command) const {
    // Tested before the configured results, so Cancel fails even when a caller paired the Cancel
    // button with another action. With the default configuration Retry posts cmYes, which matches
    // button A and returns 1.
    if (command == cmCancel) return actionFail;
    if (command == buttonKinds[buttonA].command) return resultA;
    if (mode == twoButtons && command == buttonKinds[buttonB].command) return resultB;
    return actionFail;
}

// Reports all five values whatever the mode is, so that a borrower can save them and later restore
// the box with the setter for that mode.
void CriticalErrorBox::getConfig(int16_t* modeOut, int16_t* buttonAOut, int16_t* resultAOut,
                                 int16_t* buttonBOut, int16_t* resultBOut) const {
    *modeOut = mode;
    *buttonAOut = buttonA;
    *resultAOut = resultA;
    *buttonBOut = buttonB;
    *resultBOut = resultB;
}

int CriticalErrorBox::setNoBox(int result) {
    if (!validAction(result)) return 1;
    mode = noBox;
    resultA = int16_t(result);
    return 0;
}

// Button B and its result keep their old values; insertButtons and actionFor look at them only in
// the two-button mode.
int CriticalErrorBox::setOneButton(int button, int result) {
    if (!validButton(button) || !validAction(result)) return 1;
    mode = oneButton;
    buttonA = int16_t(button);
    resultA = int16_t(result);
    return 0;
}

int CriticalErrorBox::setTwoButtons(int newButtonA, int newResultA, int newButtonB,
                                    int newResultB) {
    // One button cannot stand in the row twice.
    if (!validButton(newButtonA) || !validAction(newResultA) || !validButton(newButtonB) ||
        !validAction(newResultB) || newButtonA == newButtonB)
        return 1;
    mode = twoButtons;
    buttonA = int16_t(newButtonA);
    resultA = int16_t(newResultA);
    buttonB = int16_t(newButtonB);
    resultB = int16_t(newResultB);
    return 0;
}
