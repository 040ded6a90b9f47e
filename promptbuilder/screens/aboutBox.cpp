/*
 * Runs the about box: a program page with logos and credits, and two text pages that can be
 * printed. showAbout makes the buttons, draws the program page and calls AboutBox::run, whose key
 * and click handlers return false to close the box and pass a chosen button to act. act closes,
 * prints, or calls changePage, which keeps page, the disabled buttons and the screen in step. The
 * text pane and its scroll bar are made for the first text page and reused until the box closes;
 * showAbout then frees them, restores the main window and puts the drawing colour back.
 */
#include "promptbuilder/screens/aboutBox.h"

#include "gfx/gfx.h"
#include "promptbuilder/screens/describeScreen.h"
#include "promptbuilder/screens/dialogParts.h"
#include "promptbuilder/screens/mainWindow.h"
#include "promptbuilder/screens/pictures.h"
#include "promptbuilder/screens/printDocument.h"
#include "promptbuilder/screens/programState.h"
#include "promptbuilder/screens/screenLayout.h"
#include "promptbuilder/texts/aboutTexts.h"
#include "promptbuilder/texts/exitMessages.h"
#include "promptkit/HintBar.h"
#include "promptkit/OpenBox.h"
#include "promptkit/PaneScrollBar.h"
#include "promptkit/PushButton.h"
#include "promptkit/TextPane.h"
#include "promptkit/describePromptkit.h"
#include "promptkit/screen.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Buttons left to right; a page has the number of the button that shows it.
enum AboutButton {
    aboutPage = 0,
    makerPage = 1,
    printButton = 2,
    warrantyPage = 3,
    continueButton = 4
};
// The labels, the hints and AboutBox::buttons are all indexed by AboutButton, so a button added or
// moved must change in each of them.
constexpr int aboutButtonCount = 5;
const char* const aboutLabels[aboutButtonCount] = {"~A~bout", "~T~arnwell", "~P~rint", "~W~arranty",
                                                   "~C~ontinue"};
const char* const aboutHints[aboutButtonCount] = {
    "Display program information",
    "Display information on Tarnwell",
    "Print currently displayed text",
    "Display warranty and disclaimer",
    "Return to program",
};

constexpr int textColumn = 417;
constexpr int revealX1 = 110, revealY1 = 201, revealX2 = 212, revealY2 = 303;

const char* pageTitle(int page) {
    return page == makerPage      ? makerPageTitle
           : page == warrantyPage ? warrantyPageTitle
                                  : programPageTitle;
}
// Meant for the two text pages: every page but makerPage gives the warranty text, the program page
// too, which is why Print is disabled while that page shows.
const char* const* pageText(int page) {
    return page == makerPage ? makerText : warrantyText;
}

void drawLogo(const uint8_t* runs, int count, int width, int height, int x1, int y1, int x2,
              int y2) {
    bevel(15, 10, 1, x1, y1, x2, y2, 2);
    // Drawing starts at the logo's bottom-left pixel, two pixels inside the frame: with y1 = 99
    // and a height of 60 that is row 160.
    gfxMoveTo(x1 + 2, y1 + 2 + height - 1);
    gfxDisplayRuns(runs, count, width);
    (void)x2;
    (void)y2;
}

// The program page's texts as drawProgramPage places them: text, centre, top row, font height.
struct PageText {
    const char* text;
    int x, y, height;
};

// Used by describe only. drawProgramPage places the same texts with numbers of its own, so a text
// changed or moved there must be changed here too, or the description stops matching the screen.
std::vector<PageText> programPageTexts() {
    const ProgramPageLines& lines = programPageLines;
    return {{"presenting", textColumn, 103, 14},
            {programName, textColumn, 126, 16},
            {"Version 1.00", textColumn, 148, 8},
            {"From", textColumn, 203, 14},
            {lines.maker, textColumn, 221, 16},
            {lines.productLine, textColumn, screenCentreY, 16},
            {lines.authorCredit, textColumn, 271, 14},
            {lines.logoCredit, textColumn, 291, 14},
            {lines.notice1, screenCentreX, 330, 8},
            {lines.notice2, screenCentreX, 350, 8}};
}

