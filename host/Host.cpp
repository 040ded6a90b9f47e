#include "host/Host.h"

#include "host/SettingsFile.h"
#include "host/frame.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

// The host of the process. Never destroyed at exit: handlers and static objects of the programs
// may still call it while the process ends; the at-exit hook closes the window instead.
Host* current = nullptr;
WindowFactory windowFactory = nullptr;
bool exitHookInstalled = false;

void closeAtExit() {
    if (!current) return;
    current->setGraphicsMode(false);
    // A printer command is waited for, and its failure told, before the program is gone; none
    // of the program runs any more meanwhile (its objects may be gone already).
    current->printer.setWaitHook({});
    current->printer.finish();
}

TimerTick::Clock clockOf(const HostSettings& s) {
    return s.virtualClock ? TimerTick::Clock::virtualClock : TimerTick::Clock::real;
}

struct DriveSetting {
    std::string folder;
    bool readOnly = false;
    std::optional<uint64_t> space; // "full:N:": the drive takes only N more bytes
};

// A drive's folder with its prefixes, in any order: "ro:" write-protected, "full:N:" a disk that
// is full after N more bytes.
DriveSetting driveFolder(std::string setting) {
    DriveSetting out;
    for (;;) {
        if (setting.rfind("ro:", 0) == 0) {
            out.readOnly = true;
            setting.erase(0, 3);
            continue;
        }
        size_t end = setting.find(':', 5);
        if (setting.rfind("full:", 0) == 0 && end != std::string::npos && end > 5 &&
            setting.find_first_not_of("0123456789", 5) == end) {
            out.space = std::strtoull(setting.substr(5, end - 5).c_str(), nullptr, 10);
            setting.erase(0, end + 1);
            continue;
        }
        out.folder = setting;
        return out;
    }
}

} // namespace

Host& Host::get() {
    if (!current) {
        std::string errors, fileErrors;
        HostSettings settings = settingsOfProgram(programName(), &errors, &fileErrors);
        if (!errors.empty()) std::fputs(errors.c_str(), stderr);
        // The file is the user's to mend: running on with part of it left out would hide that.
        if (!fileErrors.empty()) {
            std::fputs(fileErrors.c_str(), stderr);
            std::exit(2);
        }
        start(settings);
    }
    return *current;
}

Host& Host::start(const HostSettings& settings) {
    delete current;
    current = nullptr;
    current = new Host(settings);
    if (!exitHookInstalled) {
        exitHookInstalled = true;
        std::atexit(closeAtExit);
    }
    return *current;
}

void Host::setWindowFactory(WindowFactory factory) {
    windowFactory = factory;
}

Host::Host(const HostSettings& settings)
    : timer(clockOf(settings)), mouse(settings.mousePresent),
      dos(settings.dosMajor, settings.dosMinor, settings.fixedTime, timer), files(errors),
      printer(errors, settings.printer), config(settings) {
    // The machine goes on while the printer waits for a slow printer command: the window stays
    // alive and shows what the program drew last.
    printer.setWaitHook([this] { pump(); });
    files.mapDrive('C', ".");
    for (const auto& [letter, setting] : config.drives) {
        DriveSetting drive = driveFolder(setting);
        files.mapDrive(letter, drive.folder, drive.readOnly);
        files.setDriveSpace(letter, drive.space);
    }
    if (!config.soundLog.empty() && !speaker.openLog(config.soundLog))
        std::fprintf(stderr, "DOSHOST_SOUNDLOG: cannot write %s\n", config.soundLog.c_str());
    if (!config.script.empty() || !config.scriptText.empty()) loadScript();
}

Host::~Host() {
    // The printer is finished by its own destructor, after most of the host has gone: its waits
    // must not pump what is left.
    printer.setWaitHook({});
    speaker.setSink(nullptr);
    backend.reset();
}

void Host::loadScript() {
    std::string text = config.scriptText;
    if (text.empty()) {
        std::ifstream in(config.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "DOSHOST_SCRIPT: cannot read %s\n", config.script.c_str());
            std::exit(2);
        }
        std::stringstream file;
        file << in.rdbuf();
        text = file.str();
    }
    std::string error;
    auto steps = parseScript(text, &error);
    if (!steps) {
        if (config.scriptText.empty()) std::fprintf(stderr, "%s: ", config.script.c_str());
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(2);
    }
    script = std::move(*steps);
    scripted = true;
}

