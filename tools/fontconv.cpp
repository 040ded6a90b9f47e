// fontconv: builds the graphics kit's ROM font from console fonts.
//
//   fontconv OUTPUT.cpp 8=FONT.psf 14=FONT.psf 16=FONT.psf
//
// Reads uncompressed PC Screen Fonts (version 1 or 2, 8 pixels wide) and writes a C++ source
// defining romFont8, romFont14 and romFont16 (gfx/romFont.h): 256 glyphs each in code page 437
// order. Each byte is mapped to its Unicode character and that character's glyph is looked up
// in the font's Unicode table. A character missing from one height is made from another height
// by scaling its rows. A font without a Unicode table is taken to be in code page 437 order.

#include "host/keyboard/cp437.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Glyph = std::vector<uint8_t>; // one byte a row

struct Font {
    int height = 0;
    std::string path;
    std::vector<Glyph> glyphs;
    std::map<char32_t, size_t> byCode; // first glyph of each code point
    bool hasTable = false;
};

uint32_t readLe32(const std::vector<uint8_t>& data, size_t at) {
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
           uint32_t(data[at + 3]) << 24;
}

void addCode(Font& font, char32_t code, size_t glyph) {
    font.byCode.emplace(code, glyph);
}

// Version 1 table: for each glyph 16-bit code points, 0xFFFE starting its sequences (which are
// not single characters and so are skipped), 0xFFFF ending the glyph's entry.
void readTable1(Font& font, const std::vector<uint8_t>& data, size_t at) {
    for (size_t glyph = 0; glyph < font.glyphs.size() && at + 1 < data.size(); ++glyph) {
        bool inSequence = false;
        while (at + 1 < data.size()) {
            const uint16_t v = uint16_t(data[at] | data[at + 1] << 8);
            at += 2;
            if (v == 0xFFFF) break;
            if (v == 0xFFFE)
                inSequence = true;
            else if (!inSequence)
                addCode(font, v, glyph);
        }
    }
}

// Decodes one UTF-8 character at data[at], moving at past it; nullopt on a malformed byte.
std::optional<char32_t> decodeUtf8(const std::vector<uint8_t>& data, size_t& at) {
    const uint8_t lead = data[at++];
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, code = lead & 0x07;
    else
        return std::nullopt;
    for (int i = 0; i < extra; ++i) {
        if (at >= data.size() || (data[at] & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (data[at++] & 0x3F);
    }
    return code;
}

// Version 2 table: UTF-8 characters, 0xFE starting sequences, 0xFF ending the glyph's entry.
void readTable2(Font& font, const std::vector<uint8_t>& data, size_t at) {
    for (size_t glyph = 0; glyph < font.glyphs.size() && at < data.size(); ++glyph) {
        bool inSequence = false;
        while (at < data.size()) {
            const uint8_t b = data[at];
            if (b == 0xFF) {
                ++at;
                break;
            }
            if (b == 0xFE) {
                inSequence = true;
                ++at;
                continue;
            }
            const std::optional<char32_t> code = decodeUtf8(data, at);
            if (code && !inSequence) addCode(font, *code, glyph);
        }
    }
}

bool readGlyphs(Font& font, const std::vector<uint8_t>& data, size_t at, size_t count,
                size_t bytesPerGlyph) {
    if (at + count * bytesPerGlyph > data.size()) return false;
    for (size_t i = 0; i < count; ++i) {
        const auto first = data.begin() + std::ptrdiff_t(at + i * bytesPerGlyph);
        font.glyphs.emplace_back(first, first + font.height);
    }
    return true;
}

std::string parseFont(Font& font, const std::vector<uint8_t>& data) {
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        const uint8_t mode = data[2];
        font.height = data[3];
        const size_t count = (mode & 0x01) ? 512 : 256;
        if (font.height == 0 || !readGlyphs(font, data, 4, count, size_t(font.height)))
            return "truncated glyph data";
        font.hasTable = (mode & 0x06) != 0;
        if (font.hasTable) readTable1(font, data, 4 + count * size_t(font.height));
        return "";
    }
    if (data.size() >= 32 && readLe32(data, 0) == 0x864AB572) {
        const uint32_t headerSize = readLe32(data, 8), flags = readLe32(data, 12);
        const uint32_t count = readLe32(data, 16), charSize = readLe32(data, 20);
        const uint32_t height = readLe32(data, 24), width = readLe32(data, 28);
        if (width != 8) return "glyphs are not 8 pixels wide";
        if (height == 0 || height > 64 || charSize < height || count > 65536) return "bad header";
        font.height = int(height);
        if (!readGlyphs(font, data, headerSize, count, charSize)) return "truncated glyph data";
        font.hasTable = (flags & 1) != 0;
        if (font.hasTable) readTable2(font, data, headerSize + size_t(count) * charSize);
        return "";
    }
    return "not a PC Screen Font";
}

std::optional<Font> loadFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fontconv: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    Font font;
    font.path = path;
    const std::string problem = parseFont(font, data);
    if (!problem.empty()) {
        std::fprintf(stderr, "fontconv: %s: %s\n", path.c_str(), problem.c_str());
        return std::nullopt;
    }
    return font;
}

