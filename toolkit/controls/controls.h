#pragma once
// toolkit/controls: the controls of the survey program, built on the view tree of toolkit/core.
// Buttons post commands; choices inside a ControlGoup tell the application which one was
// picked; static views (text, frames, pictures) only draw; the status line shows the hint for
// the focused view; the editor shows and edits word-wrapped text; message boxes and the
// critical-error box ask their questions modally; menus, scroll bars, the help window and the
// printing routines complete the set. Controls compose their picture on the off-screen page 1 and
// copy it to the screen in one go, so that a redraw does not flicker.

#include "toolkit/controls/BevelPanel.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ChoiceButton.h"
#include "toolkit/controls/ControlGoup.h"
#include "toolkit/controls/CriticalErrorBox.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/FramedEditor.h"
#include "toolkit/controls/FramedTextView.h"
#include "toolkit/controls/Helpwindow.h"
#include "toolkit/controls/Menu.h"
#include "toolkit/controls/MenuBar.h"
#include "toolkit/controls/MenuBox.h"
#include "toolkit/controls/MenuCheckItem.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/MenuView.h"
#include "toolkit/controls/PictureView.h"
#include "toolkit/controls/ProgressWindow.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/Scroller.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/controls/messageBox.h"
#include "toolkit/controls/printing.h"
