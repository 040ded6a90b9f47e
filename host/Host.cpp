#include "host/Host.h"

#include "host/SettingsFile.h"
#include "host/backends/HeadlessBackend.h"
#include "host/dos/ImageDrive.h"
#include "host/dos/imageChecks.h"
#include "host/png/writePng.h"
#include "host/script/ScriptPlayer.h"
#include "host/stopAtStart.h"
#include "host/stopMessage.h"
#include "host/video/frame.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// The host of the process. Never destroyed at exit: handlers and static objects of the programs
// may still call it while the process ends; the at-exit hook closes the window instead.
Host* current = nullptr;
WindowFactory windowFactory = nullptr;
WindowIcon windowIcon; // the program's, for its window
Host::DriveFactory driveCFactory = nullptr;
bool exitHookInstalled = false;
bool speechSwitch = false; // --speech was given

// Who is handed each host's services. Reached through a function so that static objects of
// any translation unit may add to it while they are constructed.
std::vector<HostServicesReceiver>& servicesReceivers() {
    static std::vector<HostServicesReceiver> receivers;
    return receivers;
}

void closeAtExit() {
    if (!current) return;
    current->setGraphicsMode(false);
    // The last printout ends: its printer command is waited for at most the time-out, and what
    // went wrong told, before the program is gone; none of the program runs any more meanwhile
    // (its objects may be gone already).
    current->printer.setWaitHook({});
    current->printer.finish();
}

// Real time for the window's pacing, whatever the program's clock says.
int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TimerTick::Clock clockOf(const HostSettings& s) {
    return s.virtualClock ? TimerTick::Clock::virtualClock : TimerTick::Clock::real;
}

// A drive on a disk image reaches it through disk tools of other packages: said at start, in one
// line, so that a save that cannot be made is no surprise.
void reportMissingDiskTools(char letter, bool writing) {
    std::vector<std::string> missing = missingDiskTools(writing);
    if (missing.empty()) return;
    std::string packages = missing[0];
    for (size_t i = 1; i < missing.size(); ++i)
        packages += " and " + missing[i];
    std::fprintf(stderr,
                 "DOSHOST_DRIVE_%c: a drive on a disk image needs the disk tools of the package%s "
                 "%s, which are not installed (not on PATH)\n",
                 letter, missing.size() > 1 ? "s" : "", packages.c_str());
}

} // namespace

Host& Host::get() {
    if (!current) {
        std::fputs("The host was reached before main made it.\n", stderr);
        std::abort();
    }
    return *current;
}

Host& Host::startProgram() {
    std::string errors, fileErrors;
    HostSettings settings = settingsOfProgram(programName(), &errors, &fileErrors);
    // A setting is the user's to mend: running on with it left out would put a drive, the
    // printer or the script somewhere else than the user said.
    if (!errors.empty() || !fileErrors.empty()) stopAtStart(errors + fileErrors);
    if (speechSwitch) settings.speech = true;
    return start(settings);
}

void handHostServicesTo(HostServicesReceiver receiver) {
    servicesReceivers().push_back(receiver);
    if (current) receiver(&current->services());
}

Host* Host::existing() {
    return current;
}

Host& Host::start(const HostSettings& settings) {
    // By index: a receiver may register another one as it is called.
    const std::vector<HostServicesReceiver>& receivers = servicesReceivers();
    if (current)
        for (size_t i = 0; i < receivers.size(); ++i)
            receivers[i](nullptr);
    delete current;
    current = nullptr;
    current = new Host(settings);
    if (!exitHookInstalled) {
        exitHookInstalled = true;
        std::atexit(closeAtExit);
    }
    for (size_t i = 0; i < receivers.size(); ++i)
        receivers[i](&current->services());
    return *current;
}

void Host::setWindowFactory(WindowFactory factory) {
    windowFactory = factory;
}

void Host::setWindowIcon(WindowIcon icon) {
    windowIcon = icon;
}

