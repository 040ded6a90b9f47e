/*
 * Plays parsed steps into the program as host input, one input step at most for each wait, and
 * passes one machine tick every time. idle decides whether a step may come, from the countdown of
 * a scripted wait and from what the program has left untaken. deliverStep then runs through the
 * list until a step gives input or starts a wait.
 */
#include "host/script/ScriptPlayer.h"

#include "host/backends/HeadlessBackend.h"
#include "host/stopAtStart.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, std::unique_ptr<Backend> shown,
                           ScriptService& machine)
    : steps(std::move(steps)), shown(std::move(shown)), machine(machine) {}

void ScriptPlayer::idle(HostInput& input, int) {
    const int pending = machine.pendingInput();
    // A count that fell shows the program is still taking input, so the tally starts again. A key
    // that is never taken gives 1, 2, 3 over the next three calls, and the third delivers the next
    // step.
    untakenWaits = pending > 0 && pending >= pendingAfterLastWait ? untakenWaits + 1 : 0;
    if (waitRemaining > 0) {
        --waitRemaining;
    } else if (pending == 0 || untakenWaits >= maxUntakenWaits) {
        untakenWaits = 0;
        deliverStep(input);
    }
    // Read after the delivery, so that the next call compares with a count that includes the new
    // input.
    pendingAfterLastWait = machine.pendingInput();
    machine.passOneTick();
}

void ScriptPlayer::deliverStep(HostInput& input) {
    while (nextStep < steps.size()) {
        const ScriptStep& step = steps[nextStep++];
        switch (step.kind) {
        case ScriptStep::Kind::shot:
            if (!machine.screenshot(step.name))
                std::fprintf(stderr, "script line %d: cannot write %s\n", step.line,
                             step.name.c_str());
            continue; // a shot is not input: go on to the next step
        case ScriptStep::Kind::key:
            if (step.stroke.key == HostKey::None)
                input.charTyped(step.character);
            else
                input.keyPressed(step.stroke.key, step.stroke.mods);
            return;
        case ScriptStep::Kind::move:
            input.pointerMoved(step.x, step.y);
            return;
        case ScriptStep::Kind::press:
        case ScriptStep::Kind::release:
            input.pointerMoved(step.x, step.y);
            input.buttonChanged(step.button, step.kind == ScriptStep::Kind::press);
            return;
        case ScriptStep::Kind::wait:
            if (step.ticks == 0) continue;
            // With "wait 3" this leaves 2: two more calls only count down, and the fourth can
            // deliver.
            waitRemaining = step.ticks - 1; // this idle's tick is the first of them
            return;
        }
    }
    // Shots at the end of the list are still written first, in this same call.
    endOfScript();
}

std::vector<ScriptStep> loadScript(const std::string& path, const std::string& text) {
    std::string script = text;
    if (script.empty()) {
        std::ifstream in(path, std::ios::binary);
        if (!in) stopAtStart("DOSHOST_SCRIPT: cannot read " + path);
        std::stringstream file;
        file << in.rdbuf();
        script = file.str();
    }
    std::string error;
    auto steps = parseScript(script, &error);
    // The path is named only when the script came from the file.
    if (!steps) stopAtStart(text.empty() ? path + ": " + error : error);
    return std::move(*steps);
}
