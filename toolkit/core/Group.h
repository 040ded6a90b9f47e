#pragma once
// A view that owns an ordered list of child views: the first is drawn first (at the bottom), the
// last on top. A group keeps one child current (selected and focused), routes keys and commands
// by phase (pre-process children, the current child, post-process children), the mouse to the
// topmost child under the pointer and broadcasts to all, and runs modal loops (execute,
// execView).

#include "toolkit/core/View.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Called for each child by forEach; a test for firstThat.
using ViewAction = void (*)(View* child, void* arg);
using ViewTest = bool (*)(View* child, void* arg);

class Group : public View {
public:
    // Delivery phases of a key or command (Group::phase).
    enum Phase : uint16_t { phPreProcess = 0, phFocused = 1, phPostProcess = 2 };

    Group(Point origin, Point size, uint16_t color);
    ~Group() override;

    Point minSize() override;
    bool valid(uint16_t command) override;
    uint16_t getHelpCtx() override;
    int stripWidth() override;
    void stripPlace(int x, int y) override;
    void stripPlaceAlt(int x, int y) override;
    // Destroys every child, then unlinks the group itself.
    void shutDown() override;
    int execute() override;
    void handleEvent(Event& event) override;
    void draw() override;
    void drawView() override;
    using View::sizeTo;
    void sizeTo(int w, int h) override;
    void setState(uint16_t flags, bool on, bool redraw) override;

    // Appends v on top: centred when it asks for it, made current when selectable, made visible
    // with the group and drawn when the group is visible. The group owns v from now on.
    virtual void insert(View* v);
    // Unlinks v (selecting another child first when v was current) and hides it. Nothing is
    // redrawn. v is not destroyed.
    virtual void remove(View* v);
    // Draws from `from` on, up to (not including) `to`, wrapping once round the list.
    virtual void drawSubViews(View* from, View* to);
    virtual void focusCurrent(View* old, bool on);
    // mode: normalSelect, keepSelect or noSelect (codes.h).
    virtual void setCurrent(View* v, int mode);
    virtual void selectFirst();
    // Selects the next (or previous) selectable child after the current one, wrapping.
    virtual void selectNext(bool forwards);
    virtual View* firstMatch(uint16_t stateBits, uint16_t optionBits);
    // Both walk the children from the top (last) to the bottom (first).
    virtual View* firstThat(ViewTest test, void* arg);
    virtual void forEach(ViewAction action, void* arg);
    // Runs v modally inside this group and returns its end code (0 for a null v). An unowned v is
    // inserted for the run and removed afterwards; it stays the caller's to destroy.
    virtual int execView(View* v);
    virtual void setChildSelected(View* v, bool on);

    View* current = nullptr;
    View* first = nullptr;
    View* last = nullptr;
    uint16_t phase = phFocused;
    int16_t endState = 0;

private:
    // Whether each view of this group's tree, the group included, is visible.
    using Visibility = std::unordered_map<View*, bool>;
    Visibility visibilityOfTree();
    void restoreVisibility(const Visibility& seen);
    void deliver(View* child, Event& event);
    void deliverToAll(Event& event);
    void drawOutline();
};

// The view being run by execView, or null.
extern View* modalView;

// Hides v, shuts it down (a group destroys its children first) and deletes it. Null: nothing.
void destroyView(View* v);
