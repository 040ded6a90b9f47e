// Presentation costs, each as a ratio measured in the same run:
// - full-frame expansion (the page with the pointer over it, through the palette, into 32-bit
//   pixels) against a memcpy of the same output size;
// - one changed text row (16 pixel rows) presented against a full frame presented, through the
//   host's presentation path into a window-sized image at scale 1 and 2, with the cost of a
//   look that finds nothing changed (the compare of the page with the last one shown);
// - the same two through a real window's own surface (the X server's copy included), under a
//   virtual display of its own when there is none;
// - the graphics kit's full-page fill against a memset of the page.
// Times are the best of several batches, so a busy machine disturbs them less.

#include "bench/virtualDisplay.h"
#include "gfx/gfx.h"
#include "host/Host.h"
#include "host/sdl/SdlScreen.h"
#include "host/video/ShownFrame.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Microseconds one call of op takes: the best batch average of several.
template <typename Op> double microsecondsPer(Op op, int perBatch = 200, int batches = 15) {
    using clock = std::chrono::steady_clock;
    double best = 1e30;
    for (int b = 0; b < batches; ++b) {
        auto start = clock::now();
        for (int i = 0; i < perBatch; ++i)
            op(i);
        double us = std::chrono::duration<double, std::micro>(clock::now() - start).count();
        best = std::min(best, us / perBatch);
    }
    return best;
}

void report(const char* what, double us, const char* against, double baseUs) {
    std::printf("%-44s %9.2f us   %-30s %9.2f us   ratio %6.2f\n", what, us, against, baseUs,
                us / baseUs);
}

// A window in memory: paints the changed rows at its scale like the window's own surface does.
class MemoryWindow final : public Backend {
public:
    explicit MemoryWindow(int scale)
        : scale(scale), pixels(size_t(640 * scale) * size_t(480 * scale)) {}
    void setVisible(bool) override {}
    void poll(HostInput&) override {}
    void wait(HostInput&, int) override {}
    void present(const ShownFrame& frame) override {
        PixelTarget target{pixels.data(), 640 * scale, 640 * scale, 480 * scale};
        for (const RowRun& run : frame.changedRuns())
            frame.paint(target, scale, 0, 0, run);
    }
    void setTone(int) override {}

private:
    int scale;
    std::vector<uint32_t> pixels;
};

int windowScale = 1;

std::unique_ptr<Backend> openMemoryWindow(const WindowLook&, int, bool, bool, std::string*) {
    return std::make_unique<MemoryWindow>(windowScale);
}

Host& startMachine(bool window) {
    HostSettings settings = HostSettings::headlessDefaults();
    if (window) settings.video = HostSettings::Video::window;
    Host::setWindowFactory(&openMemoryWindow);
    Host& host = Host::start(settings);
    gfxSetMode(18);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            host.video.row(0, y)[x] = uint8_t((x / 8 + y / 16) & 15);
    host.mouse.reset();
    host.mouse.show();
    return host;
}

// Rows 200-215 (one line of 16-pixel text) rewritten the way the graphics kit writes: row by row.
void writeTextRow(VideoMemory& video, int colour) {
    for (int y = 200; y < 216; ++y)
        std::memset(video.row(0, y), colour, 640);
}

void expansionAgainstMemcpy() {
    Host& host = startMachine(false);
    ShownFrame frame;
    std::vector<uint32_t> out(VideoMemory::pageBytes), source(out.size(), 7);
    PixelTarget target{out.data(), 640, 640, 480};
    double expand = microsecondsPer([&](int) {
        frame.invalidate();
        frame.update(host.video, host.mouse);
        frame.paint(target, 1, 0, 0, RowRun{0, 480});
    });
    double copy = microsecondsPer([&](int i) {
        source[size_t(i) & 1023] = uint32_t(i);
        std::memcpy(out.data(), source.data(), out.size() * sizeof(uint32_t));
    });
    report("full-frame expansion (pointer, palette)", expand, "memcpy of the output", copy);
}

void oneRowAgainstFullFrame(int scale) {
    windowScale = scale;
    Host& host = startMachine(true);
    double row = microsecondsPer([&](int i) {
        writeTextRow(host.video, i & 15);
        host.idleUntil(noWake);
    });
    double none = microsecondsPer([&](int) { host.idleUntil(noWake); });
    PaletteEntry colours[2] = {{10, 20, 30}, {40, 50, 60}};
    double full = microsecondsPer([&](int i) {
        host.video.setPaletteEntry(3, colours[i & 1]);
        host.idleUntil(noWake);
    });
    char what[64];
    std::snprintf(what, sizeof what, "one text row presented, scale %d", scale);
    report(what, row, "full frame presented", full);
    std::printf("%-44s %9.2f us   (the page compare alone); one row %.1fx faster\n",
                "  nothing changed", none, full / row);
}

// One text row against a full frame through the window's surface, at once (no refresh pacing).
void windowRowAgainstFullFrame(int scale) {
    SDL_Window* window = SDL_CreateWindow("frame_bench", 0, 0, 640 * scale, 480 * scale, 0);
    SdlScreen screen;
    if (!window || !screen.create(window, false)) {
        std::printf("window at scale %d: %s\n", scale, SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    screen.paceEvery(0);
    Host& host = startMachine(false);
    ShownFrame frame;
    frame.update(host.video, host.mouse);
    screen.present(frame);
    double row = microsecondsPer(
        [&](int i) {
            writeTextRow(host.video, i & 15);
            frame.update(host.video, host.mouse);
            screen.present(frame);
        },
        50, 10);
    PaletteEntry colours[2] = {{10, 20, 30}, {40, 50, 60}};
    double full = microsecondsPer(
        [&](int i) {
            host.video.setPaletteEntry(3, colours[i & 1]);
            frame.update(host.video, host.mouse);
            screen.present(frame);
        },
        50, 10);
    char what[64];
    std::snprintf(what, sizeof what, "window: one text row, scale %d", scale);
    report(what, row, "full frame", full);
    std::printf("%-44s one row %.1fx faster\n", "", full / row);
    SDL_DestroyWindow(window);
}

void windowPresentation() {
    pid_t server = haveDisplay() ? 0 : startVirtualDisplay();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (server < 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::puts("window: no display, not measured");
    } else {
        windowRowAgainstFullFrame(1);
        windowRowAgainstFullFrame(2);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    stopProgram(server);
}

void fillAgainstMemset() {
    Host& host = startMachine(false);
    double fill = microsecondsPer([](int i) {
        gfxSetColor(i & 15);
        gfxFillRect(0, 639, 0, 479);
    });
    double set = microsecondsPer(
        [&](int i) { std::memset(host.video.page(0), i & 15, VideoMemory::pageBytes); });
    report("full-page fill", fill, "memset of the page", set);
}

} // namespace

int main() {
    expansionAgainstMemcpy();
    oneRowAgainstFullFrame(1);
    oneRowAgainstFullFrame(2);
    windowPresentation();
    fillAgainstMemset();
    return 0;
}
