// iconconv: turns a program's logo pixel map into its desktop icons.
//
//   iconconv MAP.txt PALETTE.txt ICON-NAME OUTPUT-FOLDER WINDOW-ICON.cpp [X,Y,W,H]
//            [SIZE=DRAWN.txt ...]
//
// The map is a pixel map as picconv reads it (one hexadecimal palette index per pixel, top row
// first); X,Y,W,H cut a part of it out first. A SIZE=DRAWN.txt names a map drawn by hand at that
// icon size (SIZE x SIZE pixels, '.' for a transparent one), which that size shows as it is: a
// logo that no whole factor fits into the size would otherwise leave much of the square empty,
// or lose its lines and letters to the shrink. The palette is the program's own palette file,
// which the build also compiles into the program (palette_source), so that it is written once:
// 16 lines of red, green and blue levels, each 0-63. The area of the corner pixel's colour that
// touches the map's edge becomes transparent, and the transparent border is trimmed.
//
// Icons are written as OUTPUT-FOLDER/hicolor/NxN/apps/ICON-NAME.png for each icon size. They stay
// crisp: every icon pixel is one palette colour or transparent. A size at least as large as the
// logo takes it at the largest whole factor that fits; a smaller size takes one pixel for each
// square of a whole number of logo pixels, the colour most of that square has. Either is centred.
//
// WINDOW-ICON.cpp defines the window's icon, the same pixels as the windowIconSize icon:
//   extern const uint32_t windowIconPixels[];  (0xAARRGGBB, top row first)
//   extern const int windowIconSize;

#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int windowIconSize = 64;
constexpr int transparent = -1;

