#pragma once
// The browser back end: the program compiled to WebAssembly runs in a web page, which shows the
// 640x480 frame on its canvas (only the rectangle that changed is put there), hands over the
// browser's keyboard and mouse events, and plays the speaker as a square wave through Web Audio.
// When the program waits, the back end gives control back to the browser (through Asyncify) until
// an event comes or the wait's time is up; nothing runs in between. The page's script
// (web/doshost.js) is the other half: it queues the events, keeps the timer, paints the canvas
// and makes the sound. This folder is the only code that calls the browser, and it knows the host
// only through Backend and DosDrive: the program's main hands openWebPage (and drive C's store,
// BrowserDosDrive) to the host before it makes it.

#include "host/backends/Backend.h"

#include <memory>
#include <string>

// Opens the page's screen as the program's window (the host's WindowFactory). The page has its
// own title and icon, and its size and sound are the page's settings: the arguments go unused.
std::unique_ptr<Backend> openWebPage(const WindowLook& look, int scale, bool sound,
                                     bool accelerated, std::string* failure);
