#pragma once
// The host layer: the stand-in for the PC and DOS that the graphics kit, the toolkits and the
// programs run on. One Host owns the machine's parts (video memory, keyboard, timer, mouse
// driver, speaker, DOS services, files, printer), each in a folder named after the part, and a
// presentation back end (a window, or the headless screen; either with a script player over it),
// which it reaches only through Backend (host/backends/Backend.h).
//
// One thread. The program's handlers (timer tick, mouse events, critical errors) are called from
// the pump, which runs whenever the program calls the host for input, time or a wait; never from
// another thread and never inside a BIOS keyboard call. When the program has nothing to do it
// calls idleUntil() with the next tick at which it has something to do by itself (or noWake):
// with a window that blocks until input arrives, that tick begins or the window needs
// repainting; with a script it moves the clock one tick and delivers the next script step, so
// every step meets a settled screen. Which of these happens is the back end's part.
//
// The toolkits reach the host only through the services it hands them (HostServices.h), which
// Host and its parts implement; the graphics kit and the programs' own start-up use Host.

#include "host/HostServices.h"
#include "host/HostSettings.h"
#include "host/access/Announcer.h"
#include "host/backends/Backend.h"
#include "host/dos/DosErrors.h"
#include "host/dos/DosFiles.h"
#include "host/dos/DosServices.h"
#include "host/keyboard/BiosKeyboard.h"
#include "host/mouse/MouseDriver.h"
#include "host/printer/Printer.h"
#include "host/script/Script.h"
#include "host/script/ScriptService.h"
#include "host/speaker/Speaker.h"
#include "host/timer/TimerTick.h"
#include "host/video/BlinkingFigure.h"
#include "host/video/ShownFrame.h"
#include "host/video/VideoMemory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Host : public HostInput,
             public ScriptService,
             public BiosKeyboardService,
             public WaitService,
             public QuitRequests,
             public IoPorts {
public:
    // The host of this process. Only main makes it (startProgram), or a test (start): reaching
    // it before then is a fault of the caller, which ends the process with a message saying so.
    static Host& get();
    // Makes the host of this process from the environment and the program's settings file; a
    // setting that cannot be used stops the program here (stopAtStart), before anything shows.
    // main calls it once, after it has answered --help and --version and chosen its back end.
    static Host& startProgram();
    // Replaces the host of this process (tests start a fresh headless machine each time).
    static Host& start(const HostSettings& settings);
    // Lets the host open windows; the program's main hands it its back end's factory before the
    // host is made (host/programBackend.h), a test its own.
    static void setWindowFactory(WindowFactory factory);
    // The icon the program's window shows (its pixels kept alive by the program), handed to the
    // window factory with the titles; none unless set.
    static void setWindowIcon(WindowIcon icon);
    // The host's own switches among a program's arguments, taken before startProgram: --speech
    // turns speech on (as DOSHOST_SPEECH=on does). The program's own switches are its own to
    // read; it passes over these.
    static void useSwitches(int argc, const char* const* argv);
    // The host of this process, or null while none has been made.
    static Host* existing();
    // The drive that drive C is unless a setting maps it (the browser's store); the current
    // folder when none is given. Set by the program's main in the browser build, before it makes
    // the host; hosts made from then on have it.
    using DriveFactory = std::shared_ptr<DosDrive> (*)();
    static void setDriveCFactory(DriveFactory factory);

    // A drive, sound log or script of settings that cannot be used stops the program
    // (stopAtStart): nothing goes elsewhere than the settings say.
    explicit Host(const HostSettings& settings);
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const HostSettings& settings() const { return config; }
    // What this host hands the toolkits (handHostServicesTo), alive as long as it is.
    const HostServices& services() const { return handedOut; }

    // --- the machine's parts ------------------------------------------------------------
    VideoMemory video;
    BiosKeyboard keyboard;
    TimerTick timer;
    MouseDriver mouse;
    Speaker speaker;
    DosErrors errors;
    DosServices dos;
    DosFiles files;
    Printer printer;
    // What the screen means, for screen readers: the program gives it its describer once the
    // screen is up; the host asks for a new description whenever the shown frame changed and
    // the page, the announcement log or speech listens.
    Announcer announcer;

    // --- video ---------------------------------------------------------------------------
    // Whether a screen can show graphics (false with no display).
    bool displayAvailable() const;
    // Graphics mode on (the window shows; switching on clears video memory and loads the
    // standard palette) or off (back to the text screen).
    void setGraphicsMode(bool on);
    bool graphicsMode() const { return graphics; }
    // The exit code of a windowed program that switches graphics on where no window can open
    // (it skipped the graphics test): the host has said why on standard error and ends it with
    // this code, the program's own code for missing graphics. 1 unless set.
    void setNoDisplayExitCode(int code);
    // VGA port writes are accepted and have no effect; the last one is kept for tests.
    void outPortWord(uint16_t port, uint16_t value) override;
    uint16_t lastPortWord(uint16_t port) const;

    // --- BIOS keyboard service (interrupt 16h) ---------------------------------------------
    // Function 0: waits for a key and takes it.
    uint16_t biosReadKey() override;
    // Function 1: whether a key is waiting, and its code, without taking it.
    bool biosKeyWaiting(uint16_t* code = nullptr) override;
    // Function 2: the shift flags.
    uint8_t biosShiftFlags() override;

    // --- time and waiting -------------------------------------------------------------------
    // Ticks since start (the BIOS tick count), after running the pump.
    uint32_t ticks() override;
    // Lets n ticks pass (busy-waiting in the original); the pump keeps running.
    void waitTicks(uint32_t n);
    void delayMilliseconds(int ms);
    // A timed tone: on, wait, off.
    void playTone(int hz, int ms);
    void toneOn(int hz);
    void toneOff();

    // Runs pending input and the program's handlers, and shows what changed on the screen (at
    // most once a display refresh), so that a program that polls while it works is seen. Called
    // by every host service that reads input or time, and while the printer waits for a slow
    // printer command; safe to call at any time (it does not nest).
    void pump() override;
    // The program waits for input and has something of its own to do at tick wakeTick (a
    // cursor blink, a held button's repeat, a timed tone's end, the end of a tick wait), or
    // nothing (noWake). A tick that has already begun counts as the next one (the caller has
    // nothing to do now, or it would not wait).
    // With a window the host sleeps until input arrives, wakeTick begins or the window must be
    // repainted; it never wakes just because a tick passed, and it does not sleep at all while
    // the program is printing (it only looks for Esc between lines), and waits no longer than a
    // tick while the screen is off. With a script every call moves the clock one tick, whatever
    // wakeTick says, and gives the next script step once the input before it is taken, or has
    // been left untaken through a few calls. The back end decides (Backend::idle).
    // The host has work of its own too: a printout whose time-out has passed since its form
    // feed ends then (Printer::jobEndTick), and the printer's critical error for a command that
    // failed it is raised from this call, as from a write.
    void idleUntil(uint32_t wakeTick) override;
    // idleUntil(next tick): the safe default for a caller that cannot tell when it is due.
    void idle();
    // Asks the next idle call to wake by tick at the latest. Code that does timed work in the
    // program's idle pass (a blink) calls this; the earliest request wins and each idle call
    // uses the requests made since the previous one.
    void wakeBy(uint32_t tick) override;
    // A figure the program blinks while it waits (WaitService::blinkBy).
    void blinkBy(const void* owner, uint32_t due, uint32_t period, std::function<void()> toggle,
                 std::function<void(uint32_t lastTick)> caughtUp) override;
    void forgetBlink(const void* owner) override;
    // The tick the last idle call slept toward (noWake when only input could wake it).
    uint32_t lastWakeTick() const { return lastWake; }

    // --- misc ------------------------------------------------------------------------------
    // The folder of the running executable, ending in "/".
    static std::string programDirectory();
    // The executable's name ("kivoran"), which also names its settings file.
    static std::string programName();
    // The executable's name with a capital ("quorvane" shows as "Quorvane").
    static std::string programTitle();
    // The window's title: programTitle(), and the folder of the drive named by
    // nameDriveInTitle() when there is one ("Kivoran - C: ~/dos"), so the user sees where the
    // program's files go. Call nameDriveInTitle() before the window opens.
    std::string windowTitle() const;
    void nameDriveInTitle(char letter);
    // Writes what the screen shows as a PNG (in the screenshot folder when path is relative),
    // whole under its name or not at all (natively it is written as path.partial and moved).
    bool screenshot(const std::string& path) override;
    // The frame as shown: 640x480 0xRRGGBB pixels.
    std::vector<uint32_t> shownFrame() const;
    // The window's close button was pressed since the last call.
    bool takeQuitRequest() override;
    // HostInput
    void keyPressed(HostKey key, unsigned mods) override;
    void charTyped(uint8_t cp437) override;
    void modifiersChanged(unsigned mods) override;
    void pointerMoved(int x, int y) override;
    void buttonChanged(int button, bool down) override;
    void quitRequested() override;
    void screenshotRequested() override;

    // ScriptService (screenshot() above)
    // Input delivered that the program has not taken yet (BIOS keys, unhandled mouse events).
    int pendingInput() const override;
    void passOneTick() override;

private:
    void mapDrives();
    Backend& screen();
    std::unique_ptr<Backend> openBackend();
    // What the window shows around the screen: the program's name as its class, windowTitle(),
    // programTitle() and the icon set by setWindowIcon().
    WindowLook windowLook() const;
    void presentIfChanged();
    // Asks the announcer to describe the screen again if the frame changed since, and hands a
    // new description to a back end that shows it.
    void describeIfChanged();
    void startSpeech();
    void presentWhileBusy(Backend& w);
    bool busyPrinting();
    int msUntilTick(uint32_t tick);
    bool onlyBlinkDue(const BlinkingFigure& figure, uint32_t wakeTick, uint32_t now, bool printing);
    bool sleepBlinking(BlinkingFigure& figure);
    void sleepUntilMicros(int64_t deadline);

    HostSettings config;
    // Opened at first need: a window only when the program asks about the display or idles.
    std::unique_ptr<Backend> backend;
    bool graphics = false;
    std::optional<std::vector<ScriptStep>> script; // until the back end's script player takes it
    uint32_t requestedWake = noWake;               // wakeBy() since the last idle call
    std::optional<BlinkingFigure> requestedBlink;  // blinkBy() since the last idle call
    uint64_t writesAtBlinkRequest = 0;             // video.writes() when it was made
    bool severalBlinking = false;                  // two owners asked since the last idle call
    uint32_t lastWake = noWake;
    bool pumping = false;
    int keyboardServiceDepth = 0;
    bool quitFlag = false;
    int shotCounter = 0;
    int noDisplayExit = 1;
    char titleDrive = 0; // the drive letter the window's title names, 0 for none
    ShownFrame shown;    // what the window shows, with the rows changed at the last present
    int64_t lastBusyPresentMs = 0; // steady clock, when the pump last presented
    uint64_t printedAtLastIdle = 0;
    uint64_t inputDelivered = 0; // keys and button changes the back end delivered
    int64_t lastPrintedMs = 0;   // steady clock, when an idle call last found new printing
    uint16_t portWords[0x400] = {};
    // Last: it refers to the parts above and to this host's own services.
    HostServices handedOut{*this, *this, *this, *this, timer, mouse, errors, dos, printer};
};

// Short for Host::get().
inline Host& host() {
    return Host::get();
}