void Host::useSwitches(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--speech") == 0) speechSwitch = true;
}

void Host::setDriveCFactory(DriveFactory factory) {
    driveCFactory = factory;
}

Host::Host(const HostSettings& settings)
    : timer(clockOf(settings)), mouse(settings.mousePresent),
      dos(settings.dosMajor, settings.dosMinor, settings.fixedTime, timer), files(errors),
      printer(errors, settings.printer, timer), config(settings) {
    // The machine goes on while the printer waits for a slow printer command: the window stays
    // alive and shows what the program drew last.
    printer.setWaitHook([this] { pump(); });
    files.recordTemporaryNamesIn(settings.temporaryNames);
    mapDrives();
    // The settings read from the environment were checked there; these fail only for settings
    // made in code, or for a file taken away since. The log is made last, once nothing else can
    // stop the start.
    if (!config.script.empty() || !config.scriptText.empty())
        script = loadScript(config.script, config.scriptText);
    if (!config.soundLog.empty() && !speaker.openLog(config.soundLog))
        stopAtStart("DOSHOST_SOUNDLOG: cannot write " + config.soundLog);
    if (!config.announceLog.empty() && !announcer.openLog(config.announceLog))
        stopAtStart("DOSHOST_ANNOUNCE: cannot write " + config.announceLog);
    if (config.speech) startSpeech();
}

// Speech is a help the user asked for, not a part of the machine: where it cannot be had, one
// line says why and the program runs on.
void Host::startSpeech() {
    std::string why;
    std::unique_ptr<SpeechOutput> speech = SpeechOutput::open(programName(), &why);
    if (speech) {
        announcer.useSpeech(std::move(speech));
        return;
    }
    for (char& c : why)
        if (c == '\n' || c == '\r') c = ' ';
    while (!why.empty() && why.back() == ' ')
        why.pop_back();
    std::fprintf(stderr, "%s: speech: %s; running on without speech\n", programTitle().c_str(),
                 why.c_str());
}

// Drive C is the current folder unless a setting maps it. A drive setting that cannot be used
// stops the program rather than leave the drive where the setting did not say.
void Host::mapDrives() {
    if (!config.drives.count('C')) {
        if (driveCFactory)
            files.mapDrive('C', driveCFactory());
        else
            files.mapDrive('C', ".");
    }
    for (const auto& [letter, setting] : config.drives) {
        const std::string name = std::string("DOSHOST_DRIVE_") + letter;
        std::string why;
        const std::optional<DriveSetting> drive = parseDriveSetting(setting, &why);
        if (!drive) stopAtStart(name + ": " + why);
        if (drive->image) {
            std::shared_ptr<ImageDrive> image =
                ImageDrive::open(drive->folder, drive->partition, &why);
            if (!image) stopAtStart(name + ": the disk image " + drive->folder + " " + why);
            reportMissingDiskTools(letter, !drive->readOnly);
            files.mapImage(letter, std::move(image), drive->readOnly);
            continue;
        }
        files.mapDrive(letter, drive->folder, drive->readOnly);
        files.setDriveSpace(letter, drive->space);
    }
}

Host::~Host() {
    // The printer is finished by its own destructor, after most of the host has gone: its waits
    // must not pump what is left.
    printer.setWaitHook({});
    speaker.setSink(nullptr);
    backend.reset();
}

// --- video -----------------------------------------------------------------------------------

Backend& Host::screen() {
    if (!backend) {
        backend = openBackend();
        if (config.sound) speaker.setSink([this](int hz) { backend->setTone(hz); });
    }
    return *backend;
}

