/*
 * Keeps an ordered list of child views and passes drawing, state changes, events and questions on
 * to them. The list runs from first, the bottom view, to last, the top one: drawing goes upwards
 * so that later views cover earlier ones, while events and searches start at the top. One child
 * may be current; it gets the focus and the keys and commands that no earlier phase used up.
 * execView runs a view modally on top of this, with modalView and endState carrying the state of
 * the run.
 */
#include "toolkit/core/Group.h"

#include "gfx/gfx.h"
#include "toolkit/core/drawing.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

// The view of the innermost modal run, or null. execView saves the old value and puts it back, so
// a box run from inside a dialog hands the place back to the dialog.
View* modalView = nullptr;

namespace {

constexpr uint16_t outlinePattern = 0xF0F0;
constexpr int outlineColor = 15;

// The state bits a group hands on to all its children.
constexpr uint16_t inheritedStates = sfVisible | sfDragging | sfActive | sfKeyDrag;

} // namespace

Group::Group(Point origin, Point size, uint16_t color) : View(origin, size, color) {
    setName("Group");
    // deliver passes over a child whose mask lacks the event's bit, so a nested group needs this
    // to receive keys for its own children.
    eventMask |= evKeyDown;
}

Group::~Group() = default;

void destroyView(View* v) {
    if (!v) return;
    // Hidden first, then shut down while the object is still whole, so that virtual calls reach
    // the derived class; in the base destructors they no longer would. The caller's pointer is
    // dead afterwards.
    v->setState(sfVisible, false, false);
    v->shutDown();
    delete v;
}

// --- the child list --------------------------------------------------------------------------

void Group::insert(View* v) {
    // The links are overwritten, so v must not be in another list. It goes on top of its siblings.
    if (!v) return;
    v->owner = this;
    v->prev = last;
    v->next = nullptr;
    if (last) last->next = v;
    if (!first) first = v;
    last = v;
    // A child 81 wide in a group 200 wide gets x 59; one 260 wide gets -30 and sticks out equally
    // on both sides.
    if (v->options & ofCenterX) v->origin.x = int16_t((size.x - v->size.x) >> 1);
    if (v->options & ofCenterY) v->origin.y = int16_t((size.y - v->size.y) >> 1);
    if (v->options & ofSelectable) setCurrent(v, normalSelect);
    bool visible = state & sfVisible;
    // The child takes on the group's visibility, whatever its own was, so one inserted into a
    // hidden group stays hidden and draws nothing.
    v->setState(sfVisible, visible, true);
    if (visible) v->drawView();
}

void Group::remove(View* v) {
    if (!v) return;
    if (v == current) {
        // The successor must be looked for while v is still linked, since the walk starts from it.
        // If no other child takes over, there is no current one.
        selectNext(false);
        if (v == current) current = nullptr;
    }
    if (v == first) {
        first = v->next;
        if (first)
            first->prev = nullptr;
        else
            first = last = current = nullptr;
    } else {
        // The search confirms that v is in this list before its neighbours are joined.
        View* found = first;
        while (found && found != v)
            found = found->next;
        if (found) {
            v->prev->next = v->next;
            if (v == last)
                last = v->prev;
            else
                v->next->prev = v->prev;
        }
    }
    v->next = v->prev = nullptr;
    v->owner = nullptr;
    v->setState(sfVisible, false, true);
}

View* Group::firstThat(ViewTest test, void* arg) {
    for (View* v = last; v;) {
        View* below = v->prev;
        if (test(v, arg)) return v;
        v = below;
    }
    return nullptr;
}

void Group::forEach(ViewAction action, void* arg) {
    // Taking the next child first lets an action unlink the one it was given.
    for (View* v = last; v;) {
        View* below = v->prev;
        action(v, arg);
        v = below;
    }
}

View* Group::firstMatch(uint16_t stateBits, uint16_t optionBits) {
    // A view must have all the bits asked for; a zero argument asks for nothing and fits every
    // view.
    for (View* v = last; v; v = v->prev)
        if ((v->state & stateBits) == stateBits && (v->options & optionBits) == optionBits)
            return v;
    return nullptr;
}

// --- drawing ---------------------------------------------------------------------------------

void Group::drawSubViews(View* from, View* to) {
    View* v = from;
    while (v && v != to) {
        v->drawView();
        v = v->nextView();
        // Ends the walk should nextView come round to the start. The view to is not drawn itself.
        if (v == from) break;
    }
}

void Group::draw() {
    if (state & sfDragging)
        drawOutline();
    else
        drawSubViews(first, nullptr);
}

void Group::drawView() {
    if (state & sfVisible) draw();
}

// A dotted rectangle drawn in exclusive-or, so drawing it again erases it.
void Group::drawOutline() {
    int oldColor = beginViewDrawing(0);
    Point p = screenPosition();
    setClip();
    gfxSetWriteMode(3);
    gfxSetColor(outlineColor);
    // The four sides add up to zero and close the rectangle: for a size of 100 by 50 they go 99
    // right, 49 down, 99 left and 49 up.
    gfxMoveTo(p.x + 1, p.y + 1);
    gfxDashRel(size.x - 1, 0, outlinePattern);
    gfxDashRel(0, size.y - 1, outlinePattern);
    gfxDashRel(1 - size.x, 0, outlinePattern);
    gfxDashRel(0, 1 - size.y, outlinePattern);
    // Left in exclusive-or mode, later drawing would mix with the screen instead of replacing it.
    gfxSetWriteMode(0);
    endViewDrawing(oldColor, 0);
}

