#pragma once
// What the script player needs of the machine besides the input it delivers: whether the program
// has taken the input before the next step, the screenshots a script asks for, and the clock that
// a scripted wait for input moves. The Host implements it and hands itself to the player it makes;
// no other back end has a use for it.

#include <string>

class ScriptService {
public:
    virtual ~ScriptService() = default;
    // Input delivered that the program has not taken yet: keys in the BIOS buffer and mouse
    // events its handler has not had.
    virtual int pendingInput() const = 0;
    // Writes what the screen shows as a PNG (in the screenshot folder when path is relative).
    virtual bool screenshot(const std::string& path) = 0;
    // Lets the clock move to the start of the next tick: at once on the virtual clock, in real
    // time on the real one (a scripted wait for input lasts one tick).
    virtual void passOneTick() = 0;
};
