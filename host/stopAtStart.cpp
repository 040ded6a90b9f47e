/*
 * Flushes standard output first so earlier output precedes the message, then shows the box before
 * exiting with 2.
 */
#include "host/stopAtStart.h"

#include "host/stopMessage.h"

#include <cstdio>
#include <cstdlib>

void stopAtStart(const std::string& message) {
    std::fflush(stdout);
    std::string text = message;
    if (text.empty() || text.back() != '\n') text += '\n';
    std::fputs(text.c_str(), stderr);
    showStopMessage(text);
    std::exit(2);
}
