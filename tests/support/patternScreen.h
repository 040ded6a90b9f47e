#pragma once
// A machine's screen for the shown frame's tests: a pattern that uses every colour, the pointer
// shown at (100, 100), and its frame taken once (the first take: everything).

#include "host/mouse/MouseDriver.h"
#include "host/video/ShownFrame.h"
#include "host/video/VideoMemory.h"

#include <cstdint>

struct PatternScreen {
    VideoMemory video;
    MouseDriver mouse;
    ShownFrame frame;

    PatternScreen() {
        video.reset();
        for (int y = 0; y < VideoMemory::height; ++y)
            for (int x = 0; x < VideoMemory::width; ++x)
                video.row(0, y)[x] = uint8_t((x / 8 + y) & 15);
        mouse.reset();
        mouse.hardwareMove(100, 100);
        mouse.show();
        frame.update(video, mouse);
    }
};
