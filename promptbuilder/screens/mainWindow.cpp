// The main window's objects, its polling loop and the commands the loop runs.

#include "promptbuilder/screens/mainWindow.h"
#include "promptbuilder/screens/confirmBox.h"
#include "promptbuilder/screens/screenLayout.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "promptbuilder/model/promptModel.h"
#include "promptbuilder/screens/InputPane.h"
#include "promptbuilder/screens/PreviewPane.h"
#include "promptbuilder/screens/dialogParts.h"
#include "promptbuilder/screens/paneFill.h"
#include "promptbuilder/screens/programState.h"
#include "promptbuilder/screens/saveToAutoexec.h"
#include "promptkit/ColourSwatch.h"
#include "promptkit/EditPane.h"
#include "promptkit/HintBar.h"
#include "promptkit/PushButton.h"
#include "promptkit/screen.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

const char* const titleLine = "Kivoran 1.00  -  build your DOS prompt with buttons and colors";
const char* const colourNames[8] = {"Black ", "Red ",     "Green ", "Yellow ",
                                    "Blue ",  "Magenta ", "Cyan ",  "Light Gray "};
const char* const promptCutNotice =
    "The PROMPT is longer than Kivoran holds: saving keeps only the part shown";

namespace {

const char* const codeLabels[codeButtonCount] = {
    "~T~ime", "~D~ate", "~P~ath", "DOS ~V~er", "D~r~ive", "~N~ew Line", "~E~scape", "~B~ackspace",
};
const char* const codeHints[codeButtonCount] = {
    "Display current time in prompt",
    "Display today's date in prompt",
    "Display current drive and path in prompt",
    "Display DOS version number in prompt",
    "Display current drive letter in prompt",
    "Advance prompt string to next line",
    "Insert ESCAPE character in prompt (for ANSI.SYS)",
    "Backspace over previous letter in prompt display",
};
const char* const commandLabels[commandButtonCount] = {"E~x~it", "~A~bout", "~H~elp", "~S~ave"};
const char* const commandHints[commandButtonCount] = {
    "Exit Kivoran",
    "Show program information",
    "Access online help",
    "Save this prompt",
};
void (*const commandTable[commandButtonCount])() = {exitCommand, aboutCommand, helpCommand,
                                                    saveCommand};
const char* const foregroundHint = "Advance foreground color";
const char* const backgroundHint = "Advance background color";

const uint16_t hintBarColours[5] = {11, 10, 15, 4, 1};

// Every button of the window, in the order they are created and drawn.
template <typename F> void forEachButton(F f) {
    for (PushButton* b : commandButtons)
        f(b);
    f(foregroundButton);
    f(backgroundButton);
    for (PushButton* b : codeButtons)
        f(b);
    for (ColourSwatch* s : swatches)
        f(s);
}

// The swatches hold the eight foreground colours, then the eight background colours.
int foregroundSwatch(int colour) {
    return colour - firstForeground;
}
int backgroundSwatch(int colour) {
    return ansiColourCount + colour - firstBackground;
}
// The colour after colour among the eight of its kind, which begin at first.
int nextColour(int colour, int first) {
    return first + (colour - first + 1) % ansiColourCount;
}

// An edit pane's constructor arguments by name, in the order EditPane takes them; every pane
// of the window marks its codes with highlightMarker and shows its text.
struct PaneSpec {
    int x1, y1, x2, y2;
    int paneColour, lightColour, darkColour, textColour, highlightColour, cursorColour;
    int fontHeight, maxLines, maxLength;
};
template <class Pane> Pane* newPane(const PaneSpec& s) {
    return new (std::nothrow) Pane(s.x1, s.y1, s.x2, s.y2, s.paneColour, s.lightColour,
                                   s.darkColour, s.textColour, s.highlightColour, s.cursorColour,
                                   s.fontHeight, s.maxLines, s.maxLength, highlightMarker, 1);
}

// Both panes hold at most 120 bytes of prompt; the input pane shows its codes as highlighted
// letters in the 14-line font, the preview shows the prompt in its own colours in the 8-line one.
constexpr int paneTextLimit = 120;
constexpr PaneSpec inputPaneSpec{.x1 = 100,
                                 .y1 = 225,
                                 .x2 = 527,
                                 .y2 = 375,
                                 .paneColour = pcLightGrey,
                                 .lightColour = pcWhite,
                                 .darkColour = pcDarkGrey,
                                 .textColour = pcBlack,
                                 .highlightColour = pcRed,
                                 .cursorColour = pcLightGrey,
                                 .fontHeight = 14,
                                 .maxLines = 10,
                                 .maxLength = paneTextLimit};

template <typename T> bool made(T* object) {
    return object != nullptr && object->isValid();
}

bool createButtons() {
    bool ok = true;
    auto button = [&ok](int x1, int y1, int x2, int y2, const char* label) {
        PushButton* b = newStandardButton(x1, y1, x2, y2, label);
        ok = ok && made(b);
        return b;
    };
    foregroundButton = button(540, 211, 635, 236, "~F~oreground");
    backgroundButton = button(540, 327, 635, 352, "Back~g~round");
    for (int i = 0; i < swatchCount; ++i) {
        const int x = i % 2 == 0 ? 545 : 590;
        const int y = (i < 8 ? 241 : 357) + 20 * ((i % 8) / 2);
        auto* s = new (std::nothrow)
            ColourSwatch(x, y, x + 39, y + 15, "", 11, 15, 10, ansiToScreenColour[i % 8], 0);
        ok = ok && made(s);
        swatches[i] = s;
    }
    if (ColourSwatch* s = swatches[foregroundSwatch(foregroundColour)]) s->down = 1;
    if (ColourSwatch* s = swatches[backgroundSwatch(backgroundColour)]) s->down = 1;
    for (int i = 0; i < codeButtonCount; ++i)
        codeButtons[i] = button(2, 208 + 29 * i, 87, 208 + 29 * i + 24, codeLabels[i]);
    for (int i = 0; i < commandButtonCount; ++i)
        commandButtons[i] = button(109 + 109 * i, 400, 109 + 109 * i + 74, 424, commandLabels[i]);
    return ok;
}

void markModified() {
    if (!modified && commandButtons[saveButton]) {
        commandButtons[saveButton]->enable();
        commandButtons[saveButton]->draw(0);
    }
    modified = true;
}

void syncPreviewCursor() {
    previewPane->moveCursorTo(inputPane->getCursorOffset());
}

// Gives the preview the key the input pane has just taken. A change the input pane refused (it
// beeped) is not offered: the preview would only beep a second time, or make a change that the
// text to be saved does not have.
void mirrorInPreview(uint16_t key) {
    if (!inputPane->refusedLastKey()) previewPane->handleKey(key);
    syncPreviewCursor();
}

void nextForeground() {
    selectColour(foregroundSwatch(nextColour(foregroundColour, firstForeground)));
}
void nextBackground() {
    selectColour(backgroundSwatch(nextColour(backgroundColour, firstBackground)));
}

void runCommand(int i) {
    inputPane->hideCursor();
    commandTable[i]();
    // The user has just answered whether to leave: a click on the window's close button while
    // those boxes were up asked the same thing, so it must not ask again once they are gone.
    if (i == exitButton) Host::get().takeQuitRequest();
}

// A key the input pane refused, as the letter of a button.
void dispatchLetter(char letter) {
    if (letter == 0) return;
    if (letter == char(foregroundButton->hotLetter)) return nextForeground();
    if (letter == char(backgroundButton->hotLetter)) return nextBackground();
    // Disabled buttons answer too: Save's letter reaches the Save command while the button is
    // greyed, and the command then has nothing to write.
    if (const int i = buttonOfLetter(letter, codeButtons, true); i >= 0) {
        codeButtons[i]->press(1);
        return insertCode(pcTime + i);
    }
    if (const int i = buttonOfLetter(letter, commandButtons, true); i >= 0) {
        commandButtons[i]->press(1);
        return runCommand(i);
    }
}

void dispatchKey(uint16_t key) {
    if (key == kbCtrlY) return;
    int command = key == kbEsc  ? exitButton
                  : key == kbF1 ? helpButton
                  : key == kbF9 ? aboutButton
                                : -1;
    if (command >= 0) {
        commandButtons[command]->press(1);
        return runCommand(command);
    }
    if (inputPane->handleKey(key)) {
        // The preview keeps each new-line code as the line break it shows.
        const bool newLine = (key & 0xFF) == pcNewLine;
        mirrorInPreview(newLine ? uint16_t(13) : key);
        return markModified();
    }
    dispatchLetter(scanLetter(key));
}

void swatchHint(int i, char* out, size_t size) {
    std::snprintf(out, size, "%s%s", colourNames[i % 8], i < 8 ? "foreground" : "background");
}

void dispatchClick(int x, int y) {
    if (x > inputPane->x1 && x < inputPane->x2 && y > inputPane->y1 && y < inputPane->y2) {
        inputPane->clickAt(x, y);
        return syncPreviewCursor();
    }
    for (int i = 0; i < commandButtonCount; ++i)
        if (commandButtons[i]->contains(x, y)) {
            if (commandButtons[i]->disabled) return;
            if (trackWithHint(commandButtons[i], commandHints[i])) runCommand(i);
            return;
        }
    if (foregroundButton->contains(x, y)) {
        if (trackWithHint(foregroundButton, foregroundHint)) nextForeground();
        return;
    }
    if (backgroundButton->contains(x, y)) {
        if (trackWithHint(backgroundButton, backgroundHint)) nextBackground();
        return;
    }
    for (int i = 0; i < swatchCount; ++i)
        if (swatches[i]->contains(x, y)) {
            char hint[32];
            swatchHint(i, hint, sizeof hint);
            if (trackWithHint(swatches[i], hint)) selectColour(i);
            return;
        }
    for (int i = 0; i < codeButtonCount; ++i)
        if (codeButtons[i]->contains(x, y)) {
            if (trackWithHint(codeButtons[i], codeHints[i])) insertCode(pcTime + i);
            return;
        }
}

} // namespace