// --- selection and focus ---------------------------------------------------------------------

void Group::setCurrent(View* v, int mode) {
    // normalSelect moves the selected mark from the old child to the new one, keepSelect leaves it
    // on the old one as well, and noSelect does not give it to the new one. A null v leaves the
    // group without a current child. Focus moves only if the group itself has it, leaving the old
    // child before the new one gets it.
    if (v == current) return;
    View* old = current;
    if (old && mode != keepSelect) old->setState(sfSelected, false, false);
    if (v && mode != noSelect) v->setState(sfSelected, true, false);
    current = v;
    focusCurrent(old, false);
    if ((state & sfFocused) && v) v->setState(sfFocused, true, true);
}

void Group::focusCurrent(View* old, bool on) {
    if ((state & sfFocused) && old) old->setState(sfFocused, on, true);
}

void Group::setChildSelected(View* v, bool on) {
    if (v) v->setState(sfSelected, on, true);
}

void Group::selectFirst() {
    // The search starts at the top, so this picks the uppermost visible selectable child, or none.
    setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect);
}

void Group::selectNext(bool forwards) {
    if (!current) return;
    View* v = current;
    do {
        // The walk ends at a selectable view, at a null, or back at the current view; in the last
        // two cases nothing changes.
        v = forwards ? v->nextView() : v->prevView();
    } while (v && v != current && !(v->options & ofSelectable));
    if (v && v != current) v->select();
}

void Group::setState(uint16_t flags, bool on, bool redraw) {
    View::setState(flags, on, redraw);
    // Children get flags unmasked, so a call that mixes an inherited bit with others hands on the
    // others too.
    if (flags & inheritedStates)
        for (View* v = first; v; v = v->next)
            v->setState(flags, on, redraw);
    // Focus goes down through the current child alone, which keeps a single chain of focused views
    // below this group.
    if ((flags & sfFocused) && current) current->setState(sfFocused, on, redraw);
    if (flags & sfExposed)
        for (View* v = first; v; v = v->next)
            if (v->state & sfVisible) v->setState(sfExposed, on, true);
    if ((flags & sfActive) && redraw) drawView();
}

// --- events ----------------------------------------------------------------------------------

void Group::deliver(View* child, Event& event) {
    // An event already used up reaches nobody else. A disabled child still gets broadcasts, and
    // outside the focused phase only children that asked for that phase are served.
    if (!child || event.what == evNothing) return;
    bool focusedKind = event.what & (evKeyDown | evCommand | evMouse);
    if ((child->state & sfDisabled) && focusedKind) return;
    if (phase == phPreProcess && !(child->options & ofPreProcess)) return;
    if (phase == phPostProcess && !(child->options & ofPostProcess)) return;
    if (child->eventMask & event.what) child->handleEvent(event);
}

void Group::deliverToAll(Event& event) {
    for (View* v = last; v && event.what != evNothing;) {
        // Read before delivery, because the handler may unlink or destroy its view.
        View* below = v->prev;
        deliver(v, event);
        v = below;
    }
}

void Group::handleEvent(Event& event) {
    if (event.what == evNothing) return;
    View::handleEvent(event);
    if (event.what == evNothing) return;
    if (event.what & (evKeyDown | evCommand)) {
        // Keys and commands make three rounds: children that want them early, the current child,
        // then children that want what is left over. A handler that clears the event ends the
        // rounds for the others.
        phase = phPreProcess;
        deliverToAll(event);
        phase = phFocused;
        deliver(current, event);
        phase = phPostProcess;
        deliverToAll(event);
    } else if (event.what == evMouse) {
        phase = phFocused;
        // Only the topmost view under the pointer gets the press; if it ignores it, the views
        // beneath are not tried.
        View* v = last;
        while (v && !v->mouseInView(event.where))
            v = v->prev;
        deliver(v, event);
    } else {
        phase = phFocused;
        deliverToAll(event);
    }
}

int Group::execute() {
    Event event;
    do {
        // Reset on each round: when a child refuses the end code in valid, the run simply goes on
        // until another code is set.
        endState = 0;
        do {
            getEvent(event);
            handleEvent(event);
        } while (endState == 0);
    } while (!valid(uint16_t(endState)));
    return endState;
}

// The group hides itself (and so every view below it) around the changes of a modal run, so
// that they draw nothing, and showing it again would show every one of them. Each view's
// visibility is therefore noted before and given back afterwards, at every depth: a hidden
// window must not come back with the next message box, nor a page's hidden parts with a box run
// from inside a dialog.
Group::Visibility Group::visibilityOfTree() {
    Visibility seen;
    std::vector<View*> pending{this};
    while (!pending.empty()) {
        View* v = pending.back();
        pending.pop_back();
        seen.emplace(v, bool(v->state & sfVisible));
        if (auto* group = dynamic_cast<Group*>(v))
            for (View* child = group->first; child; child = child->next)
                pending.push_back(child);
    }
    return seen;
}

