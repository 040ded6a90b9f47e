#pragma once
// The two text changes of a word-wrapped field that may no longer fit its lines: typing a
// character and deleting one. The field's own layout check (its reflow) decides; a change
// after which the text does not fit is put back and the layout checked once more, which
// restores it. Both editors of the programs make their changes through these routines.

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