void drawProgramPage() {
    hidePointer();
    gfxSetColor(11);
    // The fill wipes the dialog that the buttons stand on, so both callers draw the buttons after
    // this function.
    gfxFillRect(dialogX1, dialogX2, dialogY1, dialogY2);
    bevel(15, 10, 0, dialogX1, dialogY1, dialogX2, dialogY2, 2);
    drawLogo(titleLogo, titleLogoRunCount, titleLogoWidth, titleLogoHeight, 66, 99, 269, 162);
    drawLogo(makerLogo, makerLogoRunCount, makerLogoWidth, makerLogoHeight, 110, 201, 213, 304);
    bevel(15, 10, 0, 265, 195, 271, 307, 1);
    showPointer();
    const ProgramPageLines& lines = programPageLines;
    drawCentredText("presenting", textColumn, 103, 14, 10, 1);
    drawCentredText(programName, textColumn, 126, 16, 0, 1);
    drawCentredText("Version 1.00", textColumn, 148, 8, 1, 1);
    drawCentredText("From", textColumn, 203, 14, 10, 1);
    drawCentredText(lines.maker, textColumn, 221, 16, 0, 1);
    drawCentredText(lines.productLine, textColumn, screenCentreY, 16, 0, 1);
    drawCentredText(lines.authorCredit, textColumn, 271, 14, 1, 1);
    drawCentredText(lines.logoCredit, textColumn, 291, 14, 1, 1);
    drawCentredText(lines.notice1, screenCentreX, 330, 8, 0, 1);
    drawCentredText(lines.notice2, screenCentreX, 350, 8, 0, 1);
}

// Shows the revision while the select button stays down after a press on the maker's logo.
void revealRevision() {
    drawCentredText("(Rev 7)", textColumn, 164, 8, 1, 0);
    int x = 0, y = 0;
    // Each round gives waitForInput a limit one tick ahead, so the loop looks for the release
    // again and again without spinning.
    while (pointerState(&x, &y) & selectButton)
        waitForInput(clockTicks() + 1);
    hidePointer();
    gfxSetColor(11);
    // The text is 7 characters of 8 pixels, 28 to each side of the centre column, so clearing 40
    // to each side covers its width.
    gfxFillRect(textColumn - 40, textColumn + 40, 159, 168);
    showPointer();
}

// The state of one opening of the box. bar is declared before pane so that pane, which holds a
// pointer to bar, is destroyed first.
struct AboutBox {
    std::unique_ptr<PushButton> buttons[aboutButtonCount];
    std::unique_ptr<PaneScrollBar> bar;
    std::unique_ptr<TextPane> pane;
    // The page on show. Its button is the disabled one; Print is disabled as well while this is
    // aboutPage.
    int page = aboutPage;

    // Asked once, before anything is drawn; the other methods then use the buttons without testing
    // them for null.
    bool made() const {
        for (const auto& b : buttons)
            if (!b || !b->isValid()) return false;
        return true;
    }

    void drawButtons() {
        for (auto& b : buttons)
            b->draw(0);
    }

    // Makes the bar and the pane on the first call and only swaps the lines on later ones. If
    // either cannot be allocated both stay null, and the next text page tries again.
    void showText(int newPage) {
        if (!pane) {
            bar.reset(new (std::nothrow) PaneScrollBar(560, 99, 573, 307, textScrollBarColours));
            if (bar)
                pane.reset(new (std::nothrow)
                               TextPane(66, 99, 559, 307, scrolledTextColours, pageText(newPage),
                                        nullptr, bar.get(), 3, 0));
            if (!pane) {
                // Without its pane the bar has nothing to scroll: the page stays without text.
                bar.reset();
                return;
            }
            // The two point at each other: the pane got the bar in its constructor, and the bar
            // gets the pane here, before either is drawn.
            bar->pane = pane.get();
        } else {
            pane->setLines(pageText(newPage));
        }
        pane->draw();
        bar->draw();
    }

    // Enabling the old button before disabling the new one matters when both are the same: the
    // button of the page on show still ends up disabled.
    void changePage(int newPage) {
        buttons[page]->enable();
        buttons[newPage]->disable();
        buttons[page]->draw(0);
        buttons[newPage]->draw(0);
        page = newPage;
        if (newPage == aboutPage) {
            buttons[printButton]->disable();
            drawProgramPage();
            drawButtons();
        } else {
            buttons[printButton]->enable();
            buttons[printButton]->draw(0);
            // Pane and bar take rows 99 to 307, over the logos and credits; the button row from
            // 369 down is untouched, so only the changed buttons were redrawn.
            showText(newPage);
        }
    }

