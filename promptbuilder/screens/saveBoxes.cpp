/*
 * Runs the modal boxes through which a save asks its questions. The warnings and notices share one
 * routine, runWarning, which saves the screen under the box, draws it, takes input until an answer
 * is set and puts the screen back. The replace box has its own drawing and handlers, adds a
 * preview of the old prompt and saves nothing under itself. In both, the handlers given to
 * runBoxInput return true to keep the box open and false once an answer is chosen, which they
 * leave in a variable captured by reference.
 */
#include "promptbuilder/screens/saveBoxes.h"

#include "promptbuilder/model/promptModel.h"
#include "promptbuilder/screens/PreviewPane.h"
#include "promptbuilder/screens/describeScreen.h"
#include "promptbuilder/screens/dialogParts.h"
#include "promptbuilder/screens/screenLayout.h"
#include "promptbuilder/texts/saveTexts.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "promptkit/OpenBox.h"
#include "promptkit/PushButton.h"
#include "promptkit/describePromptkit.h"
#include "promptkit/screen.h"

#include <cstring>
#include <memory>

namespace {

constexpr int cx = screenCentreX;
constexpr int cy = screenCentreY;
constexpr uint16_t escCharacter = 27;
constexpr uint16_t enterCharacter = 13;

// The size is fixed at 75 by 25, and callers place buttons by it: Okay at cx - 38 ends at cx + 37,
// so it sits in the middle.
std::unique_ptr<PushButton> makeButton(int x, int y, const char* label) {
    const ButtonColours& c = standardButtonColours;
    return std::make_unique<PushButton>(x, y, x + 75, y + 25, label, c.face, c.light, c.dark,
                                        c.label, c.hotLetter);
}

// Leaves the drawing colour changed and the justification at -1, -1, whatever they were before; a
// caller that must keep its colour saves it first.
void centredText(int x, int y, const char* text, int colour) {
    gfxSetColor(colour);
    gfxSetTextJustify(0, 0);
    gfxMoveTo(x, y);
    gfxText(text, int(std::strlen(text)));
    gfxSetTextJustify(-1, -1);
}

void playWarningSound(int kind) {
    if (!soundOn) return;
    // Nine tones rise from 440 to 880 Hz and seven fall from 825 to 495, so the top is not
    // repeated and the closing 440 completes the fall.
    if (kind == 1) {
        for (int hz = 440; hz <= 880; hz += 55)
            host().playTone(hz, 20);
        for (int hz = 825; hz >= 495; hz -= 55)
            host().playTone(hz, 20);
        gfxSound(440, 1);
    } else {
        host().playTone(660, 15);
        host().playTone(880, 15);
    }
}

// The warning box's frame and lines.
void drawWarning(int x1, int y1, int x2, int y2, const char* const* lines, int count) {
    int colour = gfxGetColor();
    hidePointer();
    gfxSetColor(pcLightGrey);
    gfxFillRect(x1, x2, y1, y2);
    bevel(pcWhite, pcDarkGrey, 0, x1, y1, x2, y2, 2);
    bevel(pcWhite, pcDarkGrey, 1, x1 + 125, y1 + 10, x2 - 125, y1 + 35, 1);
    centredText(cx, y1 + 22, "Warning", pcRed);
    bevel(pcWhite, pcDarkGrey, 1, x1 + 5, y1 + 45, x2 - 5, y2 - 45, 1);
    for (int i = 0; i < count; ++i)
        centredText(cx, y1 + 57 + 18 * i, lines[i], pcBlack);
    showPointer();
    gfxSetColor(colour);
}

// A warning with one button (an answer of 1 on Enter) or with No and Yes; the answer 0 or 1.
int runWarning(const char* const* lines, int count, bool question, int sound) {
    int x1 = cx - 180, y1 = cy - 75, x2 = cx + 180;
    // A fourth line is centred at y1 + 111, below the short box's text panel, which ends at y1 +
    // 105. The extra 18 pixels, one line's spacing, move that edge to y1 + 123, which is enough
    // for four lines but not for a fifth at y1 + 129.
    int y2 = count > 3 ? cy + 93 : cy + 75;
    hidePointer();
    // Must come before drawWarning, with the pointer hidden so that its image is not saved with
    // the background. The restore at the end uses the same corners.
    saveUnder(x1, y1, x2, y2);
    showPointer();
    drawWarning(x1, y1, x2, y2, lines, count);
    // The button that answers 0: No in a question, otherwise Okay. Both buttons are declared
    // before the OpenBox, whose lambda refers to them, so they outlive it.
    std::unique_ptr<PushButton> first =
        question ? makeButton(cx - 110, y2 - 35, "~N~o") : makeButton(cx - 38, y2 - 35, "~O~kay");
    std::unique_ptr<PushButton> yes = question ? makeButton(cx + 35, y2 - 35, "~Y~es") : nullptr;
    first->draw(0);
    if (yes) yes->draw(0);
    // Enter answers Yes, or Okay when that is the only button.
    const OpenBox open([&] {
        // The lines are one paragraph, read as one text over the panel they are drawn in.
        ScreenNode box = boxNode("Warning", x1, y1, x2, y2);
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i ? " " : "") + trimmedScreenText(lines[i]);
        box.children.push_back(describeText(text, cornersRect(x1 + 5, y1 + 45, x2 - 5, y2 - 45)));
        box.children.push_back(boxButton(*first, !yes));
        if (yes) box.children.push_back(boxButton(*yes, true));
        return box;
    });
    playWarningSound(sound);
    // -1 means not answered yet; the handlers keep the box open while it is negative.
    int answer = -1;
    auto onKey = [&](uint16_t key) {
        // A key without a letter gives 0, which the tests below rule out before comparing it with
        // a hot letter.
        char letter = scanLetter(key);
        if ((key & 0xFF) == escCharacter || (letter && letter == char(first->hotLetter))) {
            first->press(1);
            answer = 0;
        } else if ((key & 0xFF) == enterCharacter ||
                   (yes && letter && letter == char(yes->hotLetter))) {
            (yes ? yes : first)->press(1);
            answer = 1;
        }
        return answer < 0;
    };
    auto onSelect = [&](int x, int y) {
        // When trackWithHint returns false the answer stays -1 and the box remains open.
        if (first->contains(x, y) && trackWithHint(first.get(), dontSaveHint)) answer = 0;
        if (yes && yes->contains(x, y) && trackWithHint(yes.get(), saveHint)) answer = 1;
        return answer < 0;
    };
    auto onCancel = [&] {
        first->press(1);
        answer = 0;
        return false;
    };
    runBoxInput(onKey, onSelect, onCancel);
    hidePointer();
    restoreUnder(x1, y1, x2, y2);
    showPointer();
    return answer;
}

} // namespace