// The window when one is asked for and opens, else the headless screen (which shows no graphics
// unless asked for); a script's player goes over either.
std::unique_ptr<Backend> Host::openBackend() {
    std::unique_ptr<Backend> shown;
    if (config.video == HostSettings::Video::window && windowFactory) {
        std::string failure;
        shown = windowFactory(windowLook(), config.scale, config.sound, config.acceleratedRender,
                              &failure);
        // The program's own message says graphics are missing; this line says why, and what
        // to do instead.
        if (!shown)
            std::fprintf(stderr,
                         "%s: no window can open here (%s); run it in a desktop session, or "
                         "headless with DOSHOST_VIDEO=headless and DOSHOST_SCRIPT=FILE\n",
                         programTitle().c_str(), failure.empty() ? "no display" : failure.c_str());
    }
    if (!shown)
        shown = std::make_unique<HeadlessBackend>(config.video == HostSettings::Video::headless);
    if (!script) return shown;
    auto player = std::make_unique<ScriptPlayer>(std::move(*script), std::move(shown), *this);
    script.reset();
    return player;
}

bool Host::displayAvailable() const {
    return const_cast<Host*>(this)->screen().showsGraphics();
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
    screen().setVisible(on);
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
    if (!graphics) return;
    // Runs at every idle call: an unchanged screen costs one compare of the page.
    if (shown.update(video, mouse)) screen().present(shown);
}

void Host::describeIfChanged() {
    if (!graphics || !announcer.hasDescriber()) return;
    Backend& w = screen();
    const bool mirrored = w.mirrorsDescription();
    // A key can change what the screen means and no pixel (a blank typed, a cursor moved while
    // it blinks off): input taken counts as a change too.
    if (announcer.update(shown.contentChanges() + inputDelivered, mirrored) && mirrored)
        w.showDescription(announcer.current(), announcer.lastAnnouncements());
}

bool Host::screenshot(const std::string& path) {
    std::filesystem::path target(path);
    if (target.is_relative()) target = std::filesystem::path(config.shots) / target;
    std::error_code ignored;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);
    std::vector<uint32_t> pixels = shownFrame();
#ifdef __EMSCRIPTEN__
    // The page's file system has no other reader, and the page takes each picture by the name
    // it was written under.
    if (!writePng(target.string(), pixels.data())) return false;
#else
    // Written beside its place and moved there whole, so that the picture under its name is
    // never half of one: whoever watches the folder (a viewer, a test) may read it at once.
    std::filesystem::path partial = target;
    partial += ".partial";
    if (!writePng(partial.string(), pixels.data())) {
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code moved;
    std::filesystem::rename(partial, target, moved);
    if (moved) {
        std::filesystem::remove(partial, ignored);
        return false;
    }
#endif
    // Beside the picture of the screen, what it means, when the announcements are logged.
    if (announcer.logging() && announcer.hasDescriber()) {
        std::filesystem::path table = target;
        table.replace_extension(".txt");
        std::ofstream(table) << describeTable(announcer.current());
    }
    return true;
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
        // The text screen has no input of its own to wait for.
        if (graphics)
            screen().wait(*this, ms);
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
    Backend* w = graphics ? &screen() : nullptr;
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
    const int64_t now = steadyMilliseconds();
    if (now - lastBusyPresentMs < w.refreshMs()) return;
    lastBusyPresentMs = now;
    if (shown.update(video, mouse)) w.present(shown);
}

void Host::passOneTick() {
    sleepUntilMicros(TimerTick::tickStartMicros(timer.ticks() + 1));
}

namespace {

// The earlier of two wake ticks seen from now (either may be noWake); tick counts wrap.
uint32_t earlierWake(uint32_t a, uint32_t b, uint32_t now) {
    if (a == noWake) return b;
    if (b == noWake) return a;
    return int32_t(a - now) <= int32_t(b - now) ? a : b;
}

} // namespace

void Host::wakeBy(uint32_t tick) {
    requestedWake = earlierWake(requestedWake, tick, timer.ticks());
}