// --- video -----------------------------------------------------------------------------------

Backend* Host::window() {
    if (config.video != HostSettings::Video::window) return nullptr;
    if (!backendTried) {
        backendTried = true;
        std::string failure;
        if (windowFactory)
            backend = windowFactory(config.scale, config.sound, config.acceleratedRender, &failure);
        if (backend && config.sound) speaker.setSink([this](int hz) { backend->setTone(hz); });
        // The program's own message says graphics are missing; this line says why, and what
        // to do instead.
        if (!backend && windowFactory)
            std::fprintf(stderr,
                         "%s: no window can open here (%s); run it in a desktop session, or "
                         "headless with DOSHOST_VIDEO=headless and DOSHOST_SCRIPT=FILE\n",
                         programTitle().c_str(), failure.empty() ? "no display" : failure.c_str());
    }
    return backend.get();
}

bool Host::displayAvailable() const {
    switch (config.video) {
    case HostSettings::Video::none:
        return false;
    case HostSettings::Video::headless:
        return true;
    case HostSettings::Video::window:
        return const_cast<Host*>(this)->window() != nullptr;
    }
    return false;
}

void Host::setNoDisplayExitCode(int code) {
    noDisplayExit = code;
}

void Host::setGraphicsMode(bool on) {
    if (on == graphics) return;
    if (on && !displayAvailable()) {
        // Forced past the graphics test (or never asking) with no window to show: running on
        // unseen with nothing to read would never end.
        if (config.video == HostSettings::Video::window && windowFactory) {
            std::fflush(stdout);
            std::exit(noDisplayExit);
        }
        return;
    }
    graphics = on;
    if (on) {
        video.reset();
        shown.invalidate();
    }
    if (Backend* w = window()) w->setVisible(on);
}

void Host::outPortWord(uint16_t port, uint16_t value) {
    portWords[port & 0x3FF] = value;
}

uint16_t Host::lastPortWord(uint16_t port) const {
    return portWords[port & 0x3FF];
}

std::vector<uint32_t> Host::shownFrame() const {
    std::vector<uint8_t> indices(VideoMemory::pageBytes);
    composeIndices(video, mouse, indices.data());
    std::vector<uint32_t> pixels(VideoMemory::pageBytes);
    expandFrame(video, indices.data(), pixels.data());
    return pixels;
}

void Host::presentIfChanged() {
    Backend* w = window();
    if (!w || !graphics) return;
    // Runs at every idle call: an unchanged screen costs one compare of the page.
    if (shown.update(video, mouse)) w->present(shown);
}

bool Host::screenshot(const std::string& path) {
    std::filesystem::path target(path);
    if (target.is_relative()) target = std::filesystem::path(config.shots) / target;
    std::error_code ignored;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);
    std::vector<uint32_t> pixels = shownFrame();
    return writePng(target.string(), pixels.data());
}

// --- BIOS keyboard ---------------------------------------------------------------------------

uint16_t Host::biosReadKey() {
    ++keyboardServiceDepth;
    pump();
    while (keyboard.empty())
        idle();
    --keyboardServiceDepth;
    return keyboard.pop();
}

bool Host::biosKeyWaiting(uint16_t* code) {
    ++keyboardServiceDepth;
    pump();
    --keyboardServiceDepth;
    if (keyboard.empty()) return false;
    if (code) *code = keyboard.peek();
    return true;
}

uint8_t Host::biosShiftFlags() {
    ++keyboardServiceDepth;
    pump();
    --keyboardServiceDepth;
    return keyboard.shiftFlags();
}

// --- time --------------------------------------------------------------------------------------

uint32_t Host::ticks() {
    pump();
    return timer.ticks();
}

