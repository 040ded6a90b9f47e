#pragma once
// The controls as a screen reader reads them (toolkit/core/describeViews.h): a button by its
// label and Alt letter, a choice with whether it is checked and the group of choices by its
// title, static texts and read-only editors by their text, an editor that takes the focus as a
// text box with its text and cursor, the menu bar and an open menu with their entries (disabled
// and checked states, accelerator keys), the hint line as a status, a scroll bar by its value, a
// text scroller as a document of all its lines, a progress window by how far its job has come,
// and the critical-error box and an error message box as alerts. Pictures and bevels only
// decorate and are left out.

#include "toolkit/core/describeViews.h"

Described describeControl(View& view, ScreenNode& node);
