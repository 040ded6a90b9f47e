#include "toolkit/controls/MenuBox.h"

#include "gfx/gfx.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/drawing.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Entry k has its baseline on row firstBaseline + rowHeight * k.
constexpr int firstBaseline = 19;
constexpr int rowHeight = 16;
constexpr int frameHeight = 8;
// A box no taller than this (inclusive extent) may share page 1's columns with the composing
// area: its saved rows all lie below the rows a box of that height composes in.
constexpr int sharedHeight = 160;
// The triangle of the ROM font shown beside entries that open a further box.
constexpr char subMenuMark = 0x10;
// Where a redrawn entry is composed: a strip of rows 0-16 of page 1 holding the entry's band as
// the whole box draws it, from the highlight's top row (baseline - 16) to the baseline itself.
constexpr int stripBottom = rowHeight;
// The etched line of a separator: two dark rows from this many above the baseline, then a
// light one.
constexpr int separatorRise = 9;

int entryWidth(const MenuItem* entry) {
    int label = labelWidth(entry->label, hotMark);
    if (entry->command == 0) return gfxColsToPixels(label) + 40;
    if (entry->keyText) return gfxColsToPixels(label + labelWidth(entry->keyText, hotMark) + 4);
    return gfxColsToPixels(label + 2);
}

} // namespace

MenuBox::MenuBox(Point origin, Point size, Menu* menu, MenuView* parentMenu, uint16_t color,
                 const uint16_t* colors)
    : MenuView(origin, size, color, menu, colors) {
    setName("MenuBox");
    this->parentMenu = parentMenu;
    saveBackground();
}

MenuBox::~MenuBox() {
    delete[] saveBuffer;
}

Point MenuBox::sizeFor(const Menu* menu) {
    int width = 0, count = 0;
    for (const MenuItem* e = menu ? menu->items : nullptr; e; e = e->next) {
        ++count;
        if (e->label) width = std::max(width, entryWidth(e));
    }
    // A box of separators only still gets a frame that can be drawn.
    width = std::max(width, 2 * rowHeight);
    return Point{int16_t(width), int16_t(rowHeight * count + frameHeight)};
}

Point MenuBox::placedAt() {
    if (owner) return screenPosition();
    if (parentMenu && parentMenu->owner) return parentMenu->owner->makeGlobal(origin);
    return origin;
}

// Boxes stack leftwards from the right edge of page 1, each left of the one that opened it.
// One that does not fit there, or would share rows with the composing area, goes to the heap.
void MenuBox::saveBackground() {
    int parentSave = parentMenu ? parentMenu->saveX : screen.maxX;
    saveX = int16_t((parentSave - (size.x + 1)) & ~7);
    Point p = placedAt();
    int width = size.x + 1, height = size.y + 1;
    mouseHide();
    if (saveX < 0 || (size.x > saveX && size.y > sharedHeight)) {
        saveY = 0;
        saveBuffer = new (std::nothrow) uint8_t[size_t(gfxImageBytes(width, height))];
        if (saveBuffer) {
            int page = gfxGetPage();
            gfxSetPage(0);
            gfxMoveTo(p.x, p.y + size.y);
            gfxGetImage(saveBuffer, int(gfxImageBytes(width, 1)), height);
            gfxSetPage(page);
        }
    } else {
        gfxCopyRect(p.x, p.x + size.x, p.y, p.y + size.y, saveX, saveBottom, 0, 1);
        saveY = saveBottom;
    }
    mouseShow();
}

void MenuBox::restoreBackground() {
    Point p = placedAt();
    mouseHide();
    if (saveY != 0) {
        gfxCopyRect(saveX, saveX + size.x, saveY - size.y, saveY, p.x, p.y + size.y, 1, 0);
        saveY = 0;
    } else if (saveBuffer) {
        int page = gfxGetPage();
        gfxSetPage(0);
        gfxMoveTo(p.x, p.y + size.y);
        gfxPutImage(saveBuffer, int(gfxImageBytes(size.x + 1, 1)), size.y + 1);
        gfxSetPage(page);
        delete[] saveBuffer;
        saveBuffer = nullptr;
    }
    mouseShow();
}

