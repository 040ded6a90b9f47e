/*
 * Builds a modal box that shows either a page of pictures and credits or, in its place, a scrolled
 * text, which it can also print. The buttons' commands arrive in handleEvent, which switches pages
 * or prints. shownText is the shared state: null on the About page, otherwise the lines on show,
 * and switching, printing and destruction go by it. The scroller and its bar are made on first
 * need and are children of the box only while a text page is up. runAboutBox creates the box, runs
 * it and destroys it.
 */
#include "survey/AboutBox.h"

#include "survey/LogoView.h"
#include "survey/aboutTexts.h"
#include "survey/dialogParts.h"
#include "toolkit/common/bevel.h"
#include "toolkit/common/scrollMath.h"
#include "toolkit/controls/BevelPanel.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/PictureView.h"
#include "toolkit/controls/ProgressWindow.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/controls/printing.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/message.h"

#include <cstdint>
#include <iterator>
#include <new>
#include <string>

namespace {

constexpr uint16_t boxColor = 11;
const uint16_t dialogScheme[5] = {15, 10, 15, 1, 0};
const uint16_t pictureBevelColors[2] = {15, 10};
const uint16_t buttonColors[Button::colorCount] = {15, 10, 0, 1, 10, 0, 2};
const uint16_t textScrollerColors[TextScroller::colorCount] = {15, 10, 0, 1, 11};
const uint16_t scrollBarColors[ScrollBar::colorCount] = {15, 10, 15, 10, 0, 15};

constexpr Point boxSize{520, 350};
constexpr Point titleOrigin{5, 5};
constexpr Point titlePictureSize{200, 60};
constexpr Point logoPictureSize{100, 100};
constexpr int pictureBevel = 2; // sunken
constexpr int pictureThickness = 2;

// The credits column to the right of the title picture.
constexpr int16_t columnX = titleOrigin.x + titlePictureSize.x + 10;
// With the 200-pixel title picture the column starts at 5 + 200 + 10 = 215 and is 304 wide, so it
// ends at 519, just inside the 520-pixel box.
constexpr int16_t columnWidth = 504 - titlePictureSize.x;
constexpr int16_t noticeWidth = 508;

constexpr int16_t buttonY = 285;
constexpr Point buttonSize{75, 25};

constexpr Point scrollBarOrigin{492, 0};
constexpr Point scrollBarSize{14, 280};
constexpr Point scrollerSize{490, 280};
constexpr int16_t scrollerFrame = 3;

// The vertical place and look of one text line. x and width are passed to makeLine separately,
// because the two notices at the bottom span the box while the other lines stay in the column.
struct ColumnLine {
    int16_t y;
    int16_t height;
    uint16_t textColor;
    int fontHeight;
};

constexpr ColumnLine presentingLine{8, 16, 10, 14};
constexpr ColumnLine nameLine{26, 20, 0, 0};
constexpr ColumnLine versionLine{51, 10, 1, 8};
constexpr ColumnLine revisionPlace{66, 10, 1, 8};
constexpr ColumnLine fromLine{89, 16, 10, 14};
constexpr ColumnLine makerLine{107, 20, 0, 0};
constexpr ColumnLine productLine{127, 20, 0, 0};
constexpr ColumnLine programmedByLine{157, 10, 0, 8};
constexpr ColumnLine authorLine{172, 16, 1, 0};
constexpr ColumnLine artworkByLine{195, 10, 0, 8};
constexpr ColumnLine artistLine{210, 16, 1, 0};
constexpr ColumnLine rightsLine{253, 10, 0, 8};
constexpr ColumnLine trademarkLine{265, 10, 0, 8};

TextView* makeLine(int16_t x, int16_t width, const ColumnLine& line, const std::string& text) {
    return new (std::nothrow) TextView(Point{x, line.y}, Point{width, line.height}, line.textColor,
                                       boxColor, text.c_str(), line.fontHeight);
}

struct ButtonPlace {
    const char* label;
    uint16_t command;
    int16_t x;
};

// The order must match the fields array in buildButtons, which pairs the two by index. The buttons
// are 99 pixels apart and 75 wide, which leaves gaps of 24.
constexpr ButtonPlace buttonPlaces[] = {
    {"~A~bout", cmAboutPage, 24},  {"~T~arnwell", cmMakerPage, 123},
    {"~P~rint", cmPrintPage, 222}, {"~W~arranty", cmWarrantyPage, 321},
    {"~C~ontinue", cmOK, 420},
};

} // namespace

