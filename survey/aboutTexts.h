#pragma once
// The survey program's material for its about box: the credits, the maker-information and
// warranty texts (each line at most 60 characters, the width the box's text page shows), the
// notices and the two pictures.

#include "survey/AboutBox.h"

const AboutContent& surveyAboutContent();
