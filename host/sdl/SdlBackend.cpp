#include "host/sdl/SdlBackend.h"

#include "host/keyboard/utf8.h"
#include "host/sdl/QuietErrors.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlScreen.h"
#include "host/sdl/sdlKeys.h"
#include "host/sdl/sdlWindowIcon.h"
#include "host/video/VideoMemory.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr int imageWidth = VideoMemory::width;
constexpr int imageHeight = VideoMemory::height;

bool nonEmpty(const char* value) {
    return value && *value;
}

// Why no window could show, before SDL is asked: no X display and no Wayland socket named by
// the environment (an ssh session, a console). Empty when there may be one, or when a video
// driver was asked for by name.
std::string missingDisplay() {
    if (nonEmpty(std::getenv("SDL_VIDEODRIVER")) || nonEmpty(std::getenv("DISPLAY"))) return "";
    const char* name = std::getenv("WAYLAND_DISPLAY");
    std::string socket = nonEmpty(name) ? name : "wayland-0";
    if (socket[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!nonEmpty(runtime)) return "DISPLAY is not set and there is no Wayland socket";
        socket = std::string(runtime) + "/" + socket;
    }
    if (access(socket.c_str(), F_OK) == 0) return "";
    return "DISPLAY is not set and there is no Wayland socket";
}

class SdlBackend final : public Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when no window can open, with the cause in failure.
    bool create(const WindowLook& look, int scale, bool sound, bool accelerated,
                std::string& failure);

    void setVisible(bool visible) override;
    void poll(HostInput& input) override;
    void wait(HostInput& input, int timeoutMs) override;
    void present(const ShownFrame& frame) override;
    void setTone(int hz) override;
    int refreshMs() const override { return int(screen->refreshInterval()); }

private:
    static bool showsOnScreen();
    int fittingScale() const;
    void handle(const SDL_Event& event, HostInput& input);
    void handleWindowEvent(const SDL_WindowEvent& event, HostInput& input);
    void handleKeyDown(const SDL_KeyboardEvent& event, HostInput& input);
    void handleText(const char* utf8, HostInput& input);
    void reportModifiers(unsigned mods, HostInput& input);
    void movePointer(int x, int y, HostInput& input);
    void toggleFullScreen();

    bool videoStarted = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlScreen> screen;
    std::unique_ptr<SdlAudio> audio;
    bool fullScreen = false;
    // The modifiers last reported; ~0 before the first report.
    unsigned heldMods = ~0u;
    // Text input belongs to the key press before it: it is dropped when that press was already
    // reported as a key (Ctrl or Alt held, keypad keys) so that no press gives two BIOS keys.
    bool dropText = false;
    int pointerX = -1, pointerY = -1;
};

SdlBackend::~SdlBackend() {
    audio.reset();
    screen.reset();
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::create(const WindowLook& look, int scale, bool sound, bool accelerated,
                        std::string& failure) {
    // The program answers Ctrl+C and termination like any console program, and the close
    // button is its own Exit command rather than the end of the event loop.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A click that activates the window is a click like any other, not one SDL drops when it
    // happens to arrive within a few milliseconds of the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's own surface is a plain shared-memory image, not a texture of a GPU renderer
    // that would bring the whole OpenGL stack (and its threads) into the process.
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    failure = missingDisplay();
    if (!failure.empty()) return false;
    // The window's class is the program's name, which its menu entry's StartupWMClass names, so
    // that the desktop ties the window to the entry (unless the user's environment says
    // otherwise).
    setenv("SDL_VIDEO_X11_WMCLASS", look.windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", look.windowClass.c_str(), 0);
    {
        QuietErrors quiet;
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!videoStarted || !showsOnScreen()) {
        // SDL falls back on drivers that show nothing when the display named is not there.
        const char* display = std::getenv("DISPLAY");
        failure = nonEmpty(display) ? std::string("the display ") + display + " does not answer"
                                    : "no display SDL can use";
        return false;
    }
    // A scale the screen cannot hold would put most of the window off it.
    const int fitting = fittingScale();
    if (scale <= 0) {
        scale = std::max(fitting, 1);
    } else if (fitting && scale > fitting) {
        std::fprintf(stderr, "%s: the window scale %d does not fit the screen; it opens at %d\n",
                     look.programTitle.c_str(), scale, fitting);
        scale = fitting;
    }
    window = SDL_CreateWindow(look.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              imageWidth * scale, imageHeight * scale,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    screen = std::make_unique<SdlScreen>();
    if (!window || !screen->create(window, accelerated)) {
        failure = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window, imageWidth, imageHeight);
    applyWindowIcon(window, look.icon);
    // The host draws the pointer into the frame.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    if (sound) audio = std::make_unique<SdlAudio>(look.programTitle);
    return true;
}

// SDL falls back on drivers that show nothing when it finds no display; a window there would
// let a program run unseen instead of telling the user that graphics are missing. They count
// only when asked for by name.
bool SdlBackend::showsOnScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return wanted && std::strstr(wanted, driver);
}

// The largest whole scale at which the window fits the screen's usable area; 0 when the screen
// does not say.
int SdlBackend::fittingScale() const {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 0;
    return std::max(1, std::min(bounds.w / imageWidth, bounds.h / imageHeight));
}

void SdlBackend::setVisible(bool visible) {
    if (visible) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
        screen->repaint();
    } else {
        SDL_HideWindow(window);
    }
}

void SdlBackend::poll(HostInput& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event, input);
    screen->presentIfDue();
    if (audio) audio->closeWhenQuiet();
}

