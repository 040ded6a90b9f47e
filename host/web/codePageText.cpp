/*
 * Builds the page's character table as one string, encoding each character in one to three UTF-8
 * bytes.
 */
#include "host/web/codePageText.h"

#include "host/keyboard/cp437.h"

#include <cstdint>

std::string codePageAsUtf8() {
    std::string text;
    for (int byte = 0; byte < 256; ++byte) {
        // A zero byte here would end the text early where WebBackend passes it as a C string.
        const char32_t c = byte == 0 ? U' ' : cp437ToUnicode(uint8_t(byte));
        if (c < 0x80) {
            text += char(c);
        } else if (c < 0x800) {
            text += char(0xC0 | (c >> 6));
            text += char(0x80 | (c & 0x3F));
        } else {
            // Every character of the code page lies in the Basic Multilingual Plane.
            text += char(0xE0 | (c >> 12));
            text += char(0x80 | ((c >> 6) & 0x3F));
            text += char(0x80 | (c & 0x3F));
        }
    }
    return text;
}