void Host::blinkBy(const void* owner, uint32_t due, uint32_t period, std::function<void()> toggle,
                   std::function<void(uint32_t lastTick)> caughtUp) {
    if (severalBlinking || (requestedBlink && requestedBlink->owner != owner)) {
        // Two figures blinking at once: each toggle of either is woken for.
        if (requestedBlink) wakeBy(requestedBlink->due);
        wakeBy(due);
        requestedBlink.reset();
        severalBlinking = true;
        return;
    }
    requestedBlink = BlinkingFigure{owner, due, period, std::move(toggle), std::move(caughtUp)};
    writesAtBlinkRequest = video.writes();
}

void Host::forgetBlink(const void* owner) {
    if (requestedBlink && requestedBlink->owner == owner) requestedBlink.reset();
}

void Host::idle() {
    idleUntil(timer.ticks() + 1);
}

void Host::idleUntil(uint32_t wakeTick) {
    pump();
    // A printout whose time-out has passed since its last form feed is a finished job: its
    // printer command gets the end of its input now, while the program waits.
    printer.endJobIfDue();
    presentIfChanged();
    describeIfChanged();
    uint32_t now = timer.ticks();
    std::optional<BlinkingFigure> figure = std::exchange(requestedBlink, std::nullopt);
    severalBlinking = false;
    const bool printing = busyPrinting();
    if (figure && onlyBlinkDue(*figure, wakeTick, now, printing) && sleepBlinking(*figure)) {
        lastWake = noWake;
        pump();
        return;
    }
    uint32_t wake = earlierWake(wakeTick, requestedWake, now);
    if (figure) wake = earlierWake(wake, figure->due, now);
    requestedWake = noWake;
    if (std::optional<uint32_t> jobEnd = printer.jobEndTick())
        wake = earlierWake(wake, *jobEnd, now);
    // A key in the BIOS buffer is the tick handlers' to move (the survey's queue takes one a
    // tick), so the next tick has work to do.
    if (!keyboard.empty()) wake = earlierWake(wake, now + 1, now);
    // A caller that waits has nothing to do now: a tick already begun means the next one, so
    // that asking for the current tick cannot turn the wait into a busy loop.
    if (wake != noWake && int32_t(wake - now) <= 0) wake = now + 1;
    lastWake = wake;
    int timeoutMs = msUntilTick(wake);
    // Nothing on a screen that is off can be answered: its wait lasts a tick at most.
    if (!graphics) timeoutMs = msUntilTick(now + 1);
    if (printing) timeoutMs = 0;
    screen().idle(*this, timeoutMs);
    pump();
}

// Whether the figure's toggles are all the program has to do by itself until input comes, and
// the back end can show them: a held button is tracked tick by tick, and a figure drawn over
// since it was handed over is no longer what its toggle changes.
bool Host::onlyBlinkDue(const BlinkingFigure& figure, uint32_t wakeTick, uint32_t now,
                        bool printing) {
    return graphics && !printing && timer.clock() == TimerTick::Clock::real &&
           video.writes() == writesAtBlinkRequest &&
           (wakeTick == noWake || wakeTick == figure.due) && requestedWake == noWake &&
           !printer.jobEndTick() && keyboard.empty() && pendingInput() == 0 &&
           mouse.state().buttons == 0 && int32_t(figure.due - now) > 0 && screen().blinksByItself();
}

// The program sleeps until input while the back end shows the figure's toggles; then the owner
// is brought to the toggles that came, the back end stops, and what they drew is presented,
// before the input is delivered. The figure's two pictures are taken by toggling it and back,
// composed as the shown frame is (the pointer over them). False, with nothing shown, when the
// back end cannot, or the toggle changed nothing or did not come back.
bool Host::sleepBlinking(BlinkingFigure& figure) {
    Backend& w = screen();
    // The owner's drawing runs inside the host: nothing of it is shown half done.
    const bool wasPumping = std::exchange(pumping, true);
    ShownFrame toggled = shown;
    figure.toggle();
    toggled.update(video, mouse);
    figure.toggle();
    pumping = wasPumping;
    if (shown.update(video, mouse)) {
        w.present(shown);
        return false;
    }
    std::optional<BlinkPicture> picture = blinkPicture(shown, toggled);
    if (!picture) return false;
    picture->firstTick = figure.due;
    picture->periodTicks = figure.period;
    picture->firstMs =
        double(TimerTick::tickStartMicros(figure.due) - timer.microseconds()) / 1000.0;
    picture->periodMs = double(figure.period) * 1000.0 / TimerTick::ticksPerSecond;
    if (!w.idleBlinking(*picture)) return false;
    const TogglesCome came = togglesBy(figure.due, figure.period, timer.ticks());
    pumping = true;
    if (came.count % 2) figure.toggle();
    if (came.count > 0) figure.caughtUp(came.lastTick);
    pumping = wasPumping;
    w.endBlink(came.count);
    presentIfChanged();
    return true;
}