void SdlBackend::wait(HostInput& input, int timeoutMs) {
    screen->presentIfDue();
    // A frame waiting for the refresh and a quiet audio device to close end the sleep early.
    for (int due : {screen->msUntilDue(), audio ? audio->msUntilClose() : -1})
        if (due >= 0) timeoutMs = timeoutMs < 0 ? due : std::min(timeoutMs, due);
    SDL_Event event;
    if (timeoutMs != 0 && SDL_WaitEventTimeout(&event, timeoutMs < 0 ? -1 : timeoutMs))
        handle(event, input);
    poll(input);
}

void SdlBackend::present(const ShownFrame& frame) {
    screen->present(frame);
}

void SdlBackend::setTone(int hz) {
    if (audio) audio->setTone(hz);
}

void SdlBackend::toggleFullScreen() {
    fullScreen = !fullScreen;
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    screen->repaint();
}

void SdlBackend::handle(const SDL_Event& event, HostInput& input) {
    switch (event.type) {
    case SDL_QUIT:
        input.quitRequested();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window, input);
        break;
    case SDL_KEYDOWN:
        handleKeyDown(event.key, input);
        break;
    case SDL_KEYUP:
        // A key's text comes right after its press; text after a release (from an input method,
        // or a character sent without a key) stands alone.
        dropText = false;
        reportModifiers(hostModifiers(event.key.keysym.mod), input);
        break;
    case SDL_TEXTINPUT:
        handleText(event.text.text, input);
        break;
    case SDL_MOUSEMOTION:
        movePointer(event.motion.x, event.motion.y, input);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                     : event.button.button == SDL_BUTTON_RIGHT  ? 1
                     : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
        if (button < 0) break;
        movePointer(event.button.x, event.button.y, input);
        input.buttonChanged(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    default:
        break;
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event, HostInput& input) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        input.quitRequested();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        screen->repaint();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        reportModifiers(hostModifiers(uint16_t(SDL_GetModState())), input);
        break;
    default:
        break;
    }
}

void SdlBackend::handleKeyDown(const SDL_KeyboardEvent& event, HostInput& input) {
    unsigned mods = hostModifiers(event.keysym.mod);
    reportModifiers(mods, input);
    dropText = false;
    if (isModifierKey(event.keysym.sym)) return;
    bool ctrlOrAlt = mods & (modCtrl | modAlt);
    SdlKey key = sdlKey(event.keysym.sym);
    // Until told otherwise, whatever text this press writes has been answered by the key.
    dropText = true;
    if (key.key == HostKey::Enter && (mods & modAlt)) {
        if (!event.repeat) toggleFullScreen();
        return;
    }
    if (key.key == HostKey::F12) {
        if (!event.repeat) input.screenshotRequested();
        return;
    }
    if (key.key == HostKey::None || (key.typesText && !ctrlOrAlt)) {
        // The character comes as text input, in whatever layout the user types; a key the PC
        // lacks gives nothing with Ctrl or Alt.
        dropText = ctrlOrAlt;
        return;
    }
    input.keyPressed(key.key, mods);
}

void SdlBackend::handleText(const char* utf8, HostInput& input) {
    if (dropText) return;
    const std::string_view text(utf8);
    for (size_t i = 0; i < text.size();)
        deliverTypedCharacter(input, nextCodePoint(text, i), heldMods == ~0u ? 0 : heldMods);
}

void SdlBackend::reportModifiers(unsigned mods, HostInput& input) {
    if (mods == heldMods) return;
    heldMods = mods;
    input.modifiersChanged(mods);
}

void SdlBackend::movePointer(int x, int y, HostInput& input) {
    // The letterbox borders lie outside the image: a point there counts as the nearest edge.
    SDL_Point at = screen->imagePoint(x, y);
    if (at.x == pointerX && at.y == pointerY) return;
    pointerX = at.x;
    pointerY = at.y;
    input.pointerMoved(at.x, at.y);
}

} // namespace

std::unique_ptr<Backend> openSdlWindow(const WindowLook& look, int scale, bool sound,
                                       bool accelerated, std::string* failure) {
    auto backend = std::make_unique<SdlBackend>();
    std::string cause;
    if (!backend->create(look, scale, sound, accelerated, cause)) {
        if (failure) *failure = cause;
        return nullptr;
    }
    return backend;
}

bool showSdlMessageBox(const std::string& title, const std::string& text) {
    if (!missingDisplay().empty()) return false;
    QuietErrors quiet;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}