void Host::sleepUntilMicros(int64_t deadline) {
    for (;;) {
        pump();
        int64_t now = timer.microseconds();
        if (timer.clock() == TimerTick::Clock::virtualClock) {
            timer.advanceMicros(deadline - now);
            pump();
            return;
        }
        if (now >= deadline) return;
        presentIfChanged();
        int ms = int((deadline - now + 999) / 1000);
        if (Backend* w = graphics ? window() : nullptr)
            w->wait(*this, ms);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

void Host::waitTicks(uint32_t n) {
    sleepUntilMicros(TimerTick::tickStartMicros(timer.ticks() + n));
}

void Host::delayMilliseconds(int ms) {
    if (ms > 0) sleepUntilMicros(timer.microseconds() + int64_t(ms) * 1000);
}

void Host::toneOn(int hz) {
    speaker.toneOn(hz, timer.milliseconds());
}

void Host::toneOff() {
    speaker.toneOff(timer.milliseconds());
}

void Host::playTone(int hz, int ms) {
    toneOn(hz);
    delayMilliseconds(ms);
    toneOff();
}

// --- the pump and idle -------------------------------------------------------------------------

void Host::pump() {
    if (pumping) return;
    pumping = true;
    Backend* w = graphics ? window() : nullptr;
    if (w) w->poll(*this);
    if (keyboardServiceDepth > 0)
        timer.skipPending();
    else
        timer.dispatch();
    mouse.dispatch();
    if (w) presentWhileBusy(*w);
    pumping = false;
}

// A program that polls instead of waiting (a print loop asking for Esc between lines, a printer
// that takes its bytes slowly) must still have every screen it draws shown: the pump presents
// the changed rows too, no more often than the display refreshes.
void Host::presentWhileBusy(Backend& w) {
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    if (now - lastBusyPresentMs < w.refreshMs()) return;
    lastBusyPresentMs = now;
    if (shown.update(video, mouse)) w.present(shown);
}

void Host::advanceOneTick() {
    sleepUntilMicros(TimerTick::tickStartMicros(timer.ticks() + 1));
}

namespace {

// The earlier of two wake ticks seen from now (either may be noWake); tick counts wrap.
uint32_t earlierWake(uint32_t a, uint32_t b, uint32_t now) {
    if (a == Host::noWake) return b;
    if (b == Host::noWake) return a;
    return int32_t(a - now) <= int32_t(b - now) ? a : b;
}

} // namespace

void Host::wakeBy(uint32_t tick) {
    requestedWake = earlierWake(requestedWake, tick, timer.ticks());
}

void Host::idle() {
    idleUntil(timer.ticks() + 1);
}

void Host::idleUntil(uint32_t wakeTick) {
    pump();
    presentIfChanged();
    uint32_t now = timer.ticks();
    uint32_t wake = earlierWake(wakeTick, requestedWake, now);
    requestedWake = noWake;
    // A key in the BIOS buffer is the tick handlers' to move (the survey's queue takes one a
    // tick), so the next tick has work to do.
    if (!keyboard.empty()) wake = earlierWake(wake, now + 1, now);
    // A caller that waits has nothing to do now: a tick already begun means the next one, so
    // that asking for the current tick cannot turn the wait into a busy loop.
    if (wake != noWake && int32_t(wake - now) <= 0) wake = now + 1;
    lastWake = wake;
    const bool printing = busyPrinting();
    if (scripted) {
        playScript();
        advanceOneTick();
        return;
    }
    if (config.video != HostSettings::Video::window)
        endOfScript(); // headless with nothing to read: no input can ever come
    Backend* w = graphics ? window() : nullptr;
    if (!w) {
        advanceOneTick();
        return;
    }
    // Sleep in the window's event wait until input arrives or the wake tick begins.
    int timeoutMs = -1;
    if (wake != noWake) {
        int64_t due = TimerTick::tickStartMicros(wake);
        int64_t left = due - timer.microseconds();
        timeoutMs = left <= 0 ? 0 : int(std::min<int64_t>((left + 999) / 1000, 3600000));
    }
    if (printing) timeoutMs = 0;
    w->wait(*this, timeoutMs);
    pump();
}

// A program that printed a moment ago is busy printing: it asks for input between lines only to
// see whether Esc cancels (some lines print nothing), and must not sleep until input comes.
bool Host::busyPrinting() {
    using namespace std::chrono;
    constexpr int64_t printingMs = 200;
    const int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    if (printer.bytesPrinted() != printedAtLastIdle) {
        printedAtLastIdle = printer.bytesPrinted();
        lastPrintedMs = now;
    }
    return lastPrintedMs != 0 && now - lastPrintedMs < printingMs;
}

int Host::pendingInput() const {
    return keyboard.size() + int(mouse.pendingEvents());
}

// A step waits for the program to have taken the input before it. A program may wait for
// something else while input lies untaken (a held button's loop reads only the mouse, and the
// key that came meanwhile waits for the release): after a few such waits the next step comes
// anyway, as a user would go on, so that no script can hang the run.
void Host::playScript() {
    const int pending = pendingInput();
    untakenWaits = pending > 0 && pending >= pendingAfterLastWait ? untakenWaits + 1 : 0;
    if (waitRemaining > 0) {
        --waitRemaining;
    } else if (pending == 0 || untakenWaits >= maxUntakenWaits) {
        untakenWaits = 0;
        deliverScriptStep();
    }
    pendingAfterLastWait = pendingInput();
}

void Host::deliverScriptStep() {
    while (nextStep < script.size()) {
        const ScriptStep& step = script[nextStep++];
        switch (step.kind) {
        case ScriptStep::Kind::shot:
            if (!screenshot(step.name))
                std::fprintf(stderr, "script line %d: cannot write %s\n", step.line,
                             step.name.c_str());
            continue; // a shot is not input: go on to the next step
        case ScriptStep::Kind::key:
            if (step.stroke.key == HostKey::None)
                charTyped(step.character);
            else
                keyPressed(step.stroke.key, step.stroke.mods);
            return;
        case ScriptStep::Kind::move:
            pointerMoved(step.x, step.y);
            return;
        case ScriptStep::Kind::press:
        case ScriptStep::Kind::release:
            pointerMoved(step.x, step.y);
            buttonChanged(step.button, step.kind == ScriptStep::Kind::press);
            return;
        case ScriptStep::Kind::wait:
            if (step.ticks == 0) continue;
            waitRemaining = step.ticks - 1; // this idle's tick is the first of them
            return;
        }
    }
    endOfScript();
}

void Host::endOfScript() {
    std::fflush(stdout);
    std::fputs("script ended\n", stderr);
    std::exit(3);
}

// --- input from the back ends ------------------------------------------------------------------

void Host::keyPressed(HostKey key, unsigned mods) {
    keyboard.setShiftFlags(::biosShiftFlags(mods));
    if (uint16_t code = biosKeyCode(key, mods)) keyboard.push(code);
}

void Host::charTyped(uint8_t cp437) {
    keyboard.push(cp437);
}

void Host::modifiersChanged(unsigned mods) {
    keyboard.setShiftFlags(::biosShiftFlags(mods));
}

void Host::pointerMoved(int x, int y) {
    mouse.hardwareMove(x, y);
}

void Host::buttonChanged(int button, bool down) {
    mouse.hardwareButton(MouseDriver::Button(button), down);
}

void Host::quitRequested() {
    quitFlag = true;
}

bool Host::takeQuitRequest() {
    pump();
    bool was = quitFlag;
    quitFlag = false;
    return was;
}

void Host::screenshotRequested() {
    char name[32];
    std::snprintf(name, sizeof name, "screenshot-%03d.png", ++shotCounter);
    screenshot(name);
}

namespace {

std::string executablePath() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

} // namespace

std::string Host::programDirectory() {
    std::string exe = executablePath();
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

std::string Host::programName() {
    std::string exe = executablePath();
    return exe.substr(exe.rfind('/') + 1);
}

std::string Host::programTitle() {
    std::string name = programName();
    if (name.empty()) return "DOS host";
    name[0] = char(std::toupper((unsigned char)name[0]));
    return name;
}

void Host::nameDriveInTitle(char letter) {
    titleDrive = letter;
}

std::string Host::windowTitle() {
    const char letter = current ? current->titleDrive : 0;
    if (letter < 'A' || letter > 'Z') return programTitle();
    std::error_code failed;
    std::string folder = current->files.driveFolder(letter);
    const std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
    if (!failed) folder = absolute.lexically_normal().string();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return programTitle() + " - " + letter + ": " + withHomeAsTilde(folder);
}