bool createMainWindow(const char* prompt, bool* promptCut) {
    bool ok = true;
    hintBar = new (std::nothrow) HintBar(3, 440, 636, 470, hintBarColours);
    if (hintBar) hintBar->setText(titleLine);
    ok = ok && hintBar != nullptr;

    const std::string inputKeys = paneKeys(prompt, false);
    size_t inputTook = 0;
    inputPane = newPane<InputPane>(inputPaneSpec);
    if (made(inputPane))
        inputTook = fillPane(*inputPane, inputKeys);
    else
        ok = false;
    if (promptCut) *promptCut = inputTook < inputKeys.size();
    const PaneSpec previewSpec{.x1 = 2,
                               .y1 = 2,
                               .x2 = 636,
                               .y2 = 204,
                               .paneColour = ansiToScreenColour[backgroundColour - firstBackground],
                               .lightColour = pcWhite,
                               .darkColour = pcDarkGrey,
                               .textColour = ansiToScreenColour[foregroundColour - firstForeground],
                               .highlightColour = pcRed,
                               .cursorColour = pcBlack,
                               .fontHeight = 8,
                               .maxLines = PreviewPane::linesFor(paneTextLimit),
                               .maxLength = paneTextLimit};
    previewPane = newPane<PreviewPane>(previewSpec);
    if (made(previewPane)) {
        // What the input pane took, all of it: the preview holds every line of the text and
        // shows the first ones, so that the two panes edit the same text at the same offsets.
        fillPane(*previewPane, paneKeys(prompt, true).substr(0, inputTook));
    } else
        ok = false;

    ok = createButtons() && ok;
    forEachButton([](PushButton* b) {
        if (b) b->draw(0);
    });
    if (PushButton* save = commandButtons[saveButton]) {
        save->disable();
        save->draw(0);
    }
    return ok;
}