bool askSaveWarning(int kind) {
    if (kind == 1) return runWarning(saveWarningLines, 3, true, 1) == 1;
    // The notice's answer is dropped, so only kind 1 can return false.
    runWarning(ansiSysNoticeLines, 4, false, 2);
    return true;
}

bool askLongLineBox(int length, int limit) {
    char text[4][longLineWidth + 1];
    longLineQuestion(length, limit, text);
    // These point into the local text buffers, which last until runWarning has returned.
    const char* const lines[4] = {text[0], text[1], text[2], text[3]};
    return runWarning(lines, 4, true, 2) == 1;
}

void showSaveNotice(SaveOutcome why, bool oldFileThere) {
    const char* const* lines = saveFailureLines(why, oldFileThere);
    int count = 0;
    // The bound is tested before the entry, so a list that fills all saveNoticeMaxLines places
    // needs no null at its end.
    while (count < saveNoticeMaxLines && lines[count])
        ++count;
    runWarning(lines, count, false, 2);
}

namespace {

// The longest old prompt the box's pane takes.
constexpr int oldPromptLimit = 500;

// The old prompt as DOS shows it: its first lines, as many as the pane has room for.
std::unique_ptr<PreviewPane> showOldPrompt(const char* oldPrompt) {
    // The & 7 keeps each table index within 0 to 7: a code four above firstBackground gives 4, and
    // one just below it wraps to 7.
    auto pane = std::make_unique<PreviewPane>(
        2, 275, 636, 479, ansiToScreenColour[(backgroundColour - firstBackground) & 7], pcWhite,
        pcDarkGrey, ansiToScreenColour[(foregroundColour - firstForeground) & 7], pcRed, pcBlack, 8,
        PreviewPane::linesFor(oldPromptLimit), oldPromptLimit, highlightMarker, 1);
    // A pane that could not be set up is still returned, undrawn, so the caller checks isValid
    // before describing it.
    if (!pane->isValid() || !pane->setText("")) return pane;
    pane->draw();
    pane->feed(oldPrompt);
    return pane;
}

const char* const replaceQuestion = "Replace this Prompt?";

void drawReplaceQuestion() {
    int colour = gfxGetColor();
    hidePointer();
    gfxSetColor(pcLightGrey);
    gfxFillRect(cx - 200, cx + 200, cy - 30, cy + 30);
    bevel(pcWhite, pcDarkGrey, 0, cx - 200, cy - 30, cx + 200, cy + 30, 2);
    centredText(cx, cy - 9, replaceQuestion, pcRed);
    gfxSetColor(colour);
    showPointer();
}

// The question's line: the panel inside its bevel, down to the row above the buttons.
void redrawQuestionLine(const char* text, int textColour) {
    int colour = gfxGetColor();
    hidePointer();
    gfxSetColor(pcLightGrey);
    gfxFillRect(cx - 198, cx + 198, cy - 28, cy - 3);
    centredText(cx, cy - 9, text, textColour);
    gfxSetColor(colour);
    showPointer();
}

// The old prompt's pane lies over the hint bar, so a held button's hint takes the question's
// line in the box instead, in the hint bar's text colour, until the button is let go.
bool trackWithBoxHint(PushButton& button, const char* hint) {
    redrawQuestionLine(hint, pcBlue);
    // The result is held back until the question is on its line again, since the box stays open
    // when it is false.
    const bool released = button.press(0);
    redrawQuestionLine(replaceQuestion, pcRed);
    return released;
}

} // namespace

