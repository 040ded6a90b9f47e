/*
 * Builds the centred lines and OK button that dialogs share; a failed button allocation passes
 * through as null, which centredX accepts.
 */
#include "survey/dialogParts.h"

#include "toolkit/common/textTable.h"
#include "toolkit/controls/Button.h"
#include "toolkit/core/codes.h"

#include <new>

namespace {

constexpr Point okSize{75, 32};
constexpr int16_t okAboveBottom = 80;
constexpr uint16_t okBackground = 11; // the dialogs' own colour
const uint16_t okButtonColors[Button::colorCount] = {15, 10, 5, 1, 0, 0, 13};

} // namespace

std::string centredLine(const char* text) {
    return std::string(1, centredLineMark) + (text ? text : "");
}

View* centredX(View* view) {
    if (view) view->options |= ofCenterX;
    return view;
}

View* makeResultsOkButton(int16_t dialogHeight) {
    // For a dialogHeight of 200 the top is 120; x stays 0 because ofCenterX has the button centred
    // across its owner.
    auto* ok = new (std::nothrow) Button(Point{0, int16_t(dialogHeight - okAboveBottom)}, okSize,
                                         okBackground, "O~K~", cmOK, okButtonColors, true, 0);
    if (ok) ok->helpCtx = hcAccept;
    return centredX(ok);
}
