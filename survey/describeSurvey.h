#pragma once
// The survey's screens as a screen reader reads them. The survey window is a question with its
// number and its five answers as a group of radio buttons (the answer stored for the question is
// the checked one; each is chosen with its digit), then Previous and Next. The results' pictures
// are told in words (describeTexts.h). Every other view is described by the controls' and the
// core's describers.

#include "host/access/ScreenNode.h"
#include "toolkit/core/describeViews.h"

// The whole screen: the application and everything visible on it; an empty application while
// there is none.
ScreenNode describeSurveyScreen();

Described describeSurveyView(View& view, ScreenNode& node);
