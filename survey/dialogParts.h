#pragma once
// Pieces that the survey's results dialogs and about box build their children from: lines
// shown centred by a TextView, views centred across their dialog, and the results dialogs' OK
// button.

#include "toolkit/core/View.h"

#include <cstdint>
#include <string>

// text (null: empty) after the mark that has a TextView show it centred.
std::string centredLine(const char* text);

// Has the view (null: nothing) centred across its owner; returns it.
View* centredX(View* view);

// The default OK button (cmOK, its hint "Accept and continue") of a results dialog whose height
// is dialogHeight: 75 by 32 pixels, its top 80 above the bottom, centred across. Null without
// memory.
View* makeResultsOkButton(int16_t dialogHeight);
