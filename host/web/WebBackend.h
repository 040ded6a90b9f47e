#pragma once
// The browser back end: the program compiled to WebAssembly runs in a web page, which shows the
// 640x480 frame on its canvas (only the rectangle that changed is put there), hands over the
// browser's keyboard and mouse events, and plays the speaker as a square wave through Web Audio.
// When the program waits, the back end gives control back to the browser (through Asyncify) until
// an event comes or the wait's time is up; nothing runs in between. The page's script
// (web/doshost.js) is the other half: it queues the events, keeps the timer, paints the canvas
// and makes the sound. This folder is the only code that calls the browser; programs call
// useWebPage() before the first Host::get() and see the page only through Backend.

#include "host/backends/Backend.h"

#include <memory>

// Lets the host open the page's screen as its window (Host::setWindowFactory), and makes drive C
// the site's store in the browser (BrowserDosDrive).
void useWebPage();
