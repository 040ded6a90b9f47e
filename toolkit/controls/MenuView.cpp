/*
 * Runs one menu level as a modal loop and nests another such loop for each submenu. handleEvent
 * enters the menu by putting the event back and calling the owner's execView, so that execute can
 * read the same event again. Each turn of execute lets the event move current or set an action,
 * redraws the highlight, and then lets runChoice open a submenu or take a command. A chosen
 * command returns outward through the nested loops until enterMenu posts it. The parentMenu chain
 * links the levels, and a box that ends on an event puts it back for the level outside.
 */
#include "toolkit/controls/MenuView.h"

#include "gfx/gfx.h"
#include "toolkit/common/altKeys.h"
#include "toolkit/common/bevel.h"
#include "toolkit/controls/MenuBox.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/drawing.h"

#include <cctype>
#include <new>

namespace {

// Page 1 rows kept for composing; the saved screen under boxes lies below them.
constexpr int composeBottom = pageOneComposeBottom;

char upper(char c) {
    return char(std::toupper(static_cast<unsigned char>(c)));
}

// The list is linked forwards only, so this walks from the head, and the head wraps to the last
// entry: in A, B, C the entry before B is A and the one before A is C. The list must not be empty.
MenuItem* entryBefore(Menu* menu, MenuItem* entry) {
    MenuItem* e = menu->items;
    if (e == entry) {
        while (e->next)
            e = e->next;
        return e;
    }
    while (e && e->next != entry)
        e = e->next;
    return e;
}

} // namespace

MenuView::MenuView(Point origin, Point size, uint16_t color, Menu* menu, const uint16_t* colors)
    : View(origin, size, color), menu(menu), colors{} {
    setName("MenuView");
    copyColors(this->colors, colors);
}

MenuView::~MenuView() = default;

bool MenuView::valid(uint16_t command) {
    if (command == 0 && !menu) return false;
    return View::valid(command);
}

// The first entry with a hint decides, going outward. If that entry is disabled the answer is 0,
// even where an outer menu has a usable hint.
uint16_t MenuView::getHelpCtx() {
    for (MenuView* v = this; v; v = v->parentMenu) {
        MenuItem* entry = v->current;
        if (entry && entry->label && entry->helpCtx != 0)
            return commandEnabled(entry->command) ? entry->helpCtx : 0;
    }
    return 0;
}

// --- the modal loop ----------------------------------------------------------------------------

int MenuView::execute() {
    // Keys belong to the menu while it runs; its accelerator search still finds the commands.
    HotKeyPause keysAsKeys;
    Run run;
    current = menu ? menu->defaultItem : nullptr;
    MenuItem* lastDrawn = nullptr;
    Event event;
    do {
        // Only the action is cleared each turn; autoSelect and result last for the whole run.
        run.action = Action::nothing;
        getEvent(event);
        switch (event.what) {
        case evMouse:
            if (event.mouseEvents & meLeftPressed)
                pressed(event, run);
            else if (event.mouseEvents & meLeftReleased)
                released(event, run);
            else
                heldButton(run); // the other buttons' presses and releases
            break;
        case evKeyDown:
            keyPressed(event, run);
            break;
        case evCommand:
            // A box closes and puts cmMenu back, so it passes through each open box to the bar.
            // The bar stays open, and with autoSelect off it does not drop the box again at once.
            if (event.command == cmMenu) {
                run.autoSelect = false;
                if (!isBar()) run.action = Action::leave;
            } else {
                run.action = Action::leave;
            }
            break;
        default:
            // Turns that bring no key, command or left button event still poll the mouse, which
            // lets the highlight follow a drag.
            heldButton(run);
            break;
        }
        // Drawn before runChoice, which may run a whole submenu before it returns. In the first
        // turn lastDrawn is null, so drawItem has to accept null.
        if (current != lastDrawn) {
            drawItemNormal(lastDrawn);
            drawItemSelected(current);
            lastDrawn = current;
        }
        runChoice(event, run);
        // Clearing the event stops the key or click that made the choice from being put back below
        // and acted on a second time.
        if (run.result != 0 && commandEnabled(run.result)) {
            run.action = Action::leave;
            clearEvent(event);
        }
    } while (run.action != Action::leave);
    // What made a box end goes back to the menu that opened it; a command that ended the bar
    // goes on to the application.
    if (event.what != evNothing && (!isBar() || event.what == evCommand) && event.infoPtr != this) {
        // infoPtr names the view that put the event back; the test above keeps a view from
        // returning its own event twice.
        event.infoPtr = this;
        putEvent(event);
    }
    // Kept for the next run, which starts on this entry. When the mouse has left all entries
    // current is null and the earlier default stays.
    if (current && menu) menu->defaultItem = current;
    current = nullptr;
    restoreBackground();
    return run.result;
}

