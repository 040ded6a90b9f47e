#pragma once
// The survey program's menu bar: Survey (New, End survey, Exit), Options (the Sound check item,
// marked while soundOn is set) and Help (About, Help), with their accelerators and hints.

#include "toolkit/core/View.h"

// Null when memory ran out.
View* makeSurveyMenuBar(Point origin, Point size);
