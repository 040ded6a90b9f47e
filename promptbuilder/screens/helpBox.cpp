/*
 * Shows a scrolled text in a modal box and returns when the user leaves it. showHelp disables the
 * window's buttons, draws the frame, makes the parts and hands over to HelpBox::run, whose
 * handlers return false to close the box. Afterwards the parts are freed and restoreMainWindow
 * repaints the area and enables the buttons again, whether or not the box could be made.
 */
#include "promptbuilder/screens/helpBox.h"

#include "gfx/gfx.h"
#include "promptbuilder/screens/describeScreen.h"
#include "promptbuilder/screens/dialogParts.h"
#include "promptbuilder/screens/mainWindow.h"
#include "promptbuilder/screens/printDocument.h"
#include "promptbuilder/screens/programState.h"
#include "promptbuilder/screens/screenLayout.h"
#include "promptbuilder/texts/helpText.h"
#include "promptkit/HintBar.h"
#include "promptkit/OpenBox.h"
#include "promptkit/PaneScrollBar.h"
#include "promptkit/PushButton.h"
#include "promptkit/TextPane.h"
#include "promptkit/describePromptkit.h"
#include "promptkit/screen.h"

#include <memory>
#include <new>

namespace {

// The values index both helpHints and HelpBox::buttons, so the order must match in all three.
enum HelpButton { printButton, returnButton, helpButtonCount };
const char* const helpHints[helpButtonCount] = {"Print currently displayed text",
                                                "Return to previous screen"};

void drawHelpFrame(const char* title) {
    hidePointer();
    gfxSetColor(11);
    // The gfx calls take both x values first, then both y values; bevel takes corner by corner.
    gfxFillRect(dialogX1, dialogX2, dialogY1, dialogY2);
    gfxSetColor(0);
    gfxBox(dialogX1, dialogX2, dialogY1, dialogY2);
    bevel(15, 10, 0, dialogX1 + 1, dialogY1 + 1, dialogX2 - 1, dialogY2 - 1, 3);
    bevel(15, 10, 1, 80, 81, 559, 101, 2);
    showPointer();
    // Centred on y 91, the middle of the title panel's 81 to 101.
    drawCentredText(title, screenCentreX, 91, 16, 1, 0);
}

// Owns its buttons, bar and pane, but borrows text and title, which must outlive it. The pane is
// declared after the bar it points to, so it is also destroyed first.
struct HelpBox {
    const char* const* text;
    const char* title;
    std::unique_ptr<PushButton> buttons[helpButtonCount];
    std::unique_ptr<PaneScrollBar> bar;
    std::unique_ptr<TextPane> pane;

    // The handlers and describe use the parts without null checks, so run must not be called
    // unless this holds.
    bool made() const {
        return buttons[0] && buttons[0]->isValid() && buttons[1] && buttons[1]->isValid() && bar &&
               pane;
    }

    // False when the box closes.
    bool act(int which) {
        if (which == returnButton) return false;
        printDocument(text, title);
        return true;
    }

    bool handleKey(uint16_t key) {
        // Scrolling keys go first: the bar takes the key, then the pane is redrawn to follow. A
        // key that matches nothing leaves the box open.
        if (bar->handleScrollKey(key)) {
            pane->scrollDraw();
            return true;
        }
        if (key == kbEsc) return false;
        const int i = buttonOfLetter(keyLetter(key), buttons);
        if (i < 0) return true;
        buttons[i]->press(1);
        return act(i);
    }

    bool handleClick(int x, int y) {
        if (bar->contains(x, y)) {
            bar->clickAt(x, y);
            return true;
        }
        // Letting go of the button outside it does nothing and keeps the box open.
        for (int i = 0; i < helpButtonCount; ++i)
            if (!buttons[i]->disabled && buttons[i]->contains(x, y))
                return trackWithHint(buttons[i].get(), helpHints[i]) ? act(i) : true;
        return true;
    }

    // The text has the focus: the scrolling keys scroll it, the letters press the buttons.
    ScreenNode describe() const {
        ScreenNode box = boxNode(title, dialogX1, dialogY1, dialogX2, dialogY2);
        ScreenNode document = describeTextPane(*pane);
        document.name = title;
        document.states |= stFocused;
        box.children.push_back(std::move(document));
        box.children.push_back(describeScrollBar(*bar));
        for (const auto& button : buttons)
            box.children.push_back(boxButton(*button));
        return box;
    }

    void run() {
        hintBar->setText(title);
        // Lists the box for describeScreen while this local lives. Its callback uses the parts, so
        // it has to end before showHelp frees them.
        const OpenBox open([this] { return describe(); });
        runBoxInput([this](uint16_t key) { return handleKey(key); },
                    [this](int x, int y) { return handleClick(x, y); }, [] { return false; });
    }
};

} // namespace

void showHelp(const char* const* text, const char* title) {
    disableAllButtons();
    drawHelpFrame(title);
    HelpBox box{text, title, {}, {}, {}};
    box.buttons[printButton].reset(newStandardButton(189, 380, 263, 404, "~P~rint"));
    box.buttons[returnButton].reset(newStandardButton(373, 380, 447, 404, "~R~eturn"));
    box.bar.reset(new (std::nothrow) PaneScrollBar(545, 118, 558, 371, textScrollBarColours));
    // The pane is given the bar's pointer, so without a bar it is not tried and made() fails.
    if (box.bar)
        box.pane.reset(new (std::nothrow) TextPane(80, 118, 544, 372, scrolledTextColours, text,
                                                   nullptr, box.bar.get(), 3, 0));
    if (box.made()) {
        // Bar and pane refer to each other; this closes the link before either is drawn.
        box.bar->pane = box.pane.get();
        for (auto& button : box.buttons)
            button->draw(0);
        box.pane->draw();
        box.bar->draw();
        box.run();
    }
    // Pane before bar, since the pane still points to it.
    box.pane.reset();
    box.bar.reset();
    for (auto& button : box.buttons)
        button.reset();
    restoreMainWindow();
}

void helpCommand() {
    showHelp(helpText, helpTitle);
}