void MenuView::pressed(Event& event, Run& run) {
    // A press on the entry this box hangs from counts as inside, since openSubMenu may have put
    // back that very press to start the box.
    if (mouseInView(event.where) || onParentCurrent(event.where)) {
        trackMouse(event.where);
        if (isBar()) run.autoSelect = true;
    } else {
        run.action = Action::leave;
    }
}

void MenuView::released(Event& event, Run& run) {
    trackMouse(event.where);
    // Releasing over the entry that opened this box leaves the box open on its default entry, so a
    // plain click opens a menu that stays. Elsewhere an enabled entry under the mouse is chosen,
    // while a separator, a disabled entry or empty space ends this level.
    if (onParentCurrent(event.where))
        current = menu ? menu->defaultItem : nullptr;
    else if (current && current->label && commandEnabled(current->command))
        run.action = Action::select;
    else
        run.action = Action::leave;
}

void MenuView::keyPressed(Event& event, Run& run) {
    switch (event.keyCode) {
    case kbUp:
        if (!isBar()) moveCurrent(false);
        break;
    case kbDown:
        if (isBar())
            run.autoSelect = true;
        else
            moveCurrent(true);
        break;
    case kbLeft:
    case kbRight:
        // From a nested box the key passes out through each box in turn. If the bar's autoSelect
        // is on, the neighbouring title's box then opens in the same turn as the move.
        if (isBar())
            moveCurrent(event.keyCode == kbRight);
        else
            run.action = Action::leave; // the bar takes the key and moves
        break;
    case kbHome:
    case kbEnd:
        if (!isBar() && menu) {
            // End steps back from the first entry, which wraps round to the last selectable one.
            current = menu->items;
            if (event.keyCode == kbEnd) moveCurrent(false);
        }
        break;
    case kbEnter:
        if (isBar()) run.autoSelect = true;
        if (current && commandEnabled(current->command)) run.action = Action::select;
        break;
    case kbEsc:
        // Where Esc is cleared below, only this level closes, as with a box opened from another
        // box.
        run.action = Action::leave;
        // A box hanging from the bar hands Esc on, so that the bar closes too.
        if (isBar() || !parentMenu->isBar()) clearEvent(event);
        break;
    default:
        otherKey(event, run);
        break;
    }
}

// An Alt letter is looked up among the outermost menu's entries and a typed character among this
// view's own; only when neither matches is the whole tree searched for an accelerator.
void MenuView::otherKey(Event& event, Run& run) {
    MenuView* top = topMenu();
    MenuItem* found = nullptr;
    MenuView* foundIn = nullptr;
    if (char letter = altKeyToLetter(event.keyCode)) {
        found = top->findHotLetter(letter);
        foundIn = top;
    } else if (char typed = char(event.keyCode & 0xFF)) {
        found = findHotLetter(typed);
        foundIn = this;
    }
    if (found && foundIn == this) {
        current = found;
        run.action = Action::select;
        if (isBar()) run.autoSelect = true;
        return;
    }
    // A box opened from another box leaves even for its own title's letter. The outer box then
    // receives the key, finds that its title is already open, and stays.
    if (found) {
        // A title of the bar: the bar opens it, unless it is the one this box hangs from.
        if (parentMenu != top || found != top->current) run.action = Action::leave;
        return;
    }
    MenuItem* accelerator = findAccelerator(top->menu, event.keyCode, true);
    if (accelerator && commandEnabled(accelerator->command)) {
        run.result = accelerator->command;
        run.action = Action::leave;
    }
}

void MenuView::heldButton(Run& run) {
    // With no button down the mouse is ignored, so merely moving it does not disturb a highlight
    // set by the keys.
    if (mousePointer.buttonCount() == 0 || mouseButtons() == 0) return;
    Point where = mousePosition();
    trackMouse(where);
    // Dragging into empty space keeps the box open; only reaching an enclosing menu away from the
    // opening entry closes it. The enclosing loop then polls the mouse for itself.
    if (!mouseInView(where) && !onParentCurrent(where) && overEnclosingMenu(where))
        run.action = Action::leave;
}

// Step 4 of a turn: open the highlighted entry's submenu, or choose its command.
void MenuView::runChoice(Event& event, Run& run) {
    // autoSelect alone only opens submenus, as the highlight moves along the bar; a command needs
    // an explicit select. A turn that is leaving does neither.
    bool go = run.action == Action::select || (run.action == Action::nothing && run.autoSelect);
    if (!go || !current || !current->label) return;
    if (current->opensSubMenu()) {
        run.result = openSubMenu(event);
        return;
    }
    if (run.action != Action::select) return;
    run.result = current->command;
    // The level is told before the command leaves the loop, so a check mark has already flipped
    // when the command is handled. current comes from this list, so menu is not null here.
    for (MenuItem* entry = menu->items; entry; entry = entry->next)
        entry->chosen(current);
}

