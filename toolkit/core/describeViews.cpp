/*
 * Turns a live view tree into a tree of screen nodes with roles, names, states and rectangles. The
 * focused view is found first; a depth-first walk then offers each visible view to the caller's
 * describers in order and, when none claims it, to the core rules. The answer decides whether the
 * view gets a node, passes its children up to its parent's node or drops out with its subtree.
 */
#include "toolkit/core/describeViews.h"

#include "toolkit/core/Application.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Window.h"

#include <algorithm>
#include <vector>

namespace {

struct Walk {
    std::vector<ViewDescriber> describers;
    View* focused = nullptr;
};

void describeChildren(View& view, ScreenNode& into, const Walk& walk);

bool isLetter(const ScreenNode& n) {
    return n.role == Role::text && n.name.size() == 1 && n.children.empty();
}

// A word written downwards, one text view a letter (an axis label), is read as the word.
void joinLetterColumns(ScreenNode& node) {
    std::vector<ScreenNode>& kids = node.children;
    for (size_t i = 0; i < kids.size(); ++i) {
        if (!isLetter(kids[i])) continue;
        size_t j = i + 1;
        // A run needs the same x and each letter starting exactly where the one above ends; a gap
        // of one pixel ends it. Three letters 16 high at y 100, 116 and 132 become one node of
        // height 132 + 16 - 100 = 48.
        while (j < kids.size() && isLetter(kids[j]) && kids[j].rect.x == kids[i].rect.x &&
               kids[j].rect.y == kids[j - 1].rect.y + kids[j - 1].rect.h)
            ++j;
        if (j - i < 2) continue;
        for (size_t k = i + 1; k < j; ++k)
            kids[i].name += kids[k].name;
        // This reference is used up before the erase below, which invalidates it.
        const ScreenNode& last = kids[j - 1];
        kids[i].rect.h = last.rect.y + last.rect.h - kids[i].rect.y;
        kids.erase(kids.begin() + long(i) + 1, kids.begin() + long(j));
    }
}

void describeOne(View& view, ScreenNode& parent, const Walk& walk) {
    if (!(view.state & sfVisible)) return;
    ScreenNode node;
    node.rect = screenRectOf(view);
    node.id = objectId(&view);
    if (&view == walk.focused) node.states |= stFocused;
    if (view.state & sfDisabled) node.states |= stDisabled;
    Described made = Described::notMine;
    for (ViewDescriber describe : walk.describers) {
        made = describe(view, node);
        if (made != Described::notMine) break;
    }
    if (made == Described::notMine) made = describeCoreView(view, node);
    switch (made) {
    case Described::node:
        describeChildren(view, node, walk);
        joinLetterColumns(node);
        parent.children.push_back(std::move(node));
        break;
    case Described::leaf:
        parent.children.push_back(std::move(node));
        break;
    case Described::childrenOnly:
        // The node made here is discarded with its id and states, and the children land in the
        // parent, where letter columns are joined once the parent's own children are done.
        describeChildren(view, parent, walk);
        break;
    default:
        break;
    }
}

void describeChildren(View& view, ScreenNode& into, const Walk& walk) {
    auto* group = dynamic_cast<Group*>(&view);
    if (!group) return;
    for (View* child = group->first; child; child = child->next)
        describeOne(*child, into, walk);
}

} // namespace

View* focusedView(View& root) {
    View* v = &root;
    for (;;) {
        auto* group = dynamic_cast<Group*>(v);
        // The chain ends at the first view without a focused current child, so with no focus below
        // it the root itself is returned.
        if (!group || !group->current || !(group->current->state & sfFocused)) return v;
        v = group->current;
    }
}

ScreenRect screenRectOf(View& view) {
    const Point at = view.screenPosition();
    // The size field holds width - 1 and height - 1: a stored 639 gives 640.
    return ScreenRect{at.x, at.y, view.size.x + 1, view.size.y + 1};
}

Described describeCoreView(View& view, ScreenNode& node) {
    if (auto* app = dynamic_cast<Application*>(&view)) {
        node.role = Role::application;
        node.name = trimmedScreenText(app->name);
        return Described::node;
    }
    // Tested before the plain Group case below, since a Window is a Group and would otherwise lose
    // its node.
    if (auto* window = dynamic_cast<Window*>(&view)) {
        node.role = dynamic_cast<Dialog*>(window) ? Role::dialog : Role::window;
        node.name = trimmedScreenText(window->title);
        if (window->state & sfModal) node.states |= stModal;
        return Described::node;
    }
    if (dynamic_cast<Desktop*>(&view) || dynamic_cast<Client*>(&view))
        return Described::childrenOnly;
    if (dynamic_cast<Group*>(&view)) return Described::childrenOnly;
    return Described::nothing;
}

ScreenNode describeViewTree(View& root, std::initializer_list<ViewDescriber> describers) {
    Walk walk{describers, focusedView(root)};
    ScreenNode top;
    describeOne(root, top, walk);
    // Nothing was described, for instance because the root is hidden; the caller still gets a bare
    // application node.
    if (top.children.empty()) {
        ScreenNode empty;
        empty.role = Role::application;
        return empty;
    }
    ScreenNode screen = std::move(top.children.front());
    // The screen's bands are read top to bottom, whatever order they were inserted in.
    std::stable_sort(screen.children.begin(), screen.children.end(),
                     [](const ScreenNode& a, const ScreenNode& b) { return a.rect.y < b.rect.y; });
    return screen;
}
