#pragma once
// What both programs' word-wrapped text fields do alike around their editing keys: the outline
// of one key, the two text changes that may no longer fit the lines (typing a character and
// deleting one), Ctrl-Y, the cursor's blink and the zeroed line tables. The field's own layout
// check (its reflow) decides whether a change fits; a change after which the text does not fit
// is put back and the layout checked once more, which restores it. The survey's Editor and the
// prompt builder's EditPane both edit through these routines.

#include "toolkit/common/editKeys.h"

#include <cstdint>
#include <functional>

enum class TextEdit {
    changed,   // the text changed and fits
    unchanged, // nothing to do (a deletion at the end of the text)
    refused,   // the change could not be made (a full text) or was undone (it did not fit)
};

// Types ch at offset of text (NUL-terminated, room for maxLength characters): inserted before
// the character there, or over it in overwrite mode (appended at the end). A full text takes
// no inserted or appended character.
TextEdit typeIntoText(char* text, int maxLength, int offset, char ch, bool insert,
                      const std::function<bool()>& fits);

// Removes the character at offset.
TextEdit deleteFromText(char* text, int offset, const std::function<bool()>& fits);

// Ctrl-Y: removes the cursor's line (removeCursorLine) and lays the text out again (reflow's
// answer is not needed: the text only got shorter). Every line from the cursor's down is marked
// in lineDirty, since each shows other text afterwards, also where its start and length happen
// to come out the same.
void removeLineOfText(char* text, const LineTable& lines, int16_t* lineDirty, TextCursor& cursor,
                      const std::function<bool()>& reflow);

// The steps of one editing key in which the fields differ; runEditKey holds the outline.
struct EditKeySteps {
    // Clears the dirty marks and hides the cursor for the work; true when it was shown.
    std::function<bool()> begin;
    // Del, and Backspace once its move reached another character.
    std::function<void()> deleteAtCursor;
    // Del only, before deleting: takes the cursor to the character the screen shows there. May
    // be empty.
    std::function<void()> toShownCharacter;
    // The Left move of Backspace; true when the cursor reached another character (at the text's
    // start, or at the end of a line cut without a separator, it may not).
    std::function<bool()> stepBack;
    // Ctrl-Y.
    std::function<void()> removeLine;
    // Any other key: the moves and typing, where the fields' rules differ. False when the key is
    // not used; the cursor then stays hidden until the next blink.
    std::function<bool(uint16_t key)> otherKey;
    // After a used key: the cursor's line and column, the dirty lines drawn, the cursor shown
    // again when begin found it shown.
    std::function<void(bool wasShown)> finish;
};

// One key: Ins toggles insertMode, Del deletes at the cursor, Backspace is Left and then, when
// the cursor moved, Del; Ctrl-Y removes the line; other keys go to otherKey. True when the key
// was used.
bool runEditKey(uint16_t key, int16_t& insertMode, const EditKeySteps& steps);

// The cursor's blink: once the clock (now, read by the field: the polled pane's read lets the
// host pump its input, the survey's event loop pumps it itself) has passed nextBlink, toggle runs
// and the next toggle is due blinkTicks later. The host, which sleeps while the program waits, is
// asked to wake for it, or to show the toggles itself while the program sleeps (Host::blinkBy):
// the caller keeps nextBlink and toggle alive until its next wait for input, or forgets the
// blink (forgetBlink) before it goes.
void blinkWhenDue(uint32_t now, uint32_t& nextBlink, int blinkTicks,
                  const std::function<void()>& toggle);
// The field whose blink kept nextBlink goes: a blink it asked for that the host has not shown
// yet is dropped, so that the host never calls into a field that is gone.
void forgetBlink(const uint32_t& nextBlink);

// A heap table of entries zeroed 16-bit values: null for no entries or when memory ran out.
int16_t* newZeroedTable(int entries);