uint16_t MenuView::openSubMenu(Event& event) {
    Menu* subMenu = current->subMenu;
    Group* group = owner;
    // With nothing to show or no group to run in, the result is 0, the same as for a box left
    // without a choice.
    if (!subMenu || !subMenu->items || !group) return 0;
    // The box starts with the press that opened it.
    if (event.what == evMouse && (event.mouseEvents & meLeftPressed) && event.infoPtr != this) {
        event.infoPtr = this;
        putEvent(event);
    }
    Point boxSize = MenuBox::sizeFor(subMenu);
    Rect bounds = subMenuBounds(current, boxSize);
    MenuBox* box = new (std::nothrow) MenuBox(bounds.a, boxSize, subMenu, this, color, colors);
    if (!box) return 0;
    uint16_t result = 0;
    if (box->valid(0)) {
        // Taking the box out again makes the group select another child: give it back the
        // view that runs now.
        View* kept = group->current;
        result = uint16_t(group->execView(box));
        destroyView(box);
        group->setCurrent(kept, keepSelect);
    } else {
        destroyView(box);
    }
    return result;
}

// Below a bar title or beside a box entry, moved left or up to stay inside the owner, but never
// to a negative coordinate.
Rect MenuView::subMenuBounds(MenuItem* entry, Point boxSize) {
    Rect item = getItemRect(entry);
    int x, y;
    if (isBar()) {
        x = origin.x + item.a.x + 8;
        y = origin.y + item.a.y + size.y + 1;
    } else {
        x = origin.x + size.x + 1;
        y = origin.y + item.a.y;
    }
    int right = owner ? owner->size.x : screen.maxX;
    int bottom = owner ? owner->size.y : screen.maxY;
    // With right at 639, a box 200 wide at x 500 would end at 699, so x becomes 640 - 200 = 440
    // and the box ends at 639. The clamps to 0 come last, so a box larger than its owner keeps its
    // top-left corner inside.
    if (x + boxSize.x - 1 > right) x = right + 1 - boxSize.x;
    if (y + boxSize.y - 1 > bottom) y = bottom + 1 - boxSize.y;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    Point a{int16_t(x), int16_t(y)};
    return Rect{a, Point{int16_t(x + boxSize.x - 1), int16_t(y + boxSize.y - 1)}};
}

// --- entries -----------------------------------------------------------------------------------

MenuView* MenuView::topMenu() {
    MenuView* top = this;
    while (top->parentMenu)
        top = top->parentMenu;
    return top;
}

// Separators and disabled entries can become current too, if they have an area; released sorts
// them out. A point on no entry leaves current null.
void MenuView::trackMouse(Point where) {
    Point local = makeLocal(where);
    current = nullptr;
    for (MenuItem* entry = menu ? menu->items : nullptr; entry; entry = entry->next) {
        if (getItemRect(entry).contains(local)) {
            current = entry;
            return;
        }
    }
}

bool MenuView::onParentCurrent(Point where) {
    if (!parentMenu || !parentMenu->current) return false;
    // While this box runs, the parent's loop waits inside openSubMenu, so its current is still the
    // entry the box hangs from.
    return parentMenu->getItemRect(parentMenu->current).contains(parentMenu->makeLocal(where));
}

bool MenuView::overEnclosingMenu(Point where) {
    for (MenuView* v = parentMenu; v; v = v->parentMenu)
        if (v->mouseInView(where)) return true;
    return false;
}

bool MenuView::selectable(MenuItem* entry) {
    return entry && entry->label && commandEnabled(entry->command);
}

// Walks the list as a ring, skipping separators and disabled entries, and stops after one full
// circle. With A, a separator and C, going forwards from A gives C and then A again. If nothing is
// selectable, current is unchanged.
void MenuView::moveCurrent(bool forwards) {
    if (!menu || !menu->items) return;
    MenuItem* start = current;
    // From no entry, the walk's first step lands on the first (or the last) entry.
    if (!start) start = forwards ? entryBefore(menu, menu->items) : menu->items;
    MenuItem* entry = start;
    do {
        entry = forwards ? (entry->next ? entry->next : menu->items) : entryBefore(menu, entry);
        if (selectable(entry)) {
            current = entry;
            return;
        }
    } while (entry != start);
}

MenuItem* MenuView::findHotLetter(char letter) {
    char wanted = upper(letter);
    // Disabled entries are passed over, so one does not block a later entry with the same letter.
    for (MenuItem* entry = menu ? menu->items : nullptr; entry; entry = entry->next)
        if (entry->label && !isDisabled(entry) && hotLetterOf(entry->label) == wanted) return entry;
    return nullptr;
}

