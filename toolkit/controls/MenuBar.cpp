/*
 * Lays out, draws and highlights the titles of a menu bar. Positions come from one rule, label
 * width plus 32 pixels for each entry with a label, which layoutOf and draw both walk, so the two
 * must be changed together. draw composes the whole bar with the current title highlighted, while
 * drawItem repaints a single title in screen coordinates. Running the menu is left to MenuView,
 * after which the bar is redrawn.
 */
#include "toolkit/controls/MenuBar.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/controls/MenuBox.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/drawing.h"

#include <new>

namespace {

// Rows of a title's highlight on the screen, its sunken frame included, and of its label's
// baseline.
constexpr int highlightTop = 4;
constexpr int highlightBottom = 25;
constexpr int fillTop = 6;
constexpr int fillBottom = 23;
constexpr int labelBaseline = 22;
// A title's area is its label plus this much; the highlight is 16 narrower, centred.
constexpr int titleMargin = 32;
constexpr int highlightMargin = 16;
constexpr int firstTitleX = 8;

Menu* menuOf(MenuItem* first) {
    Menu* menu = new (std::nothrow) Menu(first);
    // The bar was to own the entries; without a Menu nobody would free them.
    if (!menu) {
        while (first) {
            MenuItem* entry = first;
            first = entry->next;
            delete entry;
        }
    }
    return menu;
}

} // namespace

MenuBar::MenuBar(Point origin, Point size, MenuItem* first, uint16_t color, const uint16_t* colors)
    : MenuView(origin, size, color, menuOf(first), colors) {
    init();
}

MenuBar::MenuBar(Point origin, Point size, Menu* menu, uint16_t color, const uint16_t* colors)
    : MenuView(origin, size, color, menu, colors) {
    init();
}

void MenuBar::init() {
    setName("MenuBar");
    options |= ofPreProcess;
    eventMask |= evKeyDown;
    // A box opened from the bar saves its background leftwards from here: MenuBox takes its
    // parent's saveX as the right limit.
    saveX = screen.maxX;
}

MenuBar::~MenuBar() {
    delete menu;
}

int MenuBar::execute() {
    int result = MenuView::execute();
    drawView();
    return result;
}

// Adds up the areas before entry: labels 40 and 32 pixels wide give starts of 0 and 72. A null
// entry matches nothing and gives false.
bool MenuBar::layoutOf(MenuItem* entry, int& start, int& width) {
    int c = 0;
    for (MenuItem* e = menu ? menu->items : nullptr; e; e = e->next) {
        if (!e->label) continue;
        int w = labelPixels(e->label);
        if (e == entry) {
            start = c;
            width = w;
            return true;
        }
        c += w + titleMargin;
    }
    return false;
}

Rect MenuBar::getItemRect(MenuItem* entry) {
    int start = 0, width = 0;
    if (!layoutOf(entry, start, width)) return Rect{};
    // The left edge is rounded down to a multiple of 8, so a start of 75 gives 72; the right edge
    // is not rounded.
    return Rect{Point{int16_t(start & ~7), origin.y},
                Point{int16_t(start + width + titleMargin), size.y}};
}

void MenuBar::draw() {
    int oldColor = 0;
    beginCompose(oldColor);
    int x = firstTitleX;
    for (MenuItem* e = menu ? menu->items : nullptr; e; e = e->next) {
        if (!e->label) continue;
        int w = labelPixels(e->label);
        // Once one title does not fit, no later one can, as it would start beyond that title's
        // end. drawItem repeats the test so that it leaves out the same titles.
        if (x + w + highlightMargin >= size.x) break;
        bool highlighted = e == current && !isDisabled(e);
        if (highlighted) {
            gfxSetColor(colors[highlightBack]);
            gfxFillRectClipped(x, x + w + highlightMargin, fillTop, fillBottom);
            drawBevel(colors[bevelLight], colors[bevelDark], bevelSunken, x, highlightTop,
                      x + w + highlightMargin, highlightBottom, 2);
        }
        int textColor = 0, hotColor = 0;
        labelColors(e, highlighted, textColor, hotColor);
        gfxMoveTo(x + 8, labelBaseline);
        drawHotLabel(e->label, textColor, hotColor);
        x += w + titleMargin;
    }
    endCompose(oldColor);
}

void MenuBar::drawItem(MenuItem* entry, uint16_t fillColor) {
    int start = 0, w = 0;
    if (!entry || isDisabled(entry) || !layoutOf(entry, start, w)) return;
    if (firstTitleX + start + w + highlightMargin >= size.x) return; // not shown on the bar
    // The highlight starts 8 pixels into the title's area: for a start of 72 and a 32-pixel label
    // on a bar at x = 0 it runs from 80 to 128, with the label at 88.
    int x = screenPosition().x + firstTitleX + start;
    int right = x + w + highlightMargin;
    int oldColor = beginViewDrawing(0);
    gfxSetTextJustify(-1, -1);
    // Composed on page 1 over a copy of the title's screen area, then copied back.
    gfxSetPage(0);
    gfxSetHiddenPage(1);
    gfxSaveRect(x, right, highlightTop, highlightBottom);
    gfxSetPage(1);
    gfxSetClip(0, gfxMaxX(), 0, MenuBox::saveBottom - 1);
    gfxSetColor(fillColor);
    gfxFillRectClipped(x, right, highlightTop, highlightBottom);
    // The bar's own colour means the highlight is being taken away, so no bevel is drawn.
    if (fillColor != color)
        drawBevel(colors[bevelLight], colors[bevelDark], bevelSunken, x, highlightTop, right,
                  highlightBottom, 2);
    int textColor = 0, hotColor = 0;
    labelColors(entry, fillColor == colors[highlightBack], textColor, hotColor);
    gfxMoveTo(x + 8, labelBaseline);
    drawHotLabel(entry->label, textColor, hotColor);
    gfxSetPage(0);
    setClip();
    gfxRestoreRect(x, right, highlightTop, highlightBottom);
    endViewDrawing(oldColor, 0);
}
