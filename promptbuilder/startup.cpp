#include "promptbuilder/startup.h"

#include "gfx/gfx.h"
#include "host/DesktopStart.h"
#include "host/Host.h"
#include "host/hostSwitches.h"
#include "host/stopMessage.h"
#include "promptbuilder/model/promptCommand.h"
#include "promptbuilder/model/promptModel.h"
#include "promptbuilder/screens/aboutBox.h"
#include "promptbuilder/screens/describeScreen.h"
#include "promptbuilder/screens/mainWindow.h"
#include "promptbuilder/screens/programState.h"
#include "promptbuilder/screens/screenLayout.h"
#include "promptbuilder/texts/exitMessages.h"
#include "promptkit/CriticalErrorBox.h"
#include "promptkit/screen.h"
#include "toolkit/common/exitTexts.h"
#include "toolkit/common/startupChecks.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>

namespace {

constexpr int oldDosExitCode = 10, noVgaExitCode = 9;

// The critical-error box's save-under: 401 x 153 pixels around the screen centre.
constexpr int criticalX1 = screenCentreX - 200, criticalY1 = screenCentreY - 76;
constexpr int criticalX2 = screenCentreX + 200, criticalY2 = screenCentreY + 76;
constexpr int criticalWidth = criticalX2 - criticalX1 + 1;
constexpr int criticalHeight = criticalY2 - criticalY1 + 1;
uint8_t* criticalSaveUnder = nullptr;
// The environment's prompt was longer than the input pane holds; told once the about box has gone.
bool promptCut = false;
// The drive whose AUTOEXEC.BAT the save writes, and whether the program was started where no
// shell of the user's set its environment: from the desktop's menu (--desktop) or in a browser's
// page.
char bootDrive = 'C';
#ifdef __EMSCRIPTEN__
bool startedWithoutShell = true;
#else
bool startedWithoutShell = false;
#endif

// Copies the box's area of the shown page (bottom-left corner x1, y2) into the save-under
// buffer, or back from it onto the page.
void copyCriticalArea(int x1, int y2, bool save) {
    if (criticalSaveUnder == nullptr) return;
    hidePointer();
    const int page = gfxGetPage();
    gfxSetPage(0);
    gfxMoveTo(x1, y2);
    if (save)
        gfxGetImage(criticalSaveUnder, criticalWidth, criticalHeight);
    else
        gfxPutImage(criticalSaveUnder, criticalWidth, criticalHeight);
    gfxSetPage(page);
    showPointer();
}

void saveCriticalArea(int x1, int, int, int y2) {
    copyCriticalArea(x1, y2, true);
}

void restoreCriticalArea(int x1, int, int, int y2) {
    copyCriticalArea(x1, y2, false);
}

void setUpScreen() {
    savedVideoMode = gfxGetMode();
    gfxSetMode(vgaMode);
    loadPromptPalette();
    gfxSetColor(11);
    gfxFillPage();
}

// A start from the desktop's menu (--desktop) keeps drive C out of whatever folder the desktop
// started the program in; either way the window's title names the folder of the drive that
// AUTOEXEC.BAT is written to, the one COMSPEC starts with (C when it names none).
void prepareBootDrive() {
    Host& machine = Host::get();
    if (isDesktopStart()) {
        useDesktopDriveC(machine, Host::programName());
        startedWithoutShell = true;
    }
    const std::string comspec = machine.dos.getEnv("COMSPEC").value_or("");
    const char letter = comspec.empty() ? 'C' : char(std::toupper((unsigned char)comspec[0]));
    bootDrive = letter >= 'A' && letter <= 'Z' ? letter : 'C';
    machine.nameDriveInTitle(bootDrive);
}

// The prompt to start from: the environment's PROMPT. A start without a shell has no PROMPT of
// the user's, and takes the one DOS would have after a restart, from the boot drive's
// AUTOEXEC.BAT.
std::optional<std::string> startPrompt() {
    Host& machine = Host::get();
    std::optional<std::string> prompt = machine.dos.getEnv("PROMPT");
    if (prompt || !startedWithoutShell) return prompt;
    return promptAfterAutoexec(machine.files, bootDrive);
}

} // namespace

