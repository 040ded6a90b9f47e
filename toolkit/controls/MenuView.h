#pragma once
// Menus: a MenuBar across the top of the screen and the MenuBoxes that drop from it, both
// MenuViews showing one Menu level (Menu.h). The bar is the entry point: it sees keys before the
// focused view and enters the menu on Alt and a title's hot letter, on cmMenu or on a press;
// accelerator keys of any entry post their command whether a menu is open or not. A running
// menu view is modal (its owner's execView): it takes the events itself, moves its highlighted
// entry with the keys and the mouse, and opens a MenuBox for an entry with a submenu, which runs
// modally in turn. A chosen entry's command comes back out of the bar and is posted to the
// application. Events that a box does not use go back to the menu that opened it.
//
// Each box saves the screen under it on page 1 (stacked leftwards from the right edge, bottom
// row 320, so rows 0-319 stay free for composing) or, when it would not fit there, in a heap
// buffer, and puts it back when it closes.

#include "toolkit/controls/Menu.h"
#include "toolkit/core/View.h"

#include <cstdint>

class MenuView : public View {
public:
    // Entries of the colour scheme (MenuView::colors).
    enum Color {
        bevelLight,
        bevelDark,
        text,
        hotKey, // the hot letter and the accelerator texts
        disabledText,
        highlightBack, // the highlighted entry's background
        highlightText
    };
    static constexpr int colorCount = 7;

    // colors points to colorCount palette indices, copied.
    MenuView(Point origin, Point size, uint16_t color, Menu* menu, const uint16_t* colors);
    ~MenuView() override;

    // valid(0) is false without a menu.
    bool valid(uint16_t command) override;
    // The hint of the highlighted entry of this menu or, when it has none, of the menus that
    // opened it; 0 when the entry found is disabled.
    uint16_t getHelpCtx() override;
    // Runs the menu until an entry is chosen (its command is returned) or the menu is left (0).
    int execute() override;
    void handleEvent(Event& event) override;
    void draw() override;

    // The area of entry in local coordinates, half-open; empty when it has none.
    virtual Rect getItemRect(MenuItem* entry);
    // Entries of a disabled command: an entry that opens a submenu counts as disabled while
    // command 0 is.
    virtual bool isDisabled(MenuItem* entry);
    virtual void restoreBackground();
    // Redraws one entry with the given background, leaving the others alone; nothing for a
    // disabled entry.
    virtual void drawItem(MenuItem* entry, uint16_t fillColor);
    virtual void drawItemSelected(MenuItem* entry);
    virtual void drawItemNormal(MenuItem* entry);

    uint8_t* saveBuffer = nullptr; // the screen under a box when page 1 had no room for it
    int16_t saveX = 0;             // left column of the saved area on page 1; the bar: maxX
    int16_t saveY = 0;             // bottom row of the saved area on page 1, 0 for saveBuffer
    MenuView* parentMenu = nullptr;
    Menu* menu = nullptr;
    MenuItem* current = nullptr; // the highlighted entry while the menu runs
    uint16_t colors[colorCount];

protected:
    // Drawing of bar and box alike: the background and raised frame composed at the left edge
    // of page 1, then (after the entries) copied to the view's place on the screen.
    void beginCompose(int& oldColor);
    void endCompose(int oldColor);
    // The colours of an entry's label: text and hot letter.
    void labelColors(MenuItem* entry, bool highlighted, int& textColor, int& hotColor);

private:
    enum class Action { nothing, select, leave };
    struct Run {
        bool autoSelect = false;
        uint16_t result = 0;
        Action action = Action::nothing;
    };

    bool isBar() const { return parentMenu == nullptr; }
    MenuView* topMenu();
    void pressed(Event& event, Run& run);
    void released(Event& event, Run& run);
    void keyPressed(Event& event, Run& run);
    void otherKey(Event& event, Run& run);
    void heldButton(Run& run);
    void trackMouse(Point where);
    bool onParentCurrent(Point where);
    bool overEnclosingMenu(Point where);
    void moveCurrent(bool forwards);
    bool selectable(MenuItem* entry);
    MenuItem* findHotLetter(char letter);
    MenuItem* findAccelerator(Menu* level, uint16_t keyCode, bool enabledOnly);
    void runChoice(Event& event, Run& run);
    uint16_t openSubMenu(Event& event);
    Rect subMenuBounds(MenuItem* entry, Point boxSize);
    void enterMenu(Event& event);
    void postCommand(uint16_t command, void* infoPtr);
};