void tellPromptCut() {
    if (hintBar) hintBar->setText(promptCutNotice);
    beep();
}

void destroyMainWindow() {
    auto drop = [](auto*& object) {
        delete object;
        object = nullptr;
    };
    for (PushButton*& b : commandButtons)
        drop(b);
    for (PushButton*& b : codeButtons)
        drop(b);
    drop(foregroundButton);
    drop(backgroundButton);
    for (ColourSwatch*& s : swatches)
        drop(s);
    drop(previewPane);
    drop(inputPane);
    drop(hintBar);
}

void runMainWindow() {
    flushInput();
    Host& host = Host::get();
    while (!quitRequested) {
        inputPane->blink();
        uint16_t key = 0;
        int x = 0, y = 0;
        if (pollKey(&key)) {
            dispatchKey(key);
        } else if (!noMouse && pollPresses(selectButton, &x, &y) > 0) {
            dispatchClick(x, y);
        } else if (host.takeQuitRequest()) {
            // The window's close button: the Exit command, with its questions.
            runCommand(exitButton);
        } else {
            // The cursor toggles on the first tick past nextBlink.
            waitForInput(inputPane->nextBlink + 1);
        }
    }
}

void selectColour(int i) {
    const bool foreground = i < 8;
    const int current =
        foreground ? foregroundSwatch(foregroundColour) : backgroundSwatch(backgroundColour);
    if (current == i) return;
    swatches[current]->down = 0;
    swatches[current]->draw(0);
    if (foreground) {
        foregroundColour = firstForeground + i;
        previewPane->setTextColour(ansiToScreenColour[i]);
    } else {
        backgroundColour = firstBackground + i - ansiColourCount;
        previewPane->setPaneColour(ansiToScreenColour[i - ansiColourCount]);
    }
    swatches[i]->down = 1;
    swatches[i]->draw(0);
    previewPane->draw();
    markModified();
}

void insertCode(int code) {
    inputPane->handleKey(uint16_t(code));
    mirrorInPreview(uint16_t(code == pcNewLine ? 13 : code));
    markModified();
}

void saveCommand() {
    if (modified) {
        disableAllButtons();
        saveToAutoexec();
        restoreMainWindow();
    }
    if (!modified) {
        commandButtons[saveButton]->disable();
        commandButtons[saveButton]->draw(0);
    }
}

void exitCommand() {
    if (modified) {
        if (confirmBox("Abandon Changes")) {
            quitRequested = true;
            return;
        }
        saveCommand();
        quitRequested = !modified;
        return;
    }
    quitRequested = confirmBox("Exit Program?");
}

void disableAllButtons() {
    forEachButton([](PushButton* b) {
        b->disable();
        b->draw(0);
    });
}

void restoreMainWindow() {
    hidePointer();
    const int colour = gfxGetColor();
    gfxSetColor(11);
    gfxFillRect(dialogX1, dialogX2, dialogY1, dialogY2);
    gfxSetColor(colour);
    showPointer();
    previewPane->draw();
    inputPane->draw();
    forEachButton([](PushButton* b) { b->enable(); });
    if (!modified) commandButtons[saveButton]->disable();
    forEachButton([](PushButton* b) { b->draw(0); });
    hintBar->setText(titleLine);
}
