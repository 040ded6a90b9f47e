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
