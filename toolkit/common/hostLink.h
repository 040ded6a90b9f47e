#pragma once
// How the toolkits reach the machine: only through the services the host hands them
// (host/HostServices.h). Every host the process makes hands its services here once it is made
// and takes them back before it goes; the toolkits keep no part of a host anywhere else, but
// for the event queue, which holds the sources it was installed on until it is removed
// (toolkit/core/EventQueue.h).

#include "host/HostServices.h"

#include <functional>

// The services of the host that stands. Reaching them before main has made the host is a fault
// of the caller, which ends the process with a message saying so.
const HostServices& hostServices();
// Whether a host stands (a program that ended before it made one, after --help, has none).
bool hostMade();
// Runs action once the first host has been made, at once when it stands already. The toolkits'
// static objects (the screen, the critical-error boxes) take the machine over this way, since
// nothing before main may make it: main takes the command line and chooses its back end first.
void whenHostMade(std::function<void()> action);
