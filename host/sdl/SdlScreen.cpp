/*
 * Gathers changed rows of a 640x480 frame until the refresh interval has passed, then paints them
 * through a streaming texture or into the window's surface. Both present() and repaint() lead to
 * show(), which turns the row flags into runs and hands them to one of the two paths. create()
 * must come first: it sizes staged, and whether it made a renderer picks the path, in imagePoint()
 * too. Only a pointer to the frame is kept, so the frame must outlive later presentIfDue() and
 * repaint() calls.
 */
#include "host/sdl/SdlScreen.h"

#include <algorithm>

namespace {

constexpr int imageWidth = ShownFrame::width;
constexpr int imageHeight = ShownFrame::height;

// The part of r inside width x height, with zero size when they don't meet. In a 600 wide window
// at scale 1, x -20 and width 640 become x 0 and width 600.
SDL_Rect clipped(SDL_Rect r, int width, int height) {
    int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    int x1 = std::min(width, r.x + r.w), y1 = std::min(height, r.y + r.h);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

// The texture goes before its renderer, because destroying a renderer frees its textures too.
// stagedSurface only borrows the pixels of staged, which the vector frees itself.
SdlScreen::~SdlScreen() {
    if (stagedSurface) SDL_FreeSurface(stagedSurface);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
}

bool SdlScreen::create(SDL_Window* target, bool accelerated) {
    window = target;
    SDL_DisplayMode mode;
    // A rate of 0 means SDL doesn't know it, and the default interval stays. 60 Hz gives 1000 / 60
    // = 16 ms; the lower bound of 1 keeps rates above 1000 Hz from rounding to no pacing.
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        refreshMs = std::max<uint64_t>(1, uint64_t(1000 / mode.refresh_rate));
    staged.assign(size_t(imageWidth) * imageHeight, 0);
    if (!accelerated) return true;
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, imageWidth, imageHeight);
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                imageWidth, imageHeight);
    if (!texture) return false;
    // A new texture's contents are undefined, so it starts black in case a repaint comes before
    // the first frame.
    SDL_UpdateTexture(texture, nullptr, staged.data(), imageWidth * 4);
    return true;
}

SdlScreen::Layout SdlScreen::layoutFor(int width, int height) const {
    Layout l;
    // 1920x1080 gives min(3, 2) = 2, left 320 and top 60. A window smaller than the image keeps
    // scale 1 and gets negative offsets, which crop it evenly around the centre.
    l.scale = std::max(1, std::min(width / imageWidth, height / imageHeight));
    l.left = (width - imageWidth * l.scale) / 2;
    l.top = (height - imageHeight * l.scale) / 2;
    return l;
}

void SdlScreen::present(const ShownFrame& shown) {
    frame = &shown;
    // Rows are only ever added here, so those of a frame not yet shown stay marked.
    for (const RowRun& run : shown.changedRuns())
        std::fill_n(pendingRows.begin() + run.first, run.count, uint8_t(1));
    pending = true;
    presentIfDue();
}

int SdlScreen::msUntilDue() const {
    if (!pending) return -1;
    uint64_t now = SDL_GetTicks64();
    uint64_t due = lastPresentMs + refreshMs;
    return due > now ? int(due - now) : 0;
}

void SdlScreen::presentIfDue() {
    if (pending && msUntilDue() == 0) show(false);
}

void SdlScreen::repaint() {
    show(true);
}

void SdlScreen::show(bool everything) {
    runs.clear();
    if (everything) {
        runs.push_back(RowRun{0, imageHeight});
    } else {
        for (int y = 0; y < imageHeight; ++y) {
            if (!pendingRows[size_t(y)]) continue;
            // A row that directly follows the last run extends it: rows 3, 4, 5 and 9 become {3,
            // 3} and {9, 1}.
            if (!runs.empty() && runs.back().first + runs.back().count == y)
                ++runs.back().count;
            else
                runs.push_back(RowRun{y, 1});
        }
    }
    std::fill(pendingRows.begin(), pendingRows.end(), uint8_t(0));
    pending = false;
    if (renderer)
        showThroughRenderer(everything);
    else
        showOnSurface(everything);
    lastPresentMs = SDL_GetTicks64();
}

