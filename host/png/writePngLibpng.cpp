// writePng through libpng, for the native build (the browser build has writePngEncoder.cpp).

#include "host/png/writePng.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

// Lets the unique_ptr close the file on each return after it opened.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool writePng(const std::string& path, const uint32_t* pixels, int width, int height) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to setjmp, which then returns nonzero: an error in a
    // later png call lands in this branch, which frees the structures.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::unique_ptr<png_byte[]> row(new png_byte[size_t(width) * 3]);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = pixels + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            // libpng takes the row as bytes in red, green, blue order: 0x102030 becomes 10 20 30
            // in hex, and the top byte is dropped.
            row[x * 3] = png_byte(src[x] >> 16);
            row[x * 3 + 1] = png_byte(src[x] >> 8);
            row[x * 3 + 2] = png_byte(src[x]);
        }
        png_write_row(png, row.get());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing brings a failed write of still buffered bytes into the result.
    return std::fflush(file.get()) == 0;
}