    // False when the box closes.
    bool act(int which) {
        switch (which) {
        case continueButton:
            return false;
        case printButton:
            printDocument(pageText(page), pageTitle(page));
            return true;
        default:
            // The remaining button numbers, 0, 1 and 3, are page numbers as well, so the button is
            // passed on as the page.
            changePage(which);
            return true;
        }
    }

    bool handleKey(uint16_t key) {
        if (key == kbEsc || key == kbEnter || key == kbSpace) return false;
        // pane is null when its allocation failed, and bar is then null too, so testing pane
        // guards both.
        if (page != aboutPage && pane && bar->handleScrollKey(key)) {
            pane->scrollDraw();
            return true;
        }
        const int i = buttonOfLetter(keyLetter(key), buttons);
        if (i < 0) return true;
        // A key shows the press and always acts, while a click acts only if trackWithHint returns
        // true.
        buttons[i]->press(1);
        return act(i);
    }

    bool handleClick(int x, int y) {
        if (page != aboutPage && pane && bar->contains(x, y)) {
            bar->clickAt(x, y);
            return true;
        }
        for (int i = 0; i < aboutButtonCount; ++i) {
            if (buttons[i]->disabled || !buttons[i]->contains(x, y)) continue;
            if (!trackWithHint(buttons[i].get(), aboutHints[i])) return true;
            // act may change page, so the old value is kept to tell whether the hint bar needs the
            // new page's title.
            const int before = page;
            const bool open = act(i);
            if (page != before) hintBar->setText(pageTitle(page));
            return open;
        }
        if (page == aboutPage && x >= revealX1 && x <= revealX2 && y >= revealY1 && y <= revealY2)
            revealRevision();
        return true;
    }

    // On the program page Continue (Enter) has the focus, on a text page the text.
    ScreenNode describe() const {
        ScreenNode box = boxNode(pageTitle(page), dialogX1, dialogY1, dialogX2, dialogY2);
        if (page == aboutPage) {
            for (const PageText& t : programPageTexts()) {
                // Characters count as 8 pixels wide, 4 to each side of the centre: the 12 of
                // "Version 1.00" at column 417 give columns 369 to 464.
                const int half = 4 * int(std::strlen(t.text));
                box.children.push_back(
                    describeText(trimmedScreenText(t.text),
                                 cornersRect(t.x - half, t.y, t.x + half - 1, t.y + t.height - 1)));
            }
        } else if (pane) {
            ScreenNode document = describeTextPane(*pane);
            document.name = pageTitle(page);
            document.states |= stFocused;
            box.children.push_back(std::move(document));
            box.children.push_back(describeScrollBar(*bar));
        }
        for (int i = 0; i < aboutButtonCount; ++i)
            box.children.push_back(
                boxButton(*buttons[i], i == continueButton && page == aboutPage));
        return box;
    }

    void run() {
        // Has to live as long as the input loop, since it supplies the box's description while the
        // box is open.
        const OpenBox open([this] { return describe(); });
        runBoxInput([this](uint16_t key) { return handleKey(key); },
                    [this](int x, int y) { return handleClick(x, y); }, [] { return false; });
    }
};

} // namespace

void showAbout() {
    AboutBox box;
    for (int i = 0; i < aboutButtonCount; ++i)
        box.buttons[i].reset(
            newStandardButton(84 + 99 * i, 369, 84 + 99 * i + 74, 393, aboutLabels[i]));
    const int colour = gfxGetColor();
    // If a button could not be made the box is skipped, but the clean-up below still runs.
    if (box.made()) {
        box.buttons[aboutPage]->disable();
        box.buttons[printButton]->disable();
        disableAllButtons();
        drawProgramPage();
        box.drawButtons();
        hintBar->setText(programPageTitle);
        box.run();
    }
    // The pane goes first because it holds a pointer to the bar.
    box.pane.reset();
    box.bar.reset();
    restoreMainWindow();
    for (auto& b : box.buttons)
        b.reset();
    gfxSetColor(colour);
}

void aboutCommand() {
    showAbout();
}
