#pragma once
// The window's icon, handed down by the program before its window opens, so that the title bar
// and the taskbar show the same picture as the program's menu entry. The window back end reads
// it when it creates the window; headless there is nothing to show it on.

#include <cstdint>

struct WindowIcon {
    int size = 0; // square: size x size pixels; 0 when there is none
    const uint32_t* pixels =
        nullptr; // 0xAARRGGBB, top row first; not owned, kept alive by the caller
};

void setWindowIcon(WindowIcon icon);
WindowIcon windowIcon();
