#include "host/web/WebBackend.h"

#include "host/video/ShownFrame.h"
#include "host/web/BrowserKeyboard.h"
#include "host/web/codePageText.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// One event the page queued, as doshost_next_event() writes it: six numbers, then the key's two
// names (KeyboardEvent.code and .key) at bytes 24 and 56.
struct PageEvent {
    enum Type : int32_t { none, keyDown, keyUp, pointer, button };
    int32_t type = none;
    int32_t mods = 0;
    int32_t x = 0, y = 0;
    int32_t buttonIndex = 0, down = 0;
    char code[32] = {};
    char key[16] = {};
};

static_assert(offsetof(PageEvent, code) == 24 && offsetof(PageEvent, key) == 56);

} // namespace

// The page's half of the back end lives in web/doshost.js as Module.doshost; these are the calls
// into it.
EM_JS(void, doshost_sleep, (int ms),
      { Asyncify.handleSleep(function(wakeUp) { Module.doshost.sleep(ms, wakeUp); }); });
EM_JS(int, doshost_next_event, (void* event), {
    var e = Module.doshost.nextEvent();
    if (!e) return 0;
    var at = event >> 2;
    HEAP32[at] = e.type;
    HEAP32[at + 1] = e.mods;
    HEAP32[at + 2] = e.x || 0;
    HEAP32[at + 3] = e.y || 0;
    HEAP32[at + 4] = e.button || 0;
    HEAP32[at + 5] = e.down || 0;
    stringToUTF8(e.code || "", event + 24, 32);
    stringToUTF8(e.key || "", event + 56, 16);
    return 1;
});
EM_JS(int, doshost_has_events, (), { return Module.doshost.hasEvents(); });
EM_JS(void, doshost_paint, (const void* rgba, int left, int top, int columns, int rows), {
    Module.doshost.paint(new Uint8ClampedArray(HEAPU8.buffer, rgba, columns * rows * 4), left, top,
                         columns, rows);
});
EM_JS(void, doshost_blink,
      (const void* shown, const void* toggled, int left, int top, int columns, int rows,
       double firstMs, double periodMs, int firstTick, int periodTicks),
      {
          var size = columns * rows * 4;
          Module.doshost.blink(new Uint8ClampedArray(HEAPU8.buffer, shown, size),
                               new Uint8ClampedArray(HEAPU8.buffer, toggled, size), left, top,
                               columns, rows, firstMs, periodMs, firstTick >>> 0, periodTicks);
      });
EM_JS(void, doshost_end_blink, (int toggles), { Module.doshost.endBlink(toggles >>> 0); });
EM_JS(void, doshost_show, (int visible), { Module.doshost.show(visible); });
EM_JS(void, doshost_awaiting_input, (int awaiting), { Module.doshost.awaitingInput(awaiting); });
EM_JS(void, doshost_tone, (int hz), { Module.doshost.tone(hz); });
EM_JS(void, doshost_code_page, (const char* utf8),
      { Module.doshost.codePage(UTF8ToString(utf8)); });
EM_JS(void, doshost_describe, (const char* json), { Module.doshost.describe(UTF8ToString(json)); });