// Colour indices, or transparent; row-major, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<int> pixels;
    int& at(int x, int y) { return pixels[size_t(y * width + x)]; }
    int at(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

using Palette = std::array<uint8_t, 48>;

bool fail(const std::string& text) {
    std::fprintf(stderr, "iconconv: %s\n", text.c_str());
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool readMap(const std::string& path, Image& image) {
    std::ifstream in(path);
    if (!in) return fail("cannot read " + path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (image.height == 0) image.width = int(line.size());
        if (int(line.size()) != image.width) return fail(path + ": rows of unequal width");
        for (char c : line) {
            if (c == '.') {
                image.pixels.push_back(transparent);
                continue;
            }
            if (hexValue(c) < 0) return fail(path + ": '" + std::string(1, c) + "' is no colour");
            image.pixels.push_back(hexValue(c));
        }
        ++image.height;
    }
    if (image.height == 0) return fail(path + " holds no pixel rows");
    return true;
}

// Reads the palette file: 48 levels of 0 to 63 (16 colours, red, green and blue), lines that
// start with # left out.
bool readPalette(const std::string& path, Palette& palette) {
    std::ifstream in(path);
    if (!in) return fail("cannot read the palette " + path);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream levels(line);
        for (int value; levels >> value;) {
            if (count == 48) return fail("more than 48 levels in " + path);
            if (value < 0 || value > 63) return fail("palette level out of 0 to 63 in " + path);
            palette[size_t(count++)] = uint8_t(value);
        }
        if (!levels.eof()) return fail("not a number in " + path + ": " + line);
    }
    if (count != 48) return fail("short palette in " + path);
    return true;
}

Image crop(const Image& image, int x0, int y0, int width, int height) {
    Image part{width, height, std::vector<int>(size_t(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            part.at(x, y) = image.at(x0 + x, y0 + y);
    return part;
}

// The corner colour's area touching the edge is the logo's background.
void clearBackground(Image& image) {
    const int background = image.at(0, 0);
    std::vector<std::pair<int, int>> todo;
    for (int x = 0; x < image.width; ++x)
        todo.insert(todo.end(), {{x, 0}, {x, image.height - 1}});
    for (int y = 0; y < image.height; ++y)
        todo.insert(todo.end(), {{0, y}, {image.width - 1, y}});
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        if (image.at(x, y) != background) continue;
        image.at(x, y) = transparent;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
}

Image trimmed(const Image& image) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != transparent) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return image;
    return crop(image, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// The colour most of the factor x factor square at (x0, y0) has; ties go to the first met.
int squareColour(const Image& logo, int x0, int y0, int factor) {
    std::array<int, 17> counts{};
    int best = transparent;
    for (int y = y0; y < y0 + factor; ++y)
        for (int x = x0; x < x0 + factor; ++x) {
            int colour = x < logo.width && y < logo.height ? logo.at(x, y) : transparent;
            if (++counts[size_t(colour + 1)] > counts[size_t(best + 1)]) best = colour;
        }
    return best;
}

Image iconOf(const Image& logo, int size) {
    const int side = std::max(logo.width, logo.height);
    Image icon{size, size, std::vector<int>(size_t(size * size), transparent)};
    if (side <= size) {
        const int factor = size / side;
        const int left = (size - logo.width * factor) / 2, top = (size - logo.height * factor) / 2;
        for (int y = 0; y < logo.height * factor; ++y)
            for (int x = 0; x < logo.width * factor; ++x)
                icon.at(left + x, top + y) = logo.at(x / factor, y / factor);
        return icon;
    }
    const int factor = (side + size - 1) / size;
    const int width = (logo.width + factor - 1) / factor,
              height = (logo.height + factor - 1) / factor;
    const int left = (size - width) / 2, top = (size - height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            icon.at(left + x, top + y) = squareColour(logo, x * factor, y * factor, factor);
    return icon;
}

// A 6-bit level shown as 8 bits, as the window shows it.
uint8_t level8(uint8_t level6) {
    return uint8_t((level6 << 2) | (level6 >> 4));
}

uint32_t argbOf(int colour, const Palette& palette) {
    if (colour == transparent) return 0;
    const uint8_t* rgb = &palette[size_t(colour * 3)];
    return 0xFF000000u | uint32_t(level8(rgb[0])) << 16 | uint32_t(level8(rgb[1])) << 8 |
           level8(rgb[2]);
}

bool writePng(const std::filesystem::path& path, const Image& icon, const Palette& palette) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(size_t(icon.width * 4));
    bool ok = png && info && setjmp(png_jmpbuf(png)) == 0;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(icon.width), png_uint_32(icon.height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                uint32_t argb = argbOf(icon.at(x, y), palette);
                png_byte* p = &row[size_t(x * 4)];
                p[0] = png_byte(argb >> 16), p[1] = png_byte(argb >> 8), p[2] = png_byte(argb);
                p[3] = png_byte(argb >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    ok = std::fclose(file) == 0 && ok;
    return ok || fail("cannot write " + path.string());
}

bool writeWindowIcon(const std::string& path, const Image& icon, const Palette& palette) {
    std::ofstream out(path, std::ios::binary);
    out << "// Generated by iconconv from the logo's pixel map; edit the map, not this file.\n\n"
           "#include <cstdint>\n\nextern const int windowIconSize = "
        << icon.width << ";\nextern const uint32_t windowIconPixels[] = {";
    char number[16];
    for (size_t i = 0; i < icon.pixels.size(); ++i) {
        std::snprintf(number, sizeof number, "0x%08X,", argbOf(icon.pixels[i], palette));
        out << (i % 8 == 0 ? "\n    " : " ") << number;
    }
    out << "\n};\n";
    return bool(out) || fail("cannot write " + path);
}

// "SIZE=DRAWN.txt": the hand-drawn icon of one size, which must be that size.
bool drawnArgument(const std::string& text, std::map<int, Image>& drawn) {
    const size_t equals = text.find('=');
    const int size = std::atoi(text.substr(0, equals).c_str());
    if (std::find(std::begin(iconSizes), std::end(iconSizes), size) == std::end(iconSizes))
        return fail("no icon size " + text.substr(0, equals));
    Image image;
    if (!readMap(text.substr(equals + 1), image)) return false;
    if (image.width != size || image.height != size)
        return fail(text.substr(equals + 1) + " is not " + std::to_string(size) + " pixels square");
    drawn[size] = image;
    return true;
}

bool cropArgument(const std::string& text, Image& image) {
    int x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &x, &y, &width, &height) != 4 || x < 0 || y < 0 ||
        width < 1 || height < 1 || x + width > image.width || y + height > image.height)
        return fail("crop " + text + " does not fit the map");
    image = crop(image, x, y, width, height);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: iconconv MAP.txt PALETTE.cpp:NAME ICON-NAME OUTPUT-FOLDER "
                             "WINDOW-ICON.cpp [X,Y,W,H] [SIZE=DRAWN.txt ...]\n");
        return 2;
    }
    Image logo;
    Palette palette{};
    std::map<int, Image> drawn;
    if (!readMap(argv[1], logo) || !readPalette(argv[2], palette)) return 1;
    for (int i = 6; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.find('=') != std::string::npos ? !drawnArgument(argument, drawn)
                                                    : !cropArgument(argument, logo))
            return 1;
    }
    clearBackground(logo);
    logo = trimmed(logo);
    for (int size : iconSizes) {
        std::filesystem::path folder = std::filesystem::path(argv[4]) / "hicolor" /
                                       (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        Image icon = drawn.count(size) ? drawn[size] : iconOf(logo, size);
        if (!writePng(folder / (std::string(argv[3]) + ".png"), icon, palette)) return 1;
        if (size == windowIconSize && !writeWindowIcon(argv[5], icon, palette)) return 1;
    }
    return 0;
}
