// Timings of the graphics kit's heaviest operations on a headless machine. The plain memset of
// one page is there to compare the kit's full-page fill against.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "host/video/frame.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Each benchmark sets up a fresh headless machine in mode 18 before its loop, so only the loop
// body is timed. The mode call resets the colour, font height and active page, so nothing one
// benchmark sets in the kit carries into the next. The loops write to the host's video memory or
// to local buffers, and the barriers in them keep the compiler from dropping writes that nothing
// reads.
void startMachine() {
    Host::start(HostSettings::headlessDefaults());
    gfxSetMode(18);
}

void FullPageFillRect(benchmark::State& state) {
    startMachine();
    int colour = 0;
    for (auto _ : state) {
        gfxSetColor(colour++ & 15);
        gfxFillRect(0, 639, 0, 479);
        benchmark::DoNotOptimize(Host::get().video.page(0));
        benchmark::ClobberMemory();
    }
    // A page holds one byte a pixel, so this rate compares directly with the memset's.
    state.SetBytesProcessed(int64_t(state.iterations()) * VideoMemory::pageBytes);
}
BENCHMARK(FullPageFillRect);

void FullPageMemset(benchmark::State& state) {
    startMachine();
    int colour = 0;
    for (auto _ : state) {
        std::memset(Host::get().video.page(0), colour++ & 15, VideoMemory::pageBytes);
        benchmark::DoNotOptimize(Host::get().video.page(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * VideoMemory::pageBytes);
}
BENCHMARK(FullPageMemset);

void TextLine78(benchmark::State& state) {
    startMachine();
    char line[79];
    for (int i = 0; i < 78; ++i)
        line[i] = char('!' + i);
    // Must follow startMachine, whose mode call puts the height back to 16.
    gfxSetFontHeight(int(state.range(0)));
    for (auto _ : state) {
        // gfxText moves the position past its end, so each pass has to return; from x = 4, 78
        // characters of 8 pixels cover columns 4 to 627, inside the page.
        gfxMoveTo(4, 100);
        gfxText(line, 78);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 78);
}
BENCHMARK(TextLine78)->Arg(8)->Arg(14)->Arg(16);

void FullPageCopyRect(benchmark::State& state) {
    startMachine();
    gfxSetPage(1);
    gfxFillPage();
    for (auto _ : state) {
        // Page 1 is the source and page 0 the destination; row 479 lands on row 479.
        gfxCopyRect(0, 639, 0, 479, 0, 479, 1, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * VideoMemory::pageBytes);
}
BENCHMARK(FullPageCopyRect);

void ExpandFrame(benchmark::State& state) {
    startMachine();
    Host& host = Host::get();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            host.video.row(0, y)[x] = uint8_t((x ^ y) & 15);
    std::vector<uint8_t> indices(VideoMemory::pageBytes);
    std::vector<uint32_t> pixels(VideoMemory::pageBytes);
    for (auto _ : state) {
        // Must come first: expandFrame reads the indices written here.
        composeIndices(host.video, host.mouse, indices.data());
        expandFrame(host.video, indices.data(), pixels.data());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ExpandFrame);

} // namespace

BENCHMARK_MAIN();
