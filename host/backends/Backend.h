#pragma once
// A presentation back end: what shows the screen and where the user's input comes from. The
// Host has one path for every back end: it presents changed frames, polls for input while the
// program works, and when the program waits for input it calls idle(). Each back end is a file
// beside the others:
//   - the window (host/sdl/SdlBackend): an SDL window, its keyboard, mouse and sound;
//   - headless (HeadlessBackend): the screen is video memory and nothing else; with no script no
//     input can ever come, so the first wait for input ends the run;
//   - the browser page (host/web/WebBackend, in the browser build): the page's canvas, keyboard,
//     mouse and sound, its waits giving control back to the browser;
//   - the script player (ScriptPlayer): input from a script, over the back end that shows the
//     screen (headless, a window or the browser page).
// With no display at all (DOSHOST_VIDEO=none, or a window that cannot open) the headless back end
// stands in and says it shows no graphics, so that the graphics kit's mode test fails.
// A back end knows the Host only through this header: each call hands it where its input goes
// (HostInput), and a window is handed what it shows (WindowLook) as it opens. The script player
// alone needs more of the machine, which it is given when it is made (host/script/ScriptService.h).

#include "host/access/announcements.h"
#include "host/keyboard/keys.h"

class ShownFrame;

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Where a back end delivers input: what every back end's user gives. The Host implements it.
class HostInput {
public:
    virtual ~HostInput() = default;
    // A key press with the modifiers held (key repeat comes as further presses).
    virtual void keyPressed(HostKey key, unsigned mods) = 0;
    // A typed character that no US key makes, already in code page 437.
    virtual void charTyped(uint8_t cp437) = 0;
    // The modifiers held changed (for the BIOS shift flags).
    virtual void modifiersChanged(unsigned mods) = 0;
    // The pointer moved to screen pixel (x, y) of the 640x480 image.
    virtual void pointerMoved(int x, int y) = 0;
    virtual void buttonChanged(int button, bool down) = 0; // 0 left, 1 right, 2 middle
    virtual void quitRequested() = 0;
    virtual void screenshotRequested() = 0;
};

// Delivers a character the user's keyboard typed, whatever its layout: one that a US key makes
// as that key with its Shift (Caps Lock inverting a letter's), any other as its code page 437
// byte, nothing when it has none. locks: the Num Lock and Caps Lock bits of the modifiers held.
void deliverTypedCharacter(HostInput& input, char32_t code, unsigned locks);

// A blinking figure (a text cursor) as a back end shows it by itself while the program sleeps:
// the rectangle of the frame that its toggle changes, the rectangle's pixels as the frame shows
// them now and as toggled (0xRRGGBB, its rows one after another), and when the toggles come:
// the first in firstMs, then one every periodMs; firstTick and periodTicks are the same times in
// ticks.
struct BlinkPicture {
    int left = 0, top = 0, columns = 0, rows = 0;
    std::vector<uint32_t> shown, toggled;
    double firstMs = 0, periodMs = 0;
    uint32_t firstTick = 0, periodTicks = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Whether this back end can show graphics; false where there is no display.
    virtual bool showsGraphics() const { return true; }
    // Shows (true) or hides the screen: graphics mode on or off.
    virtual void setVisible(bool visible) = 0;
    // Delivers pending input without blocking.
    virtual void poll(HostInput& input) = 0;
    // Lets up to timeoutMs of real time pass (a tick wait, a tone), delivering input that comes
    // meanwhile: returns early when input arrives; no time limit when negative, a look without
    // waiting when 0.
    virtual void wait(HostInput& input, int timeoutMs) = 0;
    // The program waits for input with nothing pending, and has something of its own due in
    // timeoutMs (none when negative; 0 while it prints and only looks for Esc). A window waits for
    // the user as wait() does; a script delivers its next step and lets one tick pass.
    virtual void idle(HostInput& input, int timeoutMs) { wait(input, timeoutMs); }
    // The program waits for input with nothing due but a blinking figure's toggles. A back end
    // that can show them by itself (blinksByItself) shows the figure toggled and as it is in turn,
    // on the picture's times, until input arrives, and returns true with that input not yet
    // delivered (the host first brings the program to the toggles shown by then); the figure then
    // stays as shown until endBlink. False when it cannot, or when input is waiting already: the
    // host wakes the program for each toggle instead. The script player never does (its ticks are
    // the script's), nor does a back end that keeps the default.
    virtual bool blinksByItself() const { return false; }
    virtual bool idleBlinking(const BlinkPicture& picture) {
        (void)picture;
        return false;
    }
    // Ends what idleBlinking showed: the figure shows as after that many toggles, which is what
    // the program has drawn when the next present comes.
    virtual void endBlink(uint32_t toggles) { (void)toggles; }
    // Shows the frame: its changed rows at least (the back end may show it later, at its next
    // display refresh; the frame stays alive and current until the back end is destroyed).
    virtual void present(const ShownFrame& frame) = 0;
    // Turns the speaker tone on at hz, or off with 0.
    virtual void setTone(int hz) = 0;
    // Milliseconds between two refreshes of the display: presenting more often shows nothing
    // more.
    virtual int refreshMs() const { return 16; }
    // Whether the back end shows what the screen means beside it (the browser page mirrors the
    // description for screen readers); the host then hands it every new description with what
    // changed in it.
    virtual bool mirrorsDescription() const { return false; }
    virtual void showDescription(const ScreenNode& screen, const std::vector<Announcement>& said) {
        (void)screen;
        (void)said;
    }
};

// The window's icon: a square picture for the title bar and the taskbar, the same as the
// program's menu entry shows. The pixels are not owned: the program keeps them alive.
struct WindowIcon {
    int size = 0;                     // size x size pixels; 0 when there is none
    const uint32_t* pixels = nullptr; // 0xAARRGGBB, top row first
};

// What a window shows of the program around its screen, handed to the window factory as the
// window opens, so that a back end needs nothing of the host to open one.
struct WindowLook {
    // The window's class for the desktop: the program's name ("kivoran"), which its menu entry's
    // StartupWMClass names.
    std::string windowClass;
    // The title bar ("Kivoran - C: ~/dos").
    std::string title;
    // The program as the back end's own messages on standard error name it ("Kivoran").
    std::string programTitle;
    WindowIcon icon;
};

// Opens a window back end showing look, or null when there is no display. The program hands it
// to the host (Host::setWindowFactory) before the host is made; without one the host has no
// window. accelerated asks for the GPU renderer instead of the window's own surface. On failure
// the cause is put in failure (a short phrase such as "DISPLAY is not set").
using WindowFactory = std::unique_ptr<Backend> (*)(const WindowLook& look, int scale, bool sound,
                                                   bool accelerated, std::string* failure);