void SdlScreen::showThroughRenderer(bool everything) {
    PixelTarget image{staged.data(), imageWidth, imageWidth, imageHeight};
    for (const RowRun& run : runs) {
        if (!frame) break;
        frame->paint(image, 1, 0, 0, run);
        SDL_Rect rows{0, run.first, imageWidth, run.count};
        SDL_UpdateTexture(texture, &rows, staged.data() + size_t(run.first) * imageWidth,
                          imageWidth * 4);
    }
    // The whole texture is drawn even for one changed row, since the back buffer can't be relied
    // on after a present. The clear also blackens the bars around the image.
    if (runs.empty() && !everything) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// The rows go straight into the window's pixels when the surface is 32-bit 0x00RRGGBB;
// otherwise they are painted into a staging image and converted by SDL's blit.
void SdlScreen::showOnSurface(bool everything) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    // A different surface or size holds none of the earlier picture, so the changed rows alone
    // would not do. paintedSurface starts null, which makes the first paint a full one and sets
    // layout.
    if (surface != paintedSurface || surface->w != paintedWidth || surface->h != paintedHeight) {
        everything = true;
        runs.assign(1, RowRun{0, imageHeight});
    }
    if (everything) {
        layout = layoutFor(surface->w, surface->h);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        paintedSurface = surface;
        paintedWidth = surface->w;
        paintedHeight = surface->h;
    }
    if (frame) {
        bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
        // When locking fails, direct turns false and the rows go through the blit instead.
        if (direct && SDL_MUSTLOCK(surface)) direct = SDL_LockSurface(surface) == 0;
        // Read after the lock, as pixels may only be valid while it is held. The pitch is in bytes
        // and can exceed the width, hence the division by 4 for a stride in pixels.
        PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                           surface->h};
        for (const RowRun& run : runs) {
            if (direct) {
                frame->paint(target, layout.scale, layout.left, layout.top, run);
                continue;
            }
            paintStaged(run);
            SDL_Rect from{0, run.first, imageWidth, run.count};
            SDL_Rect to{layout.left, layout.top + run.first * layout.scale,
                        imageWidth * layout.scale, run.count * layout.scale};
            SDL_BlitScaled(stagedSurface, &from, surface, &to);
        }
        if (direct && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    if (everything) {
        SDL_UpdateWindowSurface(window);
        return;
    }
    std::vector<SDL_Rect> rects;
    // With scale 2 and top 60, run {100, 3} covers window rows 260 to 265. Clipping matters when
    // the offsets are negative, as the rectangles must lie inside the surface.
    for (const RowRun& run : runs) {
        SDL_Rect r = clipped(SDL_Rect{layout.left, layout.top + run.first * layout.scale,
                                      imageWidth * layout.scale, run.count * layout.scale},
                             surface->w, surface->h);
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
}

// The surface is made once around the memory of staged, so painting there is enough for the blit
// to see it; staged must not be reallocated afterwards. frame must be set.
void SdlScreen::paintStaged(const RowRun& rows) {
    if (!stagedSurface)
        stagedSurface = SDL_CreateRGBSurfaceWithFormatFrom(
            staged.data(), imageWidth, imageHeight, 32, imageWidth * 4, SDL_PIXELFORMAT_RGB888);
    frame->paint(PixelTarget{staged.data(), imageWidth, imageWidth, imageHeight}, 1, 0, 0, rows);
}

SDL_Point SdlScreen::imagePoint(int x, int y) const {
    // The renderer reports events in the image's own coordinates already.
    if (!renderer) {
        // Uses the layout of the last full paint. With left 320 and scale 2, x 325 gives column 2,
        // while x 1700 gives 690 and is clamped to 639.
        int dx = x - layout.left, dy = y - layout.top;
        x = dx < 0 ? -1 : dx / layout.scale;
        y = dy < 0 ? -1 : dy / layout.scale;
    }
    return SDL_Point{std::clamp(x, 0, imageWidth - 1), std::clamp(y, 0, imageHeight - 1)};
}
