/*
 * Asks a Yes/No question in a small box at the screen's centre and returns true for Yes.
 * confirmBox saves the screen under the box, draws it, sounds two tones if sound is on, and waits
 * in waitForAnswer until a key or a click on a button decides; then it puts the saved picture and
 * the drawing colour back.
 */
#include "promptbuilder/screens/confirmBox.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "promptbuilder/screens/describeScreen.h"
#include "promptbuilder/screens/dialogParts.h"
#include "promptbuilder/screens/screenLayout.h"
#include "promptkit/OpenBox.h"
#include "promptkit/PushButton.h"
#include "promptkit/screen.h"

#include <memory>
#include <new>

namespace {

constexpr int cx = screenCentreX, cy = screenCentreY;
constexpr int boxX1 = cx - 80, boxY1 = cy - 50, boxX2 = cx + 80, boxY2 = cy + 50;
// Both edges belong to the box, hence the + 1: 161 by 101 pixels.
constexpr int boxWidth = boxX2 - boxX1 + 1, boxHeight = boxY2 - boxY1 + 1;

void drawBox(const char* message, PushButton& no, PushButton& yes) {
    hidePointer();
    gfxSetColor(11);
    gfxFillRect(boxX1, boxX2, boxY1, boxY2);
    bevel(15, 10, 0, boxX1, boxY1, boxX2, boxY2, 2);
    bevel(15, 10, 1, cx - 76, cy - 46, cx + 76, cy + 46, 2);
    gfxSetColor(1);
    gfxSetTextJustify(0, 0);
    gfxMoveTo(cx, cy - 20);
    gfxText(message, int(std::char_traits<char>::length(message)));
    // The justification outlasts this call, so it is set back from centred for text drawn later.
    gfxSetTextJustify(-1, -1);
    no.draw(0);
    yes.draw(0);
    showPointer();
}

void playAskingTones() {
    if (!soundOn) return;
    Host& host = Host::get();
    host.playTone(660, 15);
    host.playTone(880, 15);
}

// 1 Yes, 0 No, -1 not an answer.
int answerOfKey(uint16_t key) {
    // The low byte holds the typed character; Enter, Esc and the Alt keys are compared as whole
    // key codes.
    const char ch = char(key & 0xFF);
    if (key == kbEnter || key == kbAltY || ch == 'y' || ch == 'Y') return 1;
    if (key == kbEsc || key == kbAltN || ch == 'n' || ch == 'N') return 0;
    return -1;
}

// Both handlers return true to keep waiting and false to finish. answer starts as No, so only the
// Yes paths have to set it.
bool waitForAnswer(PushButton& no, PushButton& yes) {
    bool answer = false;
    auto onKey = [&](uint16_t key) {
        const int given = answerOfKey(key);
        if (given < 0) return true;
        (given ? yes : no).press(1);
        answer = given == 1;
        return false;
    };
    auto onSelect = [&](int x, int y) {
        // A press that returns false gives no answer: the buttons do not overlap, so the Yes test
        // fails too and the wait goes on.
        if (no.contains(x, y) && no.press(0)) return false;
        if (!yes.contains(x, y) || !yes.press(0)) return true;
        answer = true;
        return false;
    };
    runBoxInput(onKey, onSelect, [] { return false; });
    return answer;
}

} // namespace

bool confirmBox(const char* message) {
    const long size = gfxImageBytes(boxWidth, boxHeight);
    std::unique_ptr<uint8_t[]> saved(new (std::nothrow) uint8_t[size_t(size)]);
    std::unique_ptr<PushButton> no(newStandardButton(cx - 60, cy + 7, cx - 10, cy + 30, "~N~o"));
    std::unique_ptr<PushButton> yes(newStandardButton(cx + 10, cy + 7, cx + 60, cy + 30, "~Y~es"));
    // When the box cannot be made, nothing is drawn or asked and the caller gets Yes.
    if (!saved || !no || !yes || !no->isValid() || !yes->isValid()) return true;

    const int colour = gfxGetColor();
    // The pointer is hidden first, or its image would be saved with the background and painted
    // back later.
    hidePointer();
    gfxMoveTo(boxX1, boxY2);
    gfxGetImage(saved.get(), boxWidth, boxHeight);
    showPointer();
    drawBox(message, *no, *yes);
    // Enter answers Yes.
    const OpenBox open([&] {
        ScreenNode box = boxNode(message, boxX1, boxY1, boxX2, boxY2);
        box.children.push_back(boxButton(*no));
        box.children.push_back(boxButton(*yes, true));
        return box;
    });
    playAskingTones();
    const bool answer = waitForAnswer(*no, *yes);

    hidePointer();
    // Must be the same corner and size as for gfxGetImage, or the background lands in the wrong
    // place.
    gfxMoveTo(boxX1, boxY2);
    gfxPutImage(saved.get(), boxWidth, boxHeight);
    showPointer();
    gfxSetColor(colour);
    return answer;
}
