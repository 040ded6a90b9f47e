#pragma once
// Puts the host's frame into an SDL window, in one of two ways: through the window's own surface
// (the default: the whole-number scaling and the letterbox are done here and only the rows that
// changed are copied and sent), or through SDL's accelerated renderer and a streaming texture.
// Presentation is paced to the display's refresh: frames that come faster are merged, their
// changed rows added up, and shown together when the refresh is due.

#include "host/video/ShownFrame.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

class SdlScreen {
public:
    SdlScreen() = default;
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Sets up presentation into window; false when the renderer or texture cannot be made.
    bool create(SDL_Window* window, bool accelerated);

    // Takes the frame's changed rows; they are shown at once when the refresh is due.
    void present(const ShownFrame& frame);
    // Shows the whole frame again now (the window was exposed, resized or changed mode).
    void repaint();
    // Shows what is pending when the refresh is due.
    void presentIfDue();
    // Milliseconds until a pending frame is due, or -1 with nothing pending.
    int msUntilDue() const;

    // The image pixel under window point (x, y), kept inside the image.
    SDL_Point imagePoint(int x, int y) const;

    // The shortest time between presentations: the display's refresh unless changed (0 shows
    // every frame at once, for timing presentation itself).
    void paceEvery(uint64_t ms) { refreshMs = ms; }
    uint64_t refreshInterval() const { return refreshMs; }

private:
    struct Layout {
        int scale = 1;
        int left = 0;
        int top = 0;
    };
    void show(bool everything);
    void showOnSurface(bool everything);
    void showThroughRenderer(bool everything);
    void paintStaged(const RowRun& rows);
    Layout layoutFor(int width, int height) const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    const ShownFrame* frame = nullptr;
    // 640x480 image for the texture, or for surfaces the rows can't be painted into directly.
    std::vector<uint32_t> staged;
    SDL_Surface* stagedSurface = nullptr;
    std::vector<uint8_t> pendingRows = std::vector<uint8_t>(size_t(ShownFrame::height), 0);
    std::vector<RowRun> runs;
    bool pending = false;
    // What the last full paint of the window surface was made for; a change repaints it all.
    SDL_Surface* paintedSurface = nullptr;
    int paintedWidth = 0, paintedHeight = 0;
    Layout layout;
    uint64_t lastPresentMs = 0;
    uint64_t refreshMs = 16;
};
