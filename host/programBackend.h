#pragma once
// The back end a program shows itself through, chosen here once for both programs: the browser
// page in the browser build, else the window, with the program's icon. Only the programs'
// main.cpp include this header, as only the programs link a back end (host/sdl or host/web); the
// back ends know nothing of the host but its seams, and this is where the two meet.

#include "host/Host.h"
#include "host/stopMessage.h"

#ifdef __EMSCRIPTEN__
#include "host/web/BrowserDosDrive.h"
#include "host/web/WebBackend.h"
#else
#include "host/sdl/SdlBackend.h"

// The window's icon, drawn from the program's logo at build time together with its menu icons.
extern const int windowIconSize;
extern const uint32_t windowIconPixels[];
#endif

// Hands the host the back end; main calls it before it makes the host.
inline void useProgramBackend() {
#ifdef __EMSCRIPTEN__
    Host::setWindowFactory(&openWebPage);
    if (pageKeepsDriveC()) Host::setDriveCFactory(&openBrowserDrive);
#else
    Host::setWindowFactory(&openSdlWindow);
    Host::setWindowIcon({windowIconSize, windowIconPixels});
    setStopMessageBox(&showSdlMessageBox);
#endif
}