// Walks the tree as it is now, parents before their children, so that a parent's setState,
// which reaches all its children, is corrected below it. Views not noted (the modal view just
// inserted) keep what they have; noted views no longer in the tree are never touched.
void Group::restoreVisibility(const Visibility& seen) {
    std::vector<View*> pending{this};
    while (!pending.empty()) {
        // Children are pushed after their parent has been corrected, so its change cannot undo
        // theirs.
        View* v = pending.back();
        pending.pop_back();
        auto noted = seen.find(v);
        if (noted != seen.end() && bool(v->state & sfVisible) != noted->second)
            v->setState(sfVisible, noted->second, false);
        if (auto* group = dynamic_cast<Group*>(v))
            for (View* child = group->last; child; child = child->prev)
                pending.push_back(child);
    }
}

int Group::execView(View* v) {
    if (!v) return 0;
    uint16_t oldOptions = v->options;
    Group* oldOwner = v->owner;
    View* oldModal = modalView;
    View* oldCurrent = current;
    modalView = v;
    // Changed for the run only; oldOptions goes back at the end.
    v->options &= uint16_t(~ofSelectable);
    v->setState(sfModal, true, true);
    const Visibility before = visibilityOfTree();
    setState(sfVisible, false, false);
    setCurrent(v, keepSelect);
    restoreVisibility(before);
    // A view without an owner is inserted just for the run and removed after it. It is not
    // destroyed, so it still belongs to the caller.
    if (!oldOwner) insert(v);
    v->options |= ofSelectable;
    int result = v->execute();
    // Noted again because the run itself may have shown or hidden views; going back to the first
    // record would lose that.
    const Visibility atEnd = visibilityOfTree();
    setState(sfVisible, false, false);
    if (!oldOwner)
        remove(v);
    else
        setCurrent(oldCurrent, keepSelect);
    v->options = oldOptions;
    setState(sfVisible, true, true);
    restoreVisibility(atEnd);
    v->setState(sfModal, false, true);
    modalView = oldModal;
    return result;
}

// --- questions to all children ---------------------------------------------------------------

bool Group::valid(uint16_t command) {
    auto refuses = [](View* child, void* arg) {
        return !child->valid(*static_cast<uint16_t*>(arg));
    };
    // Looks for a child that refuses: the first one found ends the questions, and an empty group
    // accepts.
    return firstThat(refuses, &command) == nullptr;
}

uint16_t Group::getHelpCtx() {
    if (current)
        if (uint16_t ctx = current->getHelpCtx()) return ctx;
    return View::getHelpCtx();
}

Point Group::minSize() {
    // Width and height are judged apart, never below 20: children needing 60 by 10 and 30 by 40
    // give 60 by 40.
    Point least{20, 20};
    for (View* v = first; v; v = v->next) {
        Point m = v->minSize();
        least.x = std::max(least.x, m.x);
        least.y = std::max(least.y, m.y);
    }
    return least;
}

void Group::sizeTo(int w, int h) {
    Point old = size;
    View::sizeTo(w, h);
    // Taken from the size really reached, not from w and h. Going from 200 by 100 to 250 by 90
    // gives 50 and -10: a child marked growX becomes 50 wider, one marked moveX shifts 50 to the
    // right.
    int dw = size.x - old.x;
    int dh = size.y - old.y;
    for (View* v = first; v; v = v->next) {
        if (v->growX || v->growY) v->growBy(v->growX ? dw : 0, v->growY ? dh : 0);
        if (v->moveX || v->moveY) v->moveBy(v->moveX ? dw : 0, v->moveY ? dh : 0);
    }
}

void Group::shutDown() {
    // Each destroyed child unlinks itself through remove; taking the first one each time stays
    // right even when a removal reorders the rest (another child selected and raised).
    while (first) {
        View* v = first;
        // Read while v still exists, for the case below where v is freed but first still points to
        // it.
        View* rest = v->next;
        destroyView(v);
        if (first == v) { // its shutDown left it linked
            first = rest;
            if (rest) rest->prev = nullptr;
        }
    }
    current = first = last = nullptr;
    View::shutDown();
}

int Group::stripWidth() {
    int width = 0;
    for (View* v = first; v; v = v->next)
        width += v->stripWidth();
    return width;
}

void Group::stripPlace(int x, int y) {
    // The top child comes first: with a top child 20 wide and one below it 30 wide, they land at x
    // and x + 20, and stripWidth gives 50.
    int offset = 0;
    for (View* v = last; v; v = v->prev) {
        v->stripPlace(x + offset, y);
        offset += v->stripWidth();
    }
}

void Group::stripPlaceAlt(int x, int y) {
    int offset = 0;
    // The same order and widths as in stripPlace, so both placements agree on each child's offset.
    for (View* v = last; v; v = v->prev) {
        v->stripPlaceAlt(x + offset, y);
        offset += v->stripWidth();
    }
}