// Milliseconds until tick begins (at least 0); -1 for noWake.
int Host::msUntilTick(uint32_t tick) {
    if (tick == noWake) return -1;
    int64_t left = TimerTick::tickStartMicros(tick) - timer.microseconds();
    return left <= 0 ? 0 : int(std::min<int64_t>((left + 999) / 1000, 3600000));
}

// A program that printed a moment ago is busy printing: it asks for input between lines only to
// see whether Esc cancels (some lines print nothing), and must not sleep until input comes.
bool Host::busyPrinting() {
    constexpr int64_t printingMs = 200;
    const int64_t now = steadyMilliseconds();
    if (printer.bytesPrinted() != printedAtLastIdle) {
        printedAtLastIdle = printer.bytesPrinted();
        lastPrintedMs = now;
    }
    return lastPrintedMs != 0 && now - lastPrintedMs < printingMs;
}

int Host::pendingInput() const {
    return keyboard.size() + int(mouse.pendingEvents());
}

// --- input from the back ends ------------------------------------------------------------------

void Host::keyPressed(HostKey key, unsigned mods) {
    keyboard.setShiftFlags(::biosShiftFlags(mods));
    if (uint16_t code = biosKeyCode(key, mods)) keyboard.push(code);
    ++inputDelivered;
}

void Host::charTyped(uint8_t cp437) {
    keyboard.push(cp437);
    ++inputDelivered;
}

void Host::modifiersChanged(unsigned mods) {
    keyboard.setShiftFlags(::biosShiftFlags(mods));
}

void Host::pointerMoved(int x, int y) {
    mouse.hardwareMove(x, y);
}

void Host::buttonChanged(int button, bool down) {
    mouse.hardwareButton(MouseDriver::Button(button), down);
    ++inputDelivered;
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

// F12: the next screenshot-NNN.png that does not exist yet, so that the pictures of an earlier
// run in the same folder are kept. One that cannot be written is told, as the program's stop
// messages are (standard error, and a message box at a desktop start).
void Host::screenshotRequested() {
    std::filesystem::path target;
    std::error_code failed;
    char name[32];
    do {
        std::snprintf(name, sizeof name, "screenshot-%03d.png", ++shotCounter);
        target = std::filesystem::path(config.shots) / name;
    } while (shotCounter < 999 && std::filesystem::exists(target, failed));
    errno = 0;
    if (screenshot(name)) return;
    const int cause = errno;
    std::string text = "The screenshot " + target.string() + " could not be written";
    if (cause) text += std::string(": ") + std::strerror(cause);
    std::fprintf(stderr, "%s: %s\n", programTitle().c_str(), text.c_str());
    showStopMessage(text);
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

WindowLook Host::windowLook() const {
    return {programName(), windowTitle(), programTitle(), windowIcon};
}

void Host::nameDriveInTitle(char letter) {
    titleDrive = letter;
}

std::string Host::windowTitle() const {
    if (titleDrive < 'A' || titleDrive > 'Z') return programTitle();
    std::error_code failed;
    std::string folder = files.driveFolder(titleDrive);
    const std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
    if (!failed) folder = absolute.lexically_normal().string();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return programTitle() + " - " + titleDrive + ": " + withHomeAsTilde(folder);
}
