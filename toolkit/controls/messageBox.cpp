/*
 * Builds a dialog from a text and a word of flags, runs it modally and returns the command that
 * ended it. The text is built first, because its height decides the dialog's size and the row of
 * the buttons. If the box cannot be built the answer is cmCancel, which a caller cannot tell from
 * the user's own choice. While a box runs, shown names it, so that other code can ask which dialog
 * it is and of what kind.
 */
#include "toolkit/controls/messageBox.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/FramedEditor.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"

#include <new>

namespace {

ShownMessageBox shown;

constexpr int editorLines = 9;
constexpr int editorLength = 300;
constexpr int editorThickness = 2;
constexpr int editorBlinkTicks = 9;
constexpr int16_t lineHeight = 16;
constexpr int16_t buttonWidth = 65;
constexpr int16_t buttonHeight = 32;
constexpr int rowWidth = 308;              // the client's width that the button row is spread over
constexpr uint16_t unusedButtonColor = 12; // the scheme entry a button does not read

struct ButtonKind {
    uint16_t bit;
    const char* label;
    uint16_t command;
};

// The order of this table is the order of the buttons from left to right, whatever the flags.
constexpr ButtonKind buttonKinds[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "~O~k", cmOK},
    {mfCancelButton, "~C~ancel", cmCancel},
};

const char* titleOf(uint16_t flags, const char* customTitle) {
    switch (flags & mfKindMask) {
    case mfWarning:
        return "Warning";
    case mfError:
        return "Error";
    case mfInformation:
        return "Information";
    case mfConfirmation:
        return "Confirmation";
    case mfCustomTitle:
        return customTitle ? customTitle : "";
    default:
        return "";
    }
}

// The status line's colour and scheme; the survey's own values while there is none.
struct BoxColors {
    uint16_t c = 11;
    uint16_t c0 = 15, c1 = 10, c2 = 5, c3 = 1;
};

BoxColors boxColors() {
    BoxColors colors;
    uint16_t scheme[HintLine::schemeSize];
    // The colours are replaced together or not at all, so the defaults never mix with a scheme
    // from the status line.
    if (statusLine && statusLine->schemeColors(scheme)) {
        colors.c = statusLine->color;
        colors.c0 = scheme[0];
        colors.c1 = scheme[1];
        colors.c2 = scheme[2];
        colors.c3 = scheme[3];
    }
    return colors;
}

// A highlighted phrase must stand out from the box: the buttons' hot-key colour, or the first
// of the others that differs from the background.
uint16_t highlightColor(const BoxColors& k) {
    // With the default colours the background is 11 and c3 is 1, so 1 is taken; c2 is tried only
    // when c3 equals the background.
    for (uint16_t candidate : {k.c3, k.c2, k.c0, k.c1})
        if (candidate != k.c) return candidate;
    return k.c2;
}

// The text in a frame, as high as its lines; null when it cannot be built or does not fit.
FramedEditor* buildText(const char* text, const BoxColors& k) {
    const uint16_t colors[FramedEditor::frameColorCount] = {k.c2, highlightColor(k), k.c2, 0, k.c0,
                                                            k.c1};
    auto* editor = new (std::nothrow)
        FramedEditor(Point{1, 1}, Point{300, 200}, k.c, colors, editorLines, editorLength,
                     editorThickness, messageHighlight, 0, editorBlinkTicks);
    if (!editor) return nullptr;
    if (!editor->valid(0) || !editor->setText(text)) {
        delete editor;
        return nullptr;
    }
    // lastLine counts from 0: three lines give 3 * 16 + 4 = 52, and from that a dialog 152 high
    // with its buttons at row 71.
    editor->size.y = int16_t((editor->lastLine + 1) * lineHeight + 4);
    editor->options |= ofCenterX;
    // The text must not take the focus, which belongs to the buttons; describeEditor also reads an
    // editor without this bit as plain text.
    editor->options &= uint16_t(~ofSelectable);
    return editor;
}

// The buttons of flags, spread evenly over the row below the text.
void addButtons(Dialog* dialog, uint16_t flags, int16_t rowY, const BoxColors& k) {
    const uint16_t scheme[Button::colorCount] = {
        k.c0, k.c1, k.c2, k.c3, k.c1, k.c1, unusedButtonColor};
    // One place for each entry of buttonKinds; a further kind needs a larger array.
    Button* built[4] = {};
    int count = 0;
    for (const ButtonKind& kind : buttonKinds) {
        if (!(flags & kind.bit)) continue;
        Button* button = new (std::nothrow) Button(Point{1, 1}, Point{buttonWidth, buttonHeight},
                                                   k.c, kind.label, kind.command, scheme, false, 0);
        if (button) built[count++] = button;
    }
    // The gap depends on how many buttons there are, so all are built before any is placed. Two
    // buttons give (308 - 130) / 3 = 59 and stand at x = 59 and 183.
    int gap = (rowWidth - buttonWidth * count) / (count + 1);
    int x = gap;
    for (int i = 0; i < count; ++i) {
        if (!built[i]->valid(0)) {
            delete built[i];
            // x is not advanced here, so the next button moves into the free place.
            continue;
        }
        dialog->insert(built[i]);
        built[i]->moveTo(x, rowY);
        x += buttonWidth + gap;
    }
}

} // namespace

uint16_t messageBox(const char* text, uint16_t flags, const char* customTitle) {
    if (!desktop) return cmCancel;
    BoxColors k = boxColors();
    FramedEditor* editor = buildText(text, k);
    if (!editor) return cmCancel;

    const uint16_t frameScheme[5] = {k.c0, k.c1, k.c2, k.c, k.c1};
    auto* dialog = new (std::nothrow) Dialog(Point{1, 1}, Point{320, int16_t(editor->size.y + 100)},
                                             k.c, titleOf(flags, customTitle), frameScheme);
    if (!dialog) {
        // The editor is not yet in the dialog, so it has to be deleted separately.
        delete editor;
        return cmCancel;
    }
    dialog->options |= ofCenterX | ofCenterY;
    dialog->insert(editor);
    addButtons(dialog, flags, int16_t(editor->size.y + 19), k);

    uint16_t result = cmCancel;
    if (dialog->valid(0)) {
        dialog->client->selectNext(true);
        // Another box can be opened while this one runs. Keeping the outer entry makes shown name
        // the outer box again once the inner one ends.
        const ShownMessageBox outer = shown;
        shown = ShownMessageBox{dialog, flags};
        result = uint16_t(desktop->execView(dialog));
        shown = outer;
    }
    destroyView(dialog);
    return result;
}

ShownMessageBox shownMessageBox() {
    return shown;
}
