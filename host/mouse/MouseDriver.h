#pragma once
// The mouse driver (the interrupt 33h services). Keeps the pointer's position, buttons, show
// counter, shape, press and release counts and the installed event handler. Positions are screen
// pixels; the host moves the pointer from the window or the script. The event handler stands in
// for the driver's call into the program: the host's pump calls it, never another thread.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

class MouseDriver {
public:
    // Condition bits of the event handler's mask and of the reported events.
    enum : uint16_t {
        moved = 0x01,
        leftPressed = 0x02,
        leftReleased = 0x04,
        rightPressed = 0x08,
        rightReleased = 0x10,
        middlePressed = 0x20,
        middleReleased = 0x40,
    };
    enum Button { left = 0, right = 1, middle = 2 };

    struct State {
        uint16_t buttons; // bit 0 left, 1 right, 2 middle
        int16_t x, y;
    };
    struct ButtonCount {
        uint16_t buttons; // buttons down now
        uint16_t count;   // presses (or releases) since the last asking
        int16_t x, y;     // where the last one happened
    };
    struct Shape {
        std::array<uint16_t, 16> screenMask; // ANDed with the screen
        std::array<uint16_t, 16> cursorMask; // then XORed
        int16_t hotX, hotY;
    };
    using EventHandler =
        std::function<void(uint16_t condition, uint16_t buttons, int16_t x, int16_t y)>;

    explicit MouseDriver(bool present = true);

    bool present() const { return attached; }

    // Function 0: reset. Returns the button count, or 0 when no mouse is attached. Hides the
    // pointer (counter -1), centres it, resets the range, shape and ratio, removes the handler.
    int reset();
    void show(); // function 1: counter up, at most 0
    void hide(); // function 2: counter down
    bool visible() const { return showCounter >= 0; }
    int counter() const { return showCounter; }
    State state() const;                               // function 3
    void setPosition(int16_t x, int16_t y);            // function 4 (kept inside the range)
    ButtonCount pressInfo(Button button);              // function 5 (clears that count)
    ButtonCount releaseInfo(Button button);            // function 6 (clears that count)
    void setHorizontalRange(int16_t min, int16_t max); // function 7
    void setVerticalRange(int16_t min, int16_t max);   // function 8
    void setShape(const Shape& shape);                 // function 9
    const Shape& shape() const { return pointerShape; }
    void setEventHandler(uint16_t mask, EventHandler handler); // function 0Ch
    void setMickeyRatio(int16_t horizontal, int16_t vertical); // function 0Fh
    int16_t mickeyX() const { return ratioX; }
    int16_t mickeyY() const { return ratioY; }
    int16_t minX() const { return rangeMinX; }
    int16_t maxX() const { return rangeMaxX; }
    int16_t minY() const { return rangeMinY; }
    int16_t maxY() const { return rangeMaxY; }

    // Input from the host: the hardware pointer moved or a button changed.
    void hardwareMove(int x, int y);
    void hardwareButton(Button button, bool down);

    // Calls the event handler for the events collected since the last call (the host's pump).
    void dispatch();
    size_t pendingEvents() const { return pending.size(); }

private:
    struct PendingEvent {
        uint16_t condition, buttons;
        int16_t x, y;
    };
    void queueEvent(uint16_t condition);

    bool attached;
    int showCounter = -1;
    int16_t posX = 320, posY = 240;
    uint16_t buttonsDown = 0;
    std::array<ButtonCount, 3> presses{};
    std::array<ButtonCount, 3> releases{};
    int16_t rangeMinX = 0, rangeMaxX = 639, rangeMinY = 0, rangeMaxY = 479;
    int16_t ratioX = 8, ratioY = 16;
    Shape pointerShape{};
    uint16_t handlerMask = 0;
    EventHandler handler;
    std::deque<PendingEvent> pending;
    bool dispatching = false;
};
