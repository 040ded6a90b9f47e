#pragma once
// The program's credits, worded once for every place that shows or prints them. They are macros
// so that they join other literals (the centring mark of a printed line, the hint's name).

#define SURVEY_AUTHOR "Idris Vanterpool"
#define SURVEY_RIGHTS "Copyright (C) 1993 " SURVEY_AUTHOR ". All rights reserved."