SwitchOutcome applySwitches(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (switchMatches(a, "/NOMOUSE")) {
            noMouse = 1;
        } else if (switchMatches(a, "/MOUSEFLIP")) {
            selectButton = 2;
            cancelButton = 1;
        } else if (switchMatches(a, "/VER")) {
            return SwitchOutcome::showVersion;
        } else if (switchMatches(a, "/NOSOUND")) {
            soundOn = 0;
        } else if (switchMatches(a, "/V")) {
            forceVga = 1;
        } else if (switchMatches(a, "/?") || switchMatches(a, "/H")) {
            return SwitchOutcome::showUsage;
        }
    }
    return SwitchOutcome::run;
}

bool startUp() {
    modified = false;
    if (!dosVersionSufficient()) exitProgram(oldDosExitCode, oldDosText);
    // A start forced past the VGA test where no window can open ends with the same code.
    Host::get().setNoDisplayExitCode(noVgaExitCode);
    if (!forceVga && !vgaAvailable()) exitProgram(noVgaExitCode, noVgaText);
    setUpScreen();
    setDefaultColours();

    bool ok = true;
    criticalSaveUnder =
        new (std::nothrow) uint8_t[size_t(gfxImageBytes(criticalWidth, criticalHeight))];
    ok = ok && criticalSaveUnder != nullptr;
    criticalErrorBox.saveScreen = saveCriticalArea;
    criticalErrorBox.restoreScreen = restoreCriticalArea;

    if (!noMouse) gfxMouseInit();

    std::optional<std::string> prompt = startPrompt();
    const char* parsed = parseDosPrompt(prompt ? prompt->c_str() : nullptr);
    // The parse result is a buffer the next parse reuses.
    const std::string promptText = parsed;
    return createMainWindow(promptText.c_str(), &promptCut) && ok;
}

void exitProgram(int code, const char* message) {
    // An answer given before main made the machine (--help, /VER) has touched nothing on it.
    if (Host::existing()) {
        Host::get().announcer.setDescriber({});
        gfxSetMode(savedVideoMode);
        destroyMainWindow();
    }
    criticalErrorBox.saveScreen = nullptr;
    criticalErrorBox.restoreScreen = nullptr;
    delete[] criticalSaveUnder;
    criticalSaveUnder = nullptr;
    if (message != nullptr) printExitText(message);
    std::fflush(stdout);
    std::exit(code);
}

void runKivoran(int argc, const char* const* argv) {
    switch (hostRequest(argc, argv)) {
    case HostRequest::help:
        exitProgram(0, (usageText() + hostSwitchesHelp() + manualPageLine(commandName)).c_str());
    case HostRequest::version:
        exitProgram(0, hostVersionText(commandName).c_str());
    case HostRequest::run:
        break;
    }
    // Before the host is made: it takes the desktop's places from the start.
    if (desktopStartAsked(argc, argv)) beginDesktopStart();
    switch (applySwitches(argc, argv)) {
    case SwitchOutcome::showVersion:
        exitProgram(0, versionText().c_str());
    case SwitchOutcome::showUsage:
        exitProgram(0, usageText().c_str());
    case SwitchOutcome::run:
        break;
    }
    // Made once the switches are read, so that a settings file that cannot be used does not
    // keep the user from the program's own answers.
    Host::startProgram();
    prepareBootDrive();
    if (!startUp()) exitProgram(0, nullptr);
    // Read by the host whenever the screen changed and a screen reader, the page or the
    // announcement log listens; the describer only reads the program's objects.
    Host::get().announcer.setDescriber(describeKivoranScreen);
    setPointerHideCount(0);
    showPointer();
    showAbout();
    if (promptCut) tellPromptCut();
    quitRequested = false;
    runMainWindow();
    hidePointer();
    exitProgram(0, nullptr);
}