const Glyph* findGlyph(const Font& font, uint8_t byte) {
    if (!font.hasTable) return byte < font.glyphs.size() ? &font.glyphs[byte] : nullptr;
    const auto it = font.byCode.find(cp437ToUnicode(byte));
    return it == font.byCode.end() ? nullptr : &font.glyphs[it->second];
}

// A glyph of another height brought to this one: each target row takes the OR of the source
// rows it covers, so thin strokes survive shrinking.
Glyph scaleRows(const Glyph& source, int height) {
    const int sourceHeight = int(source.size());
    Glyph out(size_t(height), 0);
    for (int r = 0; r < height; ++r) {
        const int from = r * sourceHeight / height;
        const int to = std::max(from + 1, (r + 1) * sourceHeight / height);
        for (int s = from; s < to && s < sourceHeight; ++s)
            out[size_t(r)] |= source[size_t(s)];
    }
    return out;
}

// The null byte, the space and the no-break space look like nothing.
bool showsNothing(uint8_t byte) {
    return byte == 0x00 || byte == 0x20 || byte == 0xFF;
}

// A glyph that can stand for the byte: some fonts map a character to an empty glyph, which is
// no better than not having it.
const Glyph* usableGlyph(const Font& font, uint8_t byte) {
    const Glyph* g = findGlyph(font, byte);
    if (g == nullptr || showsNothing(byte)) return g;
    for (uint8_t row : *g) {
        if (row != 0) return g;
    }
    return nullptr;
}

// The byte's glyph at the font's height: its own, or one scaled from the nearest other height.
Glyph glyphFor(const std::vector<Font>& fonts, size_t which, uint8_t byte, int& missing) {
    const Font& font = fonts[which];
    if (const Glyph* own = usableGlyph(font, byte)) return *own;
    const Font* best = nullptr;
    const Glyph* bestGlyph = nullptr;
    for (const Font& other : fonts) {
        const Glyph* g = &other == &font ? nullptr : usableGlyph(other, byte);
        const int distance = std::abs(other.height - font.height);
        if (g && (!best || distance < std::abs(best->height - font.height)))
            best = &other, bestGlyph = g;
    }
    if (bestGlyph) return scaleRows(*bestGlyph, font.height);
    if (!showsNothing(byte)) {
        std::fprintf(stderr, "fontconv: no glyph for byte 0x%02X (U+%04X) at height %d\n", byte,
                     unsigned(cp437ToUnicode(byte)), font.height);
        ++missing;
    }
    return Glyph(size_t(font.height), 0);
}

void writeTable(std::ostream& out, const std::vector<Font>& fonts, size_t which, int& missing) {
    const int height = fonts[which].height;
    out << "\nconst uint8_t romFont" << height << "[256 * " << height << "] = {\n";
    char buffer[16];
    for (int byte = 0; byte < 256; ++byte) {
        out << "   ";
        for (uint8_t row : glyphFor(fonts, which, uint8_t(byte), missing)) {
            std::snprintf(buffer, sizeof buffer, " 0x%02X,", row);
            out << buffer;
        }
        std::snprintf(buffer, sizeof buffer, " // %02X\n", byte);
        out << buffer;
    }
    out << "};\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fontconv OUTPUT.cpp HEIGHT=FONT.psf...\n");
        return 2;
    }
    std::vector<Font> fonts;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "fontconv: expected HEIGHT=FONT, got %s\n", arg.c_str());
            return 2;
        }
        const int wanted = std::atoi(arg.substr(0, eq).c_str());
        std::optional<Font> font = loadFont(arg.substr(eq + 1));
        if (!font) return 1;
        if (font->height != wanted) {
            std::fprintf(stderr, "fontconv: %s is %d rows high, not %d\n", font->path.c_str(),
                         font->height, wanted);
            return 1;
        }
        fonts.push_back(std::move(*font));
    }
    std::ostringstream out;
    out << "// Generated by fontconv from the system's console fonts; not to be edited.\n"
        << "#include \"gfx/romFont.h\"\n";
    int missing = 0;
    for (size_t i = 0; i < fonts.size(); ++i)
        writeTable(out, fonts, i, missing);
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.flush()) {
        std::fprintf(stderr, "fontconv: cannot write %s\n", argv[1]);
        return 1;
    }
    return missing == 0 ? 0 : 1;
}