// Depth first, in list order: an entry before the entries of its submenu.
MenuItem* MenuView::findAccelerator(Menu* level, uint16_t keyCode, bool enabledOnly) {
    // Entries without an accelerator hold 0, so a key code of 0 would match the first of them.
    if (!level || keyCode == 0) return nullptr;
    for (MenuItem* entry = level->items; entry; entry = entry->next) {
        if (entry->keyCode == keyCode && (!enabledOnly || !isDisabled(entry))) return entry;
        // A submenu is searched even when the entry that opens it is disabled.
        if (MenuItem* found = findAccelerator(entry->subMenu, keyCode, enabledOnly)) return found;
    }
    return nullptr;
}

// --- entering from the view tree ----------------------------------------------------------------

void MenuView::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
    case evKeyDown: {
        char letter = altKeyToLetter(event.keyCode);
        if (letter && findHotLetter(letter)) {
            enterMenu(event);
            return;
        }
        // Here the first match decides even if it is disabled, unlike the search in a running
        // menu, which goes on to a later enabled entry with the same key.
        MenuItem* accelerator = findAccelerator(topMenu()->menu, event.keyCode, false);
        if (accelerator && commandEnabled(accelerator->command)) {
            // The key is rewritten as a command and queued; clearing the event afterwards keeps
            // other views from also handling it as a key.
            event.what = evCommand;
            event.command = accelerator->command;
            event.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        }
        break;
    }
    case evCommand:
        if (event.command == cmMenu) enterMenu(event);
        break;
    case evMouse:
        if ((event.mouseEvents & meLeftPressed) && mouseInView(event.where)) enterMenu(event);
        break;
    default:
        break;
    }
}

void MenuView::enterMenu(Event& event) {
    // Run only inside a group: that is where the events come from.
    if (!owner || !menu) return;
    // The run starts with the event that opened it.
    if (event.infoPtr != this) {
        event.infoPtr = this;
        putEvent(event);
    }
    uint16_t chosen = uint16_t(owner->execView(this));
    // Queued only once execView has returned, so the command is handled after the menu's run is
    // over.
    if (chosen != 0 && commandEnabled(chosen)) postCommand(chosen, this);
    // The run has already read its own copy from the queue, so the caller's event must not be
    // handled again.
    clearEvent(event);
}

void MenuView::postCommand(uint16_t command, void* infoPtr) {
    Event event;
    event.what = evCommand;
    event.command = command;
    event.infoPtr = infoPtr;
    putEvent(event);
}

// --- drawing -----------------------------------------------------------------------------------

void MenuView::draw() {
    int oldColor = 0;
    beginCompose(oldColor);
    endCompose(oldColor);
}

// Leaves page 1 selected, with 0, 0 as the view's corner, for the entries to be drawn. The clip
// stops at composeBottom so that drawing cannot spoil the screen areas saved below it. Each call
// needs a matching endCompose with the same oldColor.
void MenuView::beginCompose(int& oldColor) {
    oldColor = beginViewDrawing(0);
    gfxSetTextJustify(-1, -1);
    gfxSetPage(1);
    gfxSetClip(0, gfxMaxX(), 0, composeBottom);
    gfxSetColor(color);
    gfxFillRectClipped(0, size.x, 0, size.y);
    drawBevel(colors[bevelLight], colors[bevelDark], bevelRaised, 0, 0, size.x, size.y, 2);
}

void MenuView::endCompose(int oldColor) {
    // The page and the view's own clip are set back before the copy, which brings the finished
    // picture to the screen in one step. The target is given by its bottom row: a view at row 20
    // with size.y 50 passes 70.
    gfxSetPage(0);
    setClip();
    Point p = screenPosition();
    gfxCopyRect(0, size.x, 0, size.y, p.x, p.y + size.y, 1, 0);
    endViewDrawing(oldColor, 0);
}

// A disabled entry shows its hot letter in the same colour as the rest, as the letter does not
// work. Highlighting changes only the text colour.
void MenuView::labelColors(MenuItem* entry, bool highlighted, int& textColor, int& hotColor) {
    if (isDisabled(entry)) {
        textColor = hotColor = colors[disabledText];
        return;
    }
    textColor = highlighted ? colors[highlightText] : colors[text];
    hotColor = colors[hotKey];
}

Rect MenuView::getItemRect(MenuItem*) {
    return Rect{};
}

bool MenuView::isDisabled(MenuItem* entry) {
    return !entry || !commandEnabled(entry->command);
}

void MenuView::restoreBackground() {}

void MenuView::drawItem(MenuItem*, uint16_t) {}

// Selected and normal drawing differ only in the fill colour they pass, so one override of
// drawItem serves both.
void MenuView::drawItemSelected(MenuItem* entry) {
    drawItem(entry, colors[highlightBack]);
}

void MenuView::drawItemNormal(MenuItem* entry) {
    drawItem(entry, color);
}
