/*
 * Holds a box function and a switch, both off at first; a stop message reaches the box only once
 * both are set, while printing to standard output happens regardless.
 */
#include "host/stopMessage.h"

#include "host/Host.h"

#include <cstdio>

namespace {

StopMessageBox messageBox = nullptr;
bool inBox = false;

} // namespace

void setStopMessageBox(StopMessageBox box) {
    messageBox = box;
}

void showStopMessagesInBox(bool on) {
    inBox = on;
}

void showStopMessage(const std::string& text) {
    if (!inBox || !messageBox || text.empty()) return;
    std::string shown = text;
    // All trailing line ends go, so "a\n\n" is shown as "a".
    while (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    messageBox(Host::programTitle(), shown);
}

void printExitText(const std::string& text) {
    if (text.empty()) return;
    std::fputs(text.c_str(), stdout);
    if (text.back() != '\n') std::fputc('\n', stdout);
    std::fflush(stdout);
    showStopMessage(text);
}
