#pragma once
// What --help adds to both programs' usage text: the switches a Linux command takes, as the
// programs must print them.

#include <string>

const std::string hostSwitchLines =
    "Linux switches:\n"
    "--help, -h  This Information\n"
    "--version   Print the version of the installed program\n"
    "--desktop   A start from the desktop's menu: messages are shown\n"
    "            in a box too; printouts and screenshots go to your\n"
    "            data and pictures folders unless settings name others\n"
    "--speech    Speak what the screen shows and what changes on it,\n"
    "            through the speech server screen readers use\n"
    "\n";
