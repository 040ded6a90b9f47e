#pragma once
// The icon an X window shows in the title bar and the taskbar (_NET_WM_ICON). Kept apart because
// the X headers' macros clash with ordinary names.

#include <cstdint>
#include <string>
#include <vector>

struct X11Icon {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, top row first
};

// The window's first icon; empty when it has none.
X11Icon windowIconOf(const std::string& display, unsigned long window);

// Whether icon is the size x size picture pixels (0xAARRGGBB, top row first).
inline bool iconIs(const X11Icon& icon, const uint32_t* pixels, int size) {
    return icon.width == size && icon.height == size &&
           icon.pixels == std::vector<uint32_t>(pixels, pixels + size * size);
}
