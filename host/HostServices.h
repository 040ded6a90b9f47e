#pragma once
// The machine as the toolkits see it: the few host services they use, each a small interface or
// a part of the machine that is small already (the timer tick, the mouse driver, the DOS error
// record), bundled in HostServices. The toolkits include this header and never Host.h; the host
// hands them these services when it is made (handHostServicesTo), so that nothing above the
// graphics kit looks the host up or reaches a part it was not given.
//
// One thread, as the host: every call is made from the program's thread, and the handlers the
// parts call (a tick, a mouse event, a critical error) are called from the pump.

#include "host/dos/DosErrors.h"
#include "host/mouse/MouseDriver.h"
#include "host/printer/PrinterPort.h"
#include "host/timer/TimerTick.h"

#include <cstdint>
#include <functional>

class DosServices;

// The BIOS keyboard service (interrupt 16h). Handlers are never called inside these calls.
class BiosKeyboardService {
public:
    // Function 0: waits for a key and takes it.
    virtual uint16_t biosReadKey() = 0;
    // Function 1: whether a key is waiting, and its code, without taking it.
    virtual bool biosKeyWaiting(uint16_t* code = nullptr) = 0;
    // Function 2: the shift flags.
    virtual uint8_t biosShiftFlags() = 0;

protected:
    ~BiosKeyboardService() = default;
};

// Time and waiting as the program sees them. The timer part's own count (TimerTick::ticks)
// is the same clock read without running the pump, which is what a handler inside the pump
// reads.
class WaitService {
public:
    // Ticks since start, after running the pump.
    virtual uint32_t ticks() = 0;
    // Runs pending input and the program's handlers and shows what changed; never nests.
    virtual void pump() = 0;
    // The program has nothing to do until input arrives or tick wakeTick (noWake: until input
    // only) begins; a tick already begun counts as the next one. Ends the wait early for a
    // wakeBy request and for the host's own work; runs the pump before it returns.
    virtual void idleUntil(uint32_t wakeTick) = 0;
    // Asks the next idleUntil to end by tick at the latest: for timed work done between waits
    // (a blink). The earliest request since the previous wait wins.
    virtual void wakeBy(uint32_t tick) = 0;
    // A figure that the program blinks while it waits (a text cursor): toggle changes it on the
    // screen and back again when called twice, and changes nothing else; its next toggle is due
    // at tick due and the one after every period ticks, as long as nothing else happens.
    // The next idle call wakes by due, as with wakeBy(due). When the back end can show the
    // toggles by itself (the browser page) and that idle call has nothing else to do (its wake
    // tick is due or noWake, nothing else asked, no input waiting, no printout under way, no
    // button held, the real clock, nothing drawn since this call),
    // the program sleeps until input instead; before it delivers that input the host calls
    // toggle once if an odd number of toggles were shown, then caughtUp with the tick of the
    // last, if any: the screen, its shots and descriptions and the owner's blink state are then
    // what waking for each toggle would have made them. The owner keeps both callable until
    // that idle call, unless it draws something first (the request is then dropped).
    // owner names the figure: an owner's request replaces its earlier one (the owner asked again
    // before it waited), while two owners' figures are each woken for as with wakeBy.
    virtual void blinkBy(const void* owner, uint32_t due, uint32_t period,
                         std::function<void()> toggle,
                         std::function<void(uint32_t lastTick)> caughtUp) {
        // A machine that cannot show the toggles by itself wakes the program for each.
        (void)owner, (void)period, (void)toggle, (void)caughtUp;
        wakeBy(due);
    }
    // Drops owner's blink request, if it has one not shown yet (its owner goes).
    virtual void forgetBlink(const void* owner) { (void)owner; }

protected:
    ~WaitService() = default;
};

// The window's close button, which the program answers between events as its quit command.
class QuitRequests {
public:
    // Whether the close button was pressed since the last call.
    virtual bool takeQuitRequest() = 0;

protected:
    ~QuitRequests() = default;
};

// The VGA's I/O ports, as the programs write them to set the planes up before drawing. The
// writes change nothing on the screen: the graphics kit draws into video memory itself.
class IoPorts {
public:
    virtual void outPortWord(uint16_t port, uint16_t value) = 0;

protected:
    ~IoPorts() = default;
};

// What a host hands the toolkits: every service they use, alive as long as that host.
struct HostServices {
    BiosKeyboardService& keyboard;
    WaitService& waits;
    QuitRequests& quit;
    IoPorts& ports;
    TimerTick& timer;
    MouseDriver& mouse;
    DosErrors& errors; // the critical-error hook and the extended error (host/dos/DosErrors.h)
    const DosServices& dos;
    PrinterPort& printer;
};

// Registers a receiver of every host's services. Each host the process makes hands its services
// to every receiver once it is made (at once, to a receiver registered while a host stands), and
// hands them nullptr before it goes (a test starts a fresh host for each case), so that a
// receiver never keeps a part of a machine that is gone. The toolkits register theirs from static
// objects, before main makes the first host.
using HostServicesReceiver = void (*)(const HostServices* services);
void handHostServicesTo(HostServicesReceiver receiver);
