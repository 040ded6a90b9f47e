/*
 * Decodes one UTF-8 character per call, moving the caller's index on every path so that a loop
 * over the text ends.
 */
#include "host/keyboard/utf8.h"

char32_t nextCodePoint(std::string_view text, size_t& i) {
    constexpr char32_t replacement = 0xFFFD;
    const unsigned char lead = (unsigned char)text[i++];
    if (lead < 0x80) return lead;
    // C0 and C1 could begin only overlong forms.
    const int extra = lead >= 0xF8   ? -1
                      : lead >= 0xF0 ? 3
                      : lead >= 0xE0 ? 2
                      : lead >= 0xC2 ? 1
                                     : -1;
    if (extra < 0) return replacement;
    // Keeps the lead's payload bits: E2 82 AC has extra 2, mask 0x0F, and builds 2, then 0x82,
    // then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    size_t at = i;
    for (int k = 0; k < extra; ++k, ++at) {
        if (at >= text.size() || ((unsigned char)text[at] & 0xC0) != 0x80) {
            i = at;
            return replacement;
        }
        code = (code << 6) | ((unsigned char)text[at] & 0x3F);
    }
    // The shortest form only, and no surrogate or code past U+10FFFF.
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    i = at;
    if (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return replacement;
    return code;
}
