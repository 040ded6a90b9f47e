/*
 * Keeps a set of choices together and reports picks to the application. A choice sends
 * cmChoicePicked to this group; handleEvent first passes it to the members, then selects the group
 * if needed and relay broadcasts the picked choice's own command. insert and remove send messages
 * to the group itself, so that its members hear which choice is checked or that none is. Drawing
 * goes from background and bevel to the title and then the members.
 */
#include "toolkit/controls/ControlGoup.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/controls/ChoiceButton.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/drawing.h"
#include "toolkit/core/message.h"

#include <cstring>

namespace {

bool checkedChoice(const View* v) {
    const auto* choice = dynamic_cast<const ChoiceButton*>(v);
    return choice && choice->isChecked();
}

} // namespace

ControlGoup::ControlGoup(Point origin, Point size, uint16_t color, uint16_t highlightColor,
                         uint16_t shadowColor, uint16_t titleColor, const char* title,
                         int fontHeight)
    : Group(origin, size, color), highlightColor(highlightColor), shadowColor(shadowColor),
      titleColor(titleColor), fontHeight(int16_t(fontHeight)) {
    setName("ControlGoup");
    if (title) {
        this->title = copyText(title);
        // Tells a failed copy from a group built without a title, as title is null in both cases.
        titleLost = this->title == nullptr;
    }
    options |= ofSelectable | ofFirstClick | ofPostProcess;
}

ControlGoup::~ControlGoup() {
    delete[] title;
}

bool ControlGoup::valid(uint16_t command) {
    return Group::valid(command) && (command != 0 || !titleLost);
}

void ControlGoup::shutDown() {
    // Must be set before Group::shutDown, so that a remove during the shutdown does not ask the
    // remaining choices for a new pick.
    closing = 1;
    Group::shutDown();
}

bool ControlGoup::anyChecked() const {
    for (const View* v = first; v; v = v->next)
        if (checkedChoice(v)) return true;
    return false;
}

void ControlGoup::announceChecked() {
    // Stops at the first checked choice in list order, so one message goes out even if an inserted
    // choice is checked as well.
    for (View* v = first; v; v = v->next) {
        if (checkedChoice(v)) {
            message(this, evBroadcast, cmChoicePicked, v);
            return;
        }
    }
    message(this, evBroadcast, cmNoChoicePicked, this);
}

void ControlGoup::insert(View* v) {
    // The view joins the list first, so that the announcement takes it into account and reaches
    // it.
    Group::insert(v);
    announceChecked();
}

void ControlGoup::remove(View* v) {
    Group::remove(v);
    // Tested after the removal, when the view taken out no longer counts.
    if (!closing && !anyChecked()) message(this, evBroadcast, cmNoChoicePicked, this);
}

void ControlGoup::relay(const void* choice) {
    // The pointer must have come from a View, since static_cast does not check it; dynamic_cast
    // then turns down null and views that are not choices.
    const auto* picked = dynamic_cast<const ChoiceButton*>(static_cast<const View*>(choice));
    if (picked) message(application, evBroadcast, picked->command, this);
}

void ControlGoup::handleEvent(Event& event) {
    // While the event is passed on the group carries the phase of the dialog around it; its own
    // value comes back afterwards.
    uint16_t ownPhase = phase;
    // A member that reads owner->phase, as Button does for Enter, then sees the dialog's phase and
    // not the group's.
    if (owner) phase = owner->phase;
    Group::handleEvent(event);
    phase = ownPhase;

    // The members have had the key by now, so Up and Down move the selection only if none of them
    // used it up.
    if (event.what == evKeyDown) {
        if (event.keyCode == kbDown) {
            selectNext(true);
            clearEvent(event);
        } else if (event.keyCode == kbUp) {
            selectNext(false);
            clearEvent(event);
        }
    } else if (event.what == evBroadcast && event.command == cmChoicePicked) {
        // By now every choice has seen the pick, so the others have unchecked themselves.
        if (!(state & sfSelected)) select();
        // The broadcast is left uncleared, unlike the command form below.
        relay(event.infoPtr);
    } else if (event.what == evCommand && event.command == cmChoicePicked &&
               event.infoPtr != this) {
        relay(event.infoPtr);
        clearEvent(event);
    }
}

// The title, its etched rule and the rows between them, composed on page 1 and copied into the
// bevel.
void ControlGoup::drawTitle(Point pos) {
    // With ch = 16 the title stands at y 17, the dark rule starts at 19 and the light line lies at
    // 21, the last row of the strip.
    int ch = gfxRowsToPixels(1);
    int left = pos.x + 2;
    int right = pos.x + size.x - 2;
    gfxSetPage(1);
    gfxSetTextJustify(-1, -1);
    clipToScreen();
    gfxSetClip(0, gfxMaxX(), 0, pageOneComposeBottom);
    gfxSetColor(color);
    gfxFillRectClipped(left, right, 0, ch + 5);
    gfxSetColor(titleColor);
    // Centred by character count: a title of 10 characters, 8 pixels each, in a group 200 wide
    // starts 60 pixels in.
    gfxMoveTo(pos.x + (size.x - gfxColsToPixels(int(std::strlen(title)))) / 2, ch + 1);
    gfxText(title, int(std::strlen(title)));
    gfxSetColor(shadowColor);
    gfxFillRectClipped(left, right, ch + 3, ch + 4);
    gfxSetColor(highlightColor);
    gfxMoveTo(left, ch + 5);
    gfxLineRel(size.x - 4, 0);
    // The copy keeps to what of the group is visible.
    calcClip();
    // Starts at row 2 in both places, which leaves the two bevel rows at the top as they are.
    copyToScreen(this, left, 2, right, ch + 5, left, pos.y + 2, 1, 0);
    gfxSetPage(0);
}

void ControlGoup::draw() {
    int oldColor = gfxGetColor();
    mouseHide();
    enableAllPlanes();
    setClip();
    Point pos = screenPosition();
    gfxSetColor(color);
    gfxFillRectClipped(pos.x, pos.x + size.x, pos.y, pos.y + size.y);
    drawBevel(highlightColor, shadowColor, bevelSunken, pos.x, pos.y, pos.x + size.x,
              pos.y + size.y, 2);
    if (title) drawTitle(pos);
    bool ownFont = fontHeight != screen.charHeight;
    // Chosen after the title is drawn, so the group's own height affects only its members.
    if (ownFont) selectFontHeight(fontHeight);
    drawSubViews(first, nullptr);
    gfxSetColor(oldColor);
    if (ownFont) selectFontHeight(screen.charHeight);
    mouseShow();
}
