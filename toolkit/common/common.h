#pragma once
// toolkit/common: the algorithms both programs share and that need no view tree. The survey's
// event-driven toolkit and the prompt builder's polled controls call these same routines, so
// a hot letter or a key means the same in both.

#include "toolkit/common/altKeys.h"
