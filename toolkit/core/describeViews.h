#pragma once
// The view tree read as a description of the screen (host/access/ScreenNode.h): a walk from the
// application down through every visible view that asks each view's describer what it is. The
// walk changes nothing: it reads views' fields and calls only their const-in-effect questions
// (command enabling, item rectangles, hints). The core knows its own views (the application,
// windows and dialogs; the desktop, clients and frames are only their parts); the controls'
// and the program's describers come first and answer for the views they know.

#include "host/access/ScreenNode.h"
#include "toolkit/core/View.h"

#include <initializer_list>

// What a describer made of a view.
enum class Described {
    notMine,      // another describer is asked
    node,         // node is the view; its children are walked into node
    leaf,         // node is the view with the children the describer gave it
    childrenOnly, // no node: the view's children are walked into its parent's node
    nothing,      // neither the view nor its children are on the description
};

// Fills node for view and says what it made. Before it is called node holds the view's
// rectangle on the screen, its id, and stFocused when the keys go to the view, stDisabled when
// it takes no input.
using ViewDescriber = Described (*)(View& view, ScreenNode& node);

// The description of root and the visible views below it; each view goes to the first describer
// of the list that knows it, and to the core's own when none does.
ScreenNode describeViewTree(View& root, std::initializer_list<ViewDescriber> describers);

// The core's describer: Application (its bands ordered top to bottom), Window, Dialog; the
// desktop and the client give their children; a frame, and a view of a kind no describer
// knows, give nothing.
Described describeCoreView(View& view, ScreenNode& node);

// The view the keys go to: the end of the chain of focused current views from root.
View* focusedView(View& root);
// A view's rectangle on the screen.
ScreenRect screenRectOf(View& view);