bool MenuBox::valid(uint16_t command) {
    return backgroundSaved() && MenuView::valid(command);
}

int MenuBox::indexOf(const MenuItem* entry) const {
    int k = 0;
    for (const MenuItem* e = menu ? menu->items : nullptr; e; e = e->next, ++k)
        if (e == entry) return k;
    return -1;
}

Rect MenuBox::getItemRect(MenuItem* entry) {
    int k = indexOf(entry);
    if (k < 0 || !entry) return Rect{};
    int baseline = firstBaseline + rowHeight * k;
    return Rect{Point{2, int16_t(baseline - rowHeight)},
                Point{int16_t(size.x - 4), int16_t(baseline)}};
}

void MenuBox::drawSeparator(int top) {
    gfxSetColor(colors[bevelDark]);
    gfxFillRectClipped(2, size.x - 2, top, top + 1);
    gfxSetColor(colors[bevelLight]);
    gfxFillRectClipped(2, size.x - 2, top + 2, top + 2);
}

// The label from x = 8, then the accelerator text ending 8 pixels from the right edge, or the
// triangle of an entry that opens a further box.
void MenuBox::drawEntry(MenuItem* entry, int baseline, bool highlighted) {
    int textColor = 0, hotColor = 0;
    labelColors(entry, highlighted, textColor, hotColor);
    gfxMoveTo(8, baseline);
    drawHotLabel(entry->label, textColor, hotColor);
    if (entry->command != 0 && entry->keyText) {
        int length = int(std::strlen(entry->keyText));
        gfxSetColor(isDisabled(entry) ? colors[disabledText] : colors[hotKey]);
        gfxMoveTo(size.x - gfxColsToPixels(length) - 8, baseline);
        gfxText(entry->keyText, length);
    } else if (entry->command == 0) {
        gfxSetColor(textColor);
        gfxMoveTo(size.x - 16, baseline);
        gfxText(&subMenuMark, 1);
    }
}

void MenuBox::draw() {
    if (!backgroundSaved()) return; // the box has closed: what lies under it is back on the screen
    int oldColor = 0;
    beginCompose(oldColor);
    int baseline = firstBaseline;
    for (MenuItem* e = menu ? menu->items : nullptr; e; e = e->next, baseline += rowHeight) {
        if (!e->label) {
            drawSeparator(baseline - separatorRise);
            continue;
        }
        bool highlighted = e == current && !isDisabled(e);
        if (highlighted) {
            gfxSetColor(colors[highlightBack]);
            gfxFillRectClipped(4, size.x - 4, baseline - rowHeight, baseline - 1);
        }
        drawEntry(e, baseline, highlighted);
    }
    endCompose(oldColor);
}

void MenuBox::drawItem(MenuItem* entry, uint16_t fillColor) {
    int k = indexOf(entry);
    if (k < 0 || !entry || isDisabled(entry)) return;
    int baseline = firstBaseline + rowHeight * k;
    Point p = screenPosition();
    int oldColor = beginViewDrawing(0);
    gfxSetTextJustify(-1, -1);
    gfxCopyRect(p.x, p.x + size.x, p.y + baseline - stripBottom, p.y + baseline, 0, stripBottom, 0,
                1);
    gfxSetPage(1);
    gfxSetClip(0, gfxMaxX(), 0, saveBottom - 1);
    gfxSetColor(fillColor);
    // The strip's rows are the entry's band moved up by baseline - 16: every row lands where
    // the whole box draws it.
    gfxFillRectClipped(4, size.x - 4, 0, stripBottom - 1);
    if (!entry->label)
        drawSeparator(stripBottom - separatorRise);
    else
        drawEntry(entry, stripBottom, fillColor == colors[highlightBack]);
    gfxSetPage(0);
    setClip();
    gfxCopyRect(0, size.x, 0, stripBottom, p.x, p.y + baseline, 1, 0);
    endViewDrawing(oldColor, 0);
}
