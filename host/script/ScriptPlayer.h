#pragma once
// The script player: a back end whose input comes from a script, laid over the back end that
// shows the screen (headless, or a window that shows the run). Each time the program waits for
// input one tick passes; the next step is delivered only when the program has taken the input
// before it, so that every step meets a settled screen and a script gives the same pixels on
// every run. Input left untaken through a few waits (a held button's loop reads only the mouse,
// and a key typed meanwhile waits for the release) holds the next step back no longer, as a user
// would go on, so that no script can hang a run. When the script is used up and the program waits
// again, the run ends with exit code 3 and "script ended" on standard error. What it needs of the
// machine beyond the input it delivers (is the input before taken, a screenshot, a tick) it asks
// of the service it was made with.

#include "host/backends/Backend.h"
#include "host/script/Script.h"
#include "host/script/ScriptService.h"

#include <memory>
#include <string>
#include <vector>

class ScriptPlayer final : public Backend {
public:
    // machine must outlive the player.
    ScriptPlayer(std::vector<ScriptStep> steps, std::unique_ptr<Backend> shown,
                 ScriptService& machine);

    // What is shown, and the input its user gives, belongs to the back end below.
    bool showsGraphics() const override { return shown->showsGraphics(); }
    void setVisible(bool visible) override { shown->setVisible(visible); }
    void poll(HostInput& input) override { shown->poll(input); }
    void wait(HostInput& input, int timeoutMs) override { shown->wait(input, timeoutMs); }
    // Delivers the next step when its time has come and lets one tick pass, whatever is due.
    void idle(HostInput& input, int timeoutMs) override;
    void present(const ShownFrame& frame) override { shown->present(frame); }
    void setTone(int hz) override { shown->setTone(hz); }
    int refreshMs() const override { return shown->refreshMs(); }
    bool mirrorsDescription() const override { return shown->mirrorsDescription(); }
    void showDescription(const ScreenNode& screen, const std::vector<Announcement>& said) override {
        shown->showDescription(screen, said);
    }

    // Waits in a row that found input untaken before the next step comes anyway.
    static constexpr int maxUntakenWaits = 3;

private:
    void deliverStep(HostInput& input);

    std::vector<ScriptStep> steps;
    std::unique_ptr<Backend> shown;
    ScriptService& machine;
    size_t nextStep = 0;
    int waitRemaining = 0;
    // Waits in a row that found input untaken since the last one, and the input left then.
    int untakenWaits = 0;
    int pendingAfterLastWait = 0;
};

// The steps of a script given as text, or else read from the file at path. A script that cannot
// be read or parsed stops the program (stopAtStart), its fault on standard error.
std::vector<ScriptStep> loadScript(const std::string& path, const std::string& text);
