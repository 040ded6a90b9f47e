#pragma once
// toolkit/common: the algorithms both programs share and that need no view tree. The survey's
// event-driven toolkit and the prompt builder's polled controls call these same routines, so
// a hot letter, a key or a wrapped line means the same in both: the Alt-key letter tables, the
// bevel frames, labels with a hot letter, word wrap into line tables and the editing keys and
// edits that work on them, the scroll bar's arithmetic, picture and held presses, the text
// areas' one-line scroll, plain printer output and the pages of a printed text, the messages of
// the DOS critical-error boxes, the start-up checks and switch compare, and the graphics
// controller set-up that every drawing routine starts with.

#include "toolkit/common/PrinterPager.h"
#include "toolkit/common/altKeys.h"
#include "toolkit/common/bevel.h"
#include "toolkit/common/criticalMessages.h"
#include "toolkit/common/editKeys.h"
#include "toolkit/common/heldScrollPress.h"
#include "toolkit/common/hotLabel.h"
#include "toolkit/common/printText.h"
#include "toolkit/common/scrollBarPicture.h"
#include "toolkit/common/scrollMath.h"
#include "toolkit/common/startupChecks.h"
#include "toolkit/common/textEdits.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/common/wordWrap.h"