ReplaceAnswer askReplaceBox(const char* oldPrompt) {
    std::unique_ptr<PreviewPane> pane = showOldPrompt(oldPrompt);
    drawReplaceQuestion();
    // Left to right: All, Cancel, Yes, No.
    const ReplaceAnswer answers[4] = {ReplaceAnswer::all, ReplaceAnswer::cancel, ReplaceAnswer::yes,
                                      ReplaceAnswer::no};
    // In the same order as answers and replaceHints, because one index serves all three. The
    // buttons start 95 apart, leaving gaps of 20, and span cx - 180 to cx + 180.
    std::unique_ptr<PushButton> buttons[4] = {
        makeButton(cx - 180, cy - 2, "~A~ll"), makeButton(cx - 85, cy - 2, "~C~ancel"),
        makeButton(cx + 10, cy - 2, "~Y~es"), makeButton(cx + 105, cy - 2, "~N~o")};
    hidePointer();
    for (const auto& button : buttons)
        button->draw(0);
    showPointer();
    // Enter answers Yes.
    const OpenBox open([&] {
        ScreenNode box = boxNode(replaceQuestion, cx - 200, cy - 30, cx + 200, cy + 30);
        if (pane && pane->isValid()) {
            ScreenNode old = describePane(*pane, "PROMPT in AUTOEXEC.BAT", previewLines(*pane), -1);
            old.states |= stReadOnly;
            old.action = NodeAction::none;
            box.children.push_back(std::move(old));
        }
        for (int i = 0; i < 4; ++i)
            box.children.push_back(boxButton(*buttons[i], answers[i] == ReplaceAnswer::yes));
        return box;
    });
    ReplaceAnswer answer = ReplaceAnswer::no;
    auto onKey = [&](uint16_t key) {
        char letter = scanLetter(key);
        int chosen = -1;
        // Esc picks index 3, No, and not Cancel, which by keyboard is reached only through its
        // letter. Enter picks index 2, Yes; other keys are matched by letter, and one that fits no
        // button leaves the box open.
        if ((key & 0xFF) == escCharacter) chosen = 3;
        if ((key & 0xFF) == enterCharacter) chosen = 2;
        if (chosen < 0) chosen = buttonOfLetter(letter, buttons);
        if (chosen < 0) return true;
        buttons[chosen]->press(1);
        answer = answers[chosen];
        return false;
    };
    auto onSelect = [&](int x, int y) {
        for (int i = 0; i < 4; ++i)
            if (buttons[i]->contains(x, y) && trackWithBoxHint(*buttons[i], replaceHints[i])) {
                answer = answers[i];
                return false;
            }
        return true;
    };
    auto onCancel = [&] {
        // The other mouse button declines this one prompt and sets no flag.
        buttons[1]->press(1);
        answer = ReplaceAnswer::no;
        return false;
    };
    runBoxInput(onKey, onSelect, onCancel);
    return answer;
}
