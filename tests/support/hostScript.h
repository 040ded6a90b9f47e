#pragma once
// A headless machine's input script given to the host as text, so that an in-process test writes
// no script file. The script ends in a long wait, so that every wait for input lets the clock
// pass instead of ending the run.

#include "host/HostSettings.h"

#include <string>
#include <vector>

// The steps (host script lines) and the closing wait, as the text of a host script.
inline std::string hostScriptText(const std::vector<std::string>& steps = {}) {
    std::string text;
    for (const std::string& step : steps)
        text += step + '\n';
    return text + "wait 100000\n";
}

// Headless settings whose script, given as text, is the steps and the closing wait.
inline HostSettings scriptedHostSettings(const std::vector<std::string>& steps = {}) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.scriptText = hostScriptText(steps);
    return settings;
}