namespace {

constexpr int width = ShownFrame::width;
constexpr int height = ShownFrame::height;

// A 0xRRGGBB pixel as canvas pixels are in memory, R, G, B, A: little-endian 0xAABBGGRR.
uint32_t canvasPixel(uint32_t c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

class WebBackend final : public Backend {
public:
    WebBackend();

    void setVisible(bool visible) override { doshost_show(visible); }
    void poll(HostInput& input) override;
    void wait(HostInput& input, int timeoutMs) override;
    // The program waits for input with nothing pending: what it drew is its answer to the last
    // input, and input it ignores until it asks (a box drops what came before it was up) has
    // been dropped. The page says so to whoever drives it.
    void idle(HostInput& input, int timeoutMs) override {
        doshost_awaiting_input(1);
        wait(input, timeoutMs);
        doshost_awaiting_input(0);
    }
    // The page's painter shows a blinking figure by itself, on its own timer, so that the
    // program is not resumed for each toggle: the page wakes it only for input.
    bool blinksByItself() const override { return true; }
    bool idleBlinking(const BlinkPicture& picture) override;
    void endBlink(uint32_t toggles) override { doshost_end_blink(int(toggles)); }
    void present(const ShownFrame& frame) override;
    void setTone(int hz) override { doshost_tone(hz); }
    // The page lays accessible elements over its canvas (web/accessibility.js).
    bool mirrorsDescription() const override { return true; }
    void showDescription(const ScreenNode& screen, const std::vector<Announcement>& said) override;

private:
    void sleep(int timeoutMs);
    void handle(const PageEvent& event, HostInput& input);
    void presentRun(const ShownFrame& frame, RowRun run);

    BrowserKeyboard keyboard;
    // The frame as the page has it: RGBA bytes, row after row; 0 (which no shown pixel is, its
    // alpha being opaque) until the first present, so that the first one sends every pixel.
    std::vector<uint32_t> rgba;
    // The rectangle of a present that changed, its rows one after another.
    std::vector<uint32_t> changedRect;
    // A blinking figure's two pictures as canvas pixels.
    std::vector<uint32_t> blinkShown, blinkToggled;
    double lastResumedMs = 0;
    int pointerX = -1, pointerY = -1;
};

WebBackend::WebBackend() : rgba(size_t(width) * height, 0u) {
    changedRect.reserve(size_t(width) * height);
    doshost_code_page(codePageAsUtf8().c_str());
    lastResumedMs = emscripten_get_now();
}

void WebBackend::sleep(int timeoutMs) {
    doshost_sleep(timeoutMs);
    lastResumedMs = emscripten_get_now();
}

void WebBackend::poll(HostInput& input) {
    PageEvent event;
    while (doshost_next_event(&event))
        handle(event, input);
}

void WebBackend::wait(HostInput& input, int timeoutMs) {
    // Input already queued ends the wait before it begins. A look without waiting (a program
    // that prints and only asks for Esc) still lets the page run once a display refresh.
    if (!doshost_has_events()) {
        if (timeoutMs != 0)
            sleep(timeoutMs);
        else if (emscripten_get_now() - lastResumedMs >= refreshMs())
            sleep(0);
    }
    poll(input);
}

bool WebBackend::idleBlinking(const BlinkPicture& picture) {
    if (doshost_has_events()) return false;
    blinkShown.resize(picture.shown.size());
    blinkToggled.resize(picture.toggled.size());
    std::transform(picture.shown.begin(), picture.shown.end(), blinkShown.begin(), canvasPixel);
    std::transform(picture.toggled.begin(), picture.toggled.end(), blinkToggled.begin(),
                   canvasPixel);
    doshost_blink(blinkShown.data(), blinkToggled.data(), picture.left, picture.top,
                  picture.columns, picture.rows, picture.firstMs, picture.periodMs,
                  int(picture.firstTick), int(picture.periodTicks));
    doshost_awaiting_input(1);
    sleep(-1);
    doshost_awaiting_input(0);
    return true;
}

void WebBackend::present(const ShownFrame& frame) {
    for (const RowRun& run : frame.changedRuns())
        presentRun(frame, run);
    // A program that works without waiting (a script on the virtual clock, a long print) still
    // lets the page show its frames, once a display refresh.
    if (emscripten_get_now() - lastResumedMs >= refreshMs()) sleep(0);
}

// The page gets only the rectangle of the run's pixels that differ from what it has (a blinking
// cursor is a few columns of a few rows), or nothing when the run's colours are what it has: the
// less the page draws, the less the browser composites again.
void WebBackend::presentRun(const ShownFrame& frame, RowRun run) {
    const std::array<uint32_t, 16>& colours = frame.colours();
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = run.first; y < run.first + run.count; ++y) {
        const uint8_t* indices = frame.row(y);
        uint32_t* out = rgba.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = canvasPixel(colours[indices[x] & 0x0F]);
            if (pixel == out[x]) continue;
            out[x] = pixel;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right <= left) return;
    const int columns = right - left;
    changedRect.resize(size_t(columns) * size_t(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const uint32_t* from = rgba.data() + size_t(y) * width + size_t(left);
        std::copy(from, from + columns, changedRect.data() + size_t(y - top) * size_t(columns));
    }
    doshost_paint(changedRect.data(), left, top, columns, bottom - top);
}

// {"screen": the tree, "said": [{"kind", "text"}, ...]}, the announcements in the order said.
void WebBackend::showDescription(const ScreenNode& screen, const std::vector<Announcement>& said) {
    std::string json = "{\"screen\":" + describeJson(screen) + ",\"said\":[";
    for (size_t i = 0; i < said.size(); ++i) {
        if (i) json += ',';
        json += std::string("{\"kind\":\"") + kindName(said[i].kind) +
                "\",\"text\":" + jsonQuoted(said[i].text) + "}";
    }
    json += "]}";
    doshost_describe(json.c_str());
}

void WebBackend::handle(const PageEvent& event, HostInput& input) {
    switch (event.type) {
    case PageEvent::keyDown:
        keyboard.keyDown(event.code, event.key, unsigned(event.mods), input);
        break;
    case PageEvent::keyUp:
        keyboard.keyUp(unsigned(event.mods), input);
        break;
    case PageEvent::pointer:
    case PageEvent::button:
        if (event.x != pointerX || event.y != pointerY) {
            pointerX = event.x;
            pointerY = event.y;
            input.pointerMoved(event.x, event.y);
        }
        if (event.type == PageEvent::button) input.buttonChanged(event.buttonIndex, event.down);
        break;
    default:
        break;
    }
}

} // namespace

std::unique_ptr<Backend> openWebPage(const WindowLook&, int, bool, bool, std::string*) {
    return std::make_unique<WebBackend>();
}