AboutBox::AboutBox(const AboutContent& content)
    : Dialog(Point{0, 0}, boxSize, boxColor, "", dialogScheme) {
    setName("AboutBox");
    options |= ofCenterX | ofCenterY;
    std::string heading = std::string("About ") + (content.programName ? content.programName : "");
    // The heading replaces the empty title given to Dialog, and the old array is freed before its
    // pointer is overwritten.
    delete[] title;
    title = copyText(heading.c_str());

    insert(new (std::nothrow) PictureView(
        titleOrigin, Point{int16_t(titlePictureSize.x + 4), int16_t(titlePictureSize.y + 4)},
        boxColor, pictureBevelColors, content.titlePicture, content.titleRunCount, pictureBevel,
        pictureThickness));
    // Must run before the LogoView below is made, since that view is handed revisionLine, which is
    // created here.
    buildCredits(content);
    // The divider between the pictures and the credits.
    insert(new (std::nothrow)
               BevelPanel(Point{int16_t(titlePictureSize.x + 9), int16_t((60 + 265 + 5) / 2 - 56)},
                          Point{6, 113}, 15, 10, 1, bevelRaised));
    // x is 200 / 2 - 100 / 2 + 5 = 55, so the 104-wide logo view and the 204-wide title picture
    // share the centre 107.
    insert(new (std::nothrow) LogoView(
        Point{int16_t(titlePictureSize.x / 2 - logoPictureSize.x / 2 + 5),
              int16_t(165 - logoPictureSize.y / 2)},
        Point{int16_t(logoPictureSize.x + 4), int16_t(logoPictureSize.y + 4)}, boxColor,
        pictureBevelColors, content.logoPicture, content.logoRunCount, pictureBevel,
        pictureThickness, revisionLine, centredLine(content.revision).c_str(), kbAltV));
    buildButtons();
    // No text is on show yet, so About and Print start disabled. This has to come before the loop
    // below, which asks commandEnabled for each button.
    setPageCommands(cmAboutPage);
    // The box is not in the view tree yet, so the buttons missed the broadcasts of that: a greyed
    // button must not take the focus all the same.
    for (Button* button : {aboutButton, makerButton, printButton, warrantyButton, continueButton})
        if (button && !commandEnabled(button->command)) button->options &= uint16_t(~ofSelectable);
    // Only the table pointers are kept, so the text must stay alive as long as the box can show or
    // print it.
    makerText = content.makerText;
    warrantyText = content.warrantyText;
}

AboutBox::~AboutBox() {
    // On the About page the scroller and its bar are not children, so the group does not
    // destroy them.
    if (!shownText) {
        destroyView(textScroller);
        destroyView(textScrollBar);
    }
}

void AboutBox::buildCredits(const AboutContent& content) {
    insert(makeLine(columnX, columnWidth, presentingLine, centredLine("Presenting")));
    insert(makeLine(columnX, columnWidth, nameLine, centredLine(content.programName)));
    insert(makeLine(
        columnX, columnWidth, versionLine,
        centredLine((std::string("Version ") + (content.version ? content.version : "")).c_str())));
    // Starts empty and is kept in a field, because the logo view receives it together with the
    // revision text.
    revisionLine = makeLine(columnX, columnWidth, revisionPlace, "");
    insert(revisionLine);
    insert(makeLine(columnX, columnWidth, fromLine, centredLine("From")));
    insert(makeLine(columnX, columnWidth, makerLine, centredLine(content.makerName)));
    insert(makeLine(columnX, columnWidth, productLine, centredLine(content.productLine)));
    insert(makeLine(columnX, columnWidth, programmedByLine, centredLine("Programmed by")));
    insert(makeLine(columnX, columnWidth, authorLine, centredLine(content.authorName)));
    insert(makeLine(columnX, columnWidth, artworkByLine, centredLine("Artwork by")));
    insert(makeLine(columnX, columnWidth, artistLine, centredLine(content.artistName)));
    insert(makeLine(0, noticeWidth, rightsLine, centredLine(content.rightsNotice)));
    insert(makeLine(0, noticeWidth, trademarkLine, centredLine(content.trademarkNotice)));
}

