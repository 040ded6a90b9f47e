#pragma once
// toolkit/core: the survey program's view tree. A View is a rectangle with an owner, state and
// option flags and an event mask; a Group (Group.h) owns an ordered list of views, draws them
// bottom to top and routes events to them. Windows, dialogs, the desktop and the application are
// groups built on these two. Events come from the queue (EventQueue.h) through the application
// at the root and travel down the owner chain; drawing goes through the graphics kit, always
// with the pointer hidden (MousePointer.h) and cut to the view's clip.
//
// Every view lives on the heap (new (std::nothrow)) and is owned by the group it is inserted
// into; a tree is torn down with destroyView (Group.h).

#include "toolkit/core/Event.h"
#include "toolkit/core/Point.h"
#include "toolkit/core/Rect.h"
#include "toolkit/core/codes.h"

#include <cstdint>

class Group;

// A view's visible part in screen coordinates, inclusive; empty when left > right or
// top > bottom.
struct ClipRect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

class View {
public:
    // size is (width, height); the view keeps width - 1, height - 1.
    View(Point origin, Point size, uint16_t color);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Takes the next event: asks the owner (the application at the root answers). Without an
    // owner the event becomes evNothing.
    virtual void getEvent(Event& event);
    virtual void getEventOfKind(Event& event, uint16_t what);
    virtual Point minSize();
    // Pixel height of one text row of the current mode.
    virtual int charHeight();
    // valid(0): whether construction got all its memory; other codes: whether the view may end
    // with that command.
    virtual bool valid(uint16_t command);
    virtual void setName(const char* newName);
    virtual bool handlesEnter();
    virtual uint16_t getHelpCtx();
    virtual void calcClip();
    virtual void clipToScreen();
    virtual void bringToFront();
    virtual Point maxOrigin();
    virtual Point minOrigin();
    virtual int stripWidth();
    virtual void stripPlace(int x, int y);
    virtual void stripPlaceAlt(int x, int y);
    // mode: dmMove and/or dmResize. A mouse event drags with the pointer while the left button
    // is held; any other event drags with the arrow keys until Enter (keep) or Esc (undo).
    virtual void dragView(Event& event, uint16_t mode);
    virtual void getExtent(Rect& r);
    virtual void getBounds(Rect& r);
    virtual void hide();
    virtual void show();
    virtual void shutDown();
    virtual Point makeGlobal(Point p);
    virtual void reserved();
    virtual Point makeLocal(Point p);
    virtual int execute();
    virtual void clearEvent(Event& event);
    virtual void putEvent(const Event& event);
    virtual void select();
    virtual void handleEvent(Event& event);
    virtual Point ownerLimit();
    virtual void draw();
    virtual void drawView();
    virtual void setClip();
    virtual View* topView();
    virtual void moveTo(Point p);
    virtual void moveBy(Point d);
    virtual void moveBy(int dx, int dy);
    virtual void growBy(int dx, int dy);
    virtual void growBy(Point d);
    // Moves within minOrigin()..maxOrigin() axis by axis; an axis that would leave less than
    // minSize() visible keeps its old value. Nothing is redrawn.
    virtual void moveTo(int x, int y);
    virtual void sizeTo(Point s);
    // s is the new size field (width - 1, height - 1). Only owned views resize; an axis that
    // would become too small or too large for the owner keeps its old value.
    virtual void sizeTo(int w, int h);
    virtual void setState(uint16_t flags, bool on, bool redraw);
    virtual View* nextView();
    virtual View* prevView();
    // Asked up the owner chain; the root asks the application (applicationView).
    virtual void disableCommand(uint16_t command);
    virtual void enableCommand(uint16_t command);
    virtual bool commandEnabled(uint16_t command);
    // Whether the screen point lies in the view, half-open: the last column and row are out.
    virtual bool containsPoint(Point p);
    virtual bool mouseInView(Point p);

    // The view's top-left corner on the screen.
    Point screenPosition();

    Point origin;
    Point size;       // width - 1, height - 1
    Point sizeMargin; // sizeTo keeps size <= owner's size - sizeMargin
    uint16_t color;
    View* next = nullptr; // drawn after (above) this view
    View* prev = nullptr;
    Group* owner = nullptr;
    uint16_t state = 0;
    uint16_t options = 0;
    ClipRect clip;
    char* name = nullptr; // heap copy of the class name; null when memory ran out (valid(0))
    uint16_t helpCtx = 0;
    int16_t growX = 0;
    int16_t growY = 0;
    int16_t moveX = 0;
    int16_t moveY = 0;
    uint16_t dragMode = 0;
    uint16_t eventMask = evDefaultMask;

private:
    void dragWithMouse(Event& event, uint16_t mode);
    // True when the drag ended with Esc.
    bool dragWithKeys();
    void limitPointer(uint16_t mode);
};

// The view that answers command enabling for views without an owner: the application sets it to
// itself when it is built and back to null when it goes. While it is null such questions find
// every command enabled.
extern View* applicationView;
