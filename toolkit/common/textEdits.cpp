#include "toolkit/common/textEdits.h"

#include "toolkit/common/editKeys.h"

#include <cstring>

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
        if (atEnd && length >= maxLength) return TextEdit::refused;
        char replaced = text[offset];
        text[offset] = ch;
        if (atEnd) text[offset + 1] = '\0';
        if (fits()) return TextEdit::changed;
        text[offset] = replaced;
    }
    fits();
    return TextEdit::refused;
}

TextEdit deleteFromText(char* text, int offset, const std::function<bool()>& fits) {
    if (text[offset] == '\0') return TextEdit::unchanged;
    char removed = text[offset];
    removeCharAt(text, offset);
    if (fits()) return TextEdit::changed;
    insertCharAt(text, offset, removed);
    fits();
    return TextEdit::refused;
}