void AboutBox::buildButtons() {
    Button** fields[] = {&aboutButton, &makerButton, &printButton, &warrantyButton,
                         &continueButton};
    for (size_t i = 0; i < std::size(buttonPlaces); ++i) {
        const ButtonPlace& place = buttonPlaces[i];
        *fields[i] = new (std::nothrow) Button(Point{place.x, buttonY}, buttonSize, boxColor,
                                               place.label, place.command, buttonColors, false, 0);
        insert(*fields[i]);
    }
}

void AboutBox::handleEvent(Event& event) {
    // Dialog sees the event first. Commands that are not handled below, such as cmOK, leave
    // through the default case without being cleared.
    Dialog::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.command) {
    case cmMakerPage:
        showTextPage(cmMakerPage, makerText);
        break;
    case cmWarrantyPage:
        showTextPage(cmWarrantyPage, warrantyText);
        break;
    case cmAboutPage:
        showAboutPage();
        break;
    case cmPrintPage:
        printPage();
        break;
    default:
        return;
    }
    clearEvent(event);
}

void AboutBox::makeTextScroller(const char* const* lines) {
    // The bar is tested on its own: if an earlier call got the bar but no memory for the scroller,
    // the next attempt reuses that bar.
    if (!textScrollBar) {
        textScrollBar =
            new (std::nothrow) ScrollBar(scrollBarOrigin, scrollBarSize, boxColor, scrollBarColors);
        if (textScrollBar) {
            // The mask admits key events and ofPostProcess offers them to the bar, so keys can
            // scroll the text while another view has the focus.
            textScrollBar->eventMask |= evKeyDown;
            textScrollBar->options |= ofPostProcess;
        }
    }
    textScroller =
        new (std::nothrow) TextScroller(Point{0, 0}, scrollerSize, boxColor, textScrollerColors,
                                        lines, nullptr, textScrollBar, scrollerFrame, 0);
}

// The About page's views are hidden by hiding the whole box without drawing; then only what a
// text page shows is made visible again. The client's own bit is set last, directly, since
// passing it on would show the About page's views again.
void AboutBox::showTextPage(uint16_t page, const char* const* lines) {
    // Remembered so that the page can also be switched while the box is not visible: the bits of
    // the parts are then prepared, but nothing is drawn.
    const bool visible = state & sfVisible;
    setState(sfVisible, false, false);
    if (!textScroller) makeTextScroller(lines);
    if (!textScroller) {
        // No memory for the page: the About page stays as it was.
        setState(sfVisible, visible, false);
        return;
    }
    // Going from one text page straight to the other finds both views already inserted; inserting
    // them again would put them in the group twice.
    if (!shownText) {
        insert(textScrollBar);
        insert(textScroller);
    }
    // Comes after the inserts, so that the new children are hidden along with the rest before
    // their lines are replaced.
    client->setState(sfVisible, false, false);
    // A scroller kept from an earlier page still holds that page's table, so the lines are set on
    // every switch.
    textScroller->setLines(lines);
    shownText = lines;
    // Set before showButtons, so that the buttons are drawn with the commands of the new page.
    setPageCommands(page);
    for (View* part : {static_cast<View*>(textScroller), static_cast<View*>(textScrollBar)}) {
        if (!part) continue;
        part->setState(sfVisible, true, false);
        if (visible) part->drawView();
    }
    showButtons(visible);
    client->state |= sfVisible;
    // The frame and the box itself are shown again the same way, so that a later redraw of the
    // desktop (after a message box or the progress box) draws the box instead of leaving a hole.
    if (visible) {
        state |= sfVisible;
        if (frame) frame->state |= sfVisible;
        client->drawView();
    }
}

