#pragma once
// The core's codes in one place: event kinds, the mouse driver's condition and button bits, view
// flags and the standard commands. The key codes and the BIOS shift flags that key events carry
// are the host's (host/keyboard/biosKeys.h). Codes that only the controls use are in
// toolkit/controls/controlCodes.h.

#include "host/keyboard/biosKeys.h"

#include <cstdint>

// Event kinds. They are bit values so that a view's event mask can combine them.
constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evKeyDown = 0x0001;
constexpr uint16_t evCommand = 0x0002;
constexpr uint16_t evMouse = 0x0004;
constexpr uint16_t evBroadcast = 0x0010;

// Mouse conditions (Event::mouseEvents), as the mouse driver reports them.
constexpr uint16_t meLeftPressed = 0x0002;
constexpr uint16_t meLeftReleased = 0x0004;
constexpr uint16_t meRightPressed = 0x0008;
constexpr uint16_t meRightReleased = 0x0010;
constexpr uint16_t meMiddlePressed = 0x0020;
constexpr uint16_t meMiddleReleased = 0x0040;
constexpr uint16_t meAnyPressed = meLeftPressed | meRightPressed | meMiddlePressed;
constexpr uint16_t meAnyReleased = meLeftReleased | meRightReleased | meMiddleReleased;

// Mouse buttons down (Event::buttons).
constexpr uint16_t mbLeftButton = 0x0001;
constexpr uint16_t mbRightButton = 0x0002;
constexpr uint16_t mbMiddleButton = 0x0004;

// Kinds of event a view's event mask admits by default: commands, the mouse, broadcasts and the
// bit 8, which no event ever carries. A group also takes keys.
constexpr uint16_t evDefaultMask = 0x001E;

// View state flags (View::state).
constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfSelected = 0x0002;
constexpr uint16_t sfDisabled = 0x0004; // gets no key, command or mouse events
constexpr uint16_t sfDragging = 0x0008;
constexpr uint16_t sfFocused = 0x0010;
constexpr uint16_t sfExposed = 0x0020;
constexpr uint16_t sfActive = 0x0040;
constexpr uint16_t sfModal = 0x0080;
constexpr uint16_t sfZoomed = 0x0100;
constexpr uint16_t sfKeyDrag = 0x0200;

// View option flags (View::options).
constexpr uint16_t ofSelectable = 0x0001;
constexpr uint16_t ofFirstClick = 0x0002; // the click that selects the view is handled by it too
constexpr uint16_t ofTopSelect = 0x0004;  // selecting brings the view to the top
constexpr uint16_t ofPreProcess = 0x0008;
constexpr uint16_t ofPostProcess = 0x0010;
constexpr uint16_t ofDefault = 0x0020; // the default button of a dialog's client
constexpr uint16_t ofCenterX = 0x0100; // centred in the owner when inserted
constexpr uint16_t ofCenterY = 0x0200;

// Modes of View::dragView.
constexpr uint16_t dmMove = 0x0001;
constexpr uint16_t dmResize = 0x0002;

// Modes of Group::setCurrent.
constexpr int normalSelect = 0; // deselect the old current view, select the new one
constexpr int keepSelect = 1;   // the old current view keeps its selection
constexpr int noSelect = 2;     // the new current view is not marked selected

// The toolkit's standard commands.
constexpr uint16_t cmQuit = 1;
constexpr uint16_t cmCancel = 2;
constexpr uint16_t cmOK = 3;
constexpr uint16_t cmYes = 4;
constexpr uint16_t cmNo = 5;
constexpr uint16_t cmDefault = 6;
constexpr uint16_t cmCommandDisabled = 8; // broadcast; infoPtr's low word is the command
constexpr uint16_t cmCommandEnabled = 9;  // likewise
constexpr uint16_t cmPrev = 20;
constexpr uint16_t cmNext = 21;
constexpr uint16_t cmClose = 22;
constexpr uint16_t cmMove = 23;
constexpr uint16_t cmZoom = 24;

// --- Windows, dialogs and the application ---------------------------------------------------

// Broadcast to the application's current view each time the queue is found empty.
constexpr uint16_t cmIdle = 11;

// Window::windowFlags.
constexpr uint16_t wfClose = 0x0001; // a close box in the title bar
constexpr uint16_t wfZoom = 0x0002;  // a zoom box in the title bar
constexpr uint16_t wfGrow = 0x0004;  // resizable from the lower-right corner
constexpr uint16_t wfMove = 0x0008;  // moved by its title bar and by cmMove

// The standard help contexts (hints on the status line). The dialogs' OK buttons carry
// hcAccept, their Print buttons hcPrint, their Cancel buttons hcCancel; a view being dragged
// reports hcDragging or, dragged with the keys, hcKeyDragging.
constexpr uint16_t hcProgram = 0; // nothing with a hint of its own: the program's hint
constexpr uint16_t hcAccept = 1;
constexpr uint16_t hcPrint = 2;
constexpr uint16_t hcDragging = 3;
constexpr uint16_t hcKeyDragging = 4;
constexpr uint16_t hcCancel = 5;

// The end code with which the application's event loop stops on cmQuit.
constexpr int16_t quitEndState = 236;

// --- Menus ------------------------------------------------------------------------------------

// Opens the menu bar with its default entry highlighted (the program binds F10 to it).
constexpr uint16_t cmMenu = 7;
