/*
 * Carries out editing keys on a text buffer owned by the field, which supplies its layout check
 * and cursor steps as callbacks. A change is made in place first and then tried with fits; if that
 * fails it is reversed and fits runs again, so the line tables describe the restored text. The
 * blink is shared with the host, which keeps a pointer to the field's nextBlink until the blink is
 * forgotten.
 */
#include "toolkit/common/textEdits.h"

#include "toolkit/common/hostLink.h"

#include <cstring>
#include <new>

TextEdit typeIntoText(char* text, int maxLength, int offset, char ch, bool insert,
                      const std::function<bool()>& fits) {
    int length = int(std::strlen(text));
    bool atEnd = text[offset] == '\0';
    if (insert) {
        if (length >= maxLength) return TextEdit::refused;
        insertCharAt(text, offset, ch);
        if (fits()) return TextEdit::changed;
        removeCharAt(text, offset);
    } else {
        // Overwriting a character keeps the length, so a full text refuses only at its end.
        if (atEnd && length >= maxLength) return TextEdit::refused;
        char replaced = text[offset];
        text[offset] = ch;
        // The old terminator was just overwritten.
        if (atEnd) text[offset + 1] = '\0';
        if (fits()) return TextEdit::changed;
        text[offset] = replaced;
    }
    fits();
    return TextEdit::refused;
}

TextEdit deleteFromText(char* text, int offset, const std::function<bool()>& fits) {
    // Without this the terminator itself would be removed.
    if (text[offset] == '\0') return TextEdit::unchanged;
    char removed = text[offset];
    removeCharAt(text, offset);
    if (fits()) return TextEdit::changed;
    insertCharAt(text, offset, removed);
    fits();
    return TextEdit::refused;
}

void removeLineOfText(char* text, const LineTable& lines, int16_t* lineDirty, TextCursor& cursor,
                      const std::function<bool()>& reflow) {
    // Marked before the removal, while lastLine still describes the old layout.
    for (int j = cursor.line; j <= lines.lastLine; ++j)
        lineDirty[j] = 1;
    removeCursorLine(text, lines, cursor);
    reflow();
}

// A key that otherKey turns down returns without finish; a Backspace that could not move still
// counts as used.
bool runEditKey(uint16_t key, int16_t& insertMode, const EditKeySteps& steps) {
    const bool wasShown = steps.begin();
    switch (key) {
    case kbIns:
        insertMode = int16_t(!insertMode);
        break;
    case kbDel:
        if (steps.toShownCharacter) steps.toShownCharacter();
        steps.deleteAtCursor();
        break;
    case kbBackspace:
        if (steps.stepBack()) steps.deleteAtCursor();
        break;
    case kbCtrlY:
        steps.removeLine();
        break;
    default:
        if (!steps.otherKey(key)) return false;
    }
    steps.finish(wasShown);
    return true;
}

void blinkWhenDue(uint32_t now, uint32_t& nextBlink, int blinkTicks,
                  const std::function<void()>& toggle) {
    // With nextBlink 100 and blinkTicks 8, tick 101 toggles and sets 109, so the next toggle comes
    // at 110, 9 ticks later.
    if (now > nextBlink) {
        toggle();
        nextBlink = now + uint32_t(blinkTicks);
    }
    // The toggles while nothing else happens come on the first tick past nextBlink, then every
    // blinkTicks + 1 ticks. The host may show them itself while the program sleeps; it brings
    // the cursor and nextBlink to them before the program runs again.
    hostServices().waits.blinkBy(
        &nextBlink, nextBlink + 1, uint32_t(blinkTicks) + 1,
        [&nextBlink, toggle] {
            // A toggle may change nextBlink itself; the value is put back because the second
            // callback sets it from the last tick shown.
            const uint32_t kept = nextBlink;
            toggle();
            nextBlink = kept;
        },
        [&nextBlink, blinkTicks](uint32_t lastTick) {
            nextBlink = lastTick + uint32_t(blinkTicks);
        });
}

void forgetBlink(const uint32_t& nextBlink) {
    // The address identifies the blink. Without a host, hostServices would end the process.
    if (hostMade()) hostServices().waits.forgetBlink(&nextBlink);
}

int16_t* newZeroedTable(int entries) {
    return entries > 0 ? new (std::nothrow) int16_t[size_t(entries)]() : nullptr;
}