void AboutBox::showAboutPage() {
    const bool visible = state & sfVisible;
    // Hidden first, so that neither the command changes nor the removals below work on a visible
    // box.
    setState(sfVisible, false, false);
    setPageCommands(cmAboutPage);
    if (shownText) {
        // Removal only detaches the two views. The pointers stay set, and the next text page
        // inserts the same objects again.
        remove(textScroller);
        remove(textScrollBar);
        shownText = nullptr;
    }
    // Passed on to the children, this brings back the About page's views in one call. The scroller
    // and bar must be out of the group by now, or they would reappear too.
    setState(sfVisible, visible, false);
    if (visible) client->drawView();
}

void AboutBox::showButtons(bool draw) {
    for (Button* button : {aboutButton, makerButton, printButton, warrantyButton, continueButton}) {
        if (!button) continue;
        button->setState(sfVisible, true, false);
        if (draw) button->drawView();
    }
}

// Keeps two rules: the page on show cannot be chosen again, and Print is enabled only while a text
// is up. With cmMakerPage shown, About, Print and Warranty are enabled and the maker command is
// disabled. Any value other than the About and maker pages is treated as the warranty page.
void AboutBox::setPageCommands(uint16_t shownPage) {
    if (shownPage == cmAboutPage) {
        disableCommand(cmAboutPage);
        disableCommand(cmPrintPage);
        enableCommand(cmMakerPage);
        enableCommand(cmWarrantyPage);
    } else {
        enableCommand(cmAboutPage);
        enableCommand(cmPrintPage);
        if (shownPage == cmMakerPage) {
            enableCommand(cmWarrantyPage);
            disableCommand(cmMakerPage);
        } else {
            enableCommand(cmMakerPage);
            disableCommand(cmWarrantyPage);
        }
    }
}

// --- printing ---------------------------------------------------------------------------------

void AboutBox::printPage() {
    const char* const* lines = shownText;
    // The About page has no text to print. Its Print command is disabled as well, so this is a
    // second guard.
    if (!lines) return;
    // No title block here: the page starts after a carriage return and holds 59 text lines.
    if (!printText("\r")) {
        reportPrintFailure();
        return;
    }
    // The layout is worked out from the whole table before the first line is printed.
    PrinterPager pager(documentLayout(lines));
    ProgressWindow* progress = openPrintProgress(dialogScheme, countTextLines(lines));

    bool written = true;
    bool cancelled = false;
    for (int i = 0; lines[i]; ++i) {
        Event event;
        // One event is taken per text line, so Esc takes effect between lines, never inside one.
        // Other events taken here are not passed on.
        getEvent(event);
        if (event.what == evKeyDown && event.keyCode == kbEsc) {
            cancelled = true;
            break;
        }
        // written holds the latest printer result. A failure leaves the loop with it false, which
        // skips the closing form feed; Esc leaves it true, so the page is still ejected.
        written = pager.printLine(lines[i]);
        // i counts from 0, so a table of 60 lines reports 0 to 59 against the total of 60 given
        // when the window was opened.
        message(progress, evBroadcast, cmPrintProgress, numberInfo(i));
        if (!written) break;
        message(application, evBroadcast, cmPrintedLine, this);
        // Counted apart from printing, after the progress messages, and with its own check,
        // because this step can fail too.
        written = pager.countLine();
        if (!written) break;
    }
    // Esc always ends with a form feed, also right after a page break, which leaves that page
    // empty.
    if (written) written = cancelled ? pager.ejectPage() : pager.finish();
    // Reached on success, Esc and failure alike, so the progress window is gone before any failure
    // report appears.
    closePrintProgress(progress);
    // The critical-error box has told what went wrong with the printer; this says that the
    // page did not come out.
    if (!written) reportPrintFailure();
}

// Returns the result of the modal run, or 0 when there is no desktop, no memory or the box is not
// valid. The box is destroyed here on both paths that created it, so the caller has nothing to
// free.
int runAboutBox() {
    if (!desktop) return 0;
    auto* box = new (std::nothrow) AboutBox(surveyAboutContent());
    if (!box) return 0;
    if (!box->valid(0)) {
        destroyView(box);
        return 0;
    }
    int result = desktop->execView(box);
    destroyView(box);
    return result;
}
