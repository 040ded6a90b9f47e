#pragma once
// The about box: a modal dialog with three pages. The About page shows the title picture, the
// program's credits and the logo (a LogoView that reveals the revision text while it is pressed
// or after its key); the maker-information and warranty pages show a text in a scroller with a
// scroll bar, built when a text page is first shown and kept for the next one. Five buttons
// switch pages, print the text page shown or close the box.

#include "toolkit/core/Dialog.h"

#include <cstdint>

class Button;
class ScrollBar;
class TextScroller;
class TextView;

// Commands of the about box's buttons.
constexpr uint16_t cmAboutPage = 91;
constexpr uint16_t cmPrintPage = 92;
constexpr uint16_t cmWarrantyPage = 94;
constexpr uint16_t cmMakerPage = 95;

// What the program hands to the box. The texts and pictures are not copied; they must outlive
// the box (the program's own tables are static).
struct AboutContent {
    const char* programName; // the display name
    const char* version;     // "3.00"
    const char* revision;    // the text the logo reveals, e.g. "(Rev 4)"
    const char* makerName;   // the two lines under "From"
    const char* productLine;
    const char* authorName;   // under "Programmed by"
    const char* artistName;   // under "Artwork by"
    const char* rightsNotice; // the two lines along the bottom
    const char* trademarkNotice;
    const char* const* makerText; // null-terminated line tables of the two text pages
    const char* const* warrantyText;
    const uint8_t* titlePicture; // 200 x 60, (colour, count) runs
    uint16_t titleRunCount;
    const uint8_t* logoPicture; // 100 x 100
    uint16_t logoRunCount;
};

class AboutBox : public Dialog {
public:
    // Builds the About page; 91 and 92 are disabled, 94 and 95 enabled. Not yet inserted.
    explicit AboutBox(const AboutContent& content);
    ~AboutBox() override;

    void handleEvent(Event& event) override;

    // Prints the text page shown; a failed print is reported to the user.
    virtual void printPage();
    // Builds the scroll bar (if missing) and the text scroller over lines.
    virtual void makeTextScroller(const char* const* lines);

    TextView* revisionLine = nullptr;
    Button* printButton = nullptr;
    Button* aboutButton = nullptr;
    Button* makerButton = nullptr;
    Button* warrantyButton = nullptr;
    Button* continueButton = nullptr;
    const char* const* makerText = nullptr;
    const char* const* warrantyText = nullptr;
    TextScroller* textScroller = nullptr;
    ScrollBar* textScrollBar = nullptr;

private:
    void buildCredits(const AboutContent& content);
    void buildButtons();
    void showTextPage(uint16_t page, const char* const* lines);
    void showAboutPage();
    void setPageCommands(uint16_t shownPage);
    void showButtons(bool draw);

    // The lines of the text page shown; null on the About page, when the scroller and its bar
    // are not children of the box.
    const char* const* shownText = nullptr;
};

// Builds the survey program's about box, runs it modally on the desktop and destroys it.
// Returns the end code (cmOK, cmCancel), or 0 when the box could not be built.
int runAboutBox();
