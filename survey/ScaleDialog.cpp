/*
 * Shows one score as a marker on a ruled scale and as a sentence chosen from three. The dialog
 * builds the labels, a sunken panel and the scale view from its own size, then asks scaleVerdict
 * which sentence fits the same value the marker shows. The view turns scores into x offsets with
 * one helper, so ticks, centre line and marker agree at its current width.
 */
#include "survey/ScaleDialog.h"

#include "survey/dialogParts.h"
#include "survey/scoring.h"
#include "toolkit/common/bevel.h"
#include "toolkit/controls/BevelPanel.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/drawing.h"

#include "gfx/gfx.h"

#include <cstring>
#include <new>

namespace {

constexpr uint16_t tickColor = 3;
constexpr uint16_t axisColor = 15;
constexpr uint16_t markerColor = 14;
constexpr int tickStep = 5;
constexpr int16_t triangleRows = 6;

constexpr uint16_t childColor = 11; // the backgrounds of the texts
constexpr uint16_t labelColor = 5;
constexpr uint16_t verdictColor = 1;
constexpr uint16_t scaleColor = 1;
constexpr int16_t labelY = 20;
constexpr Point labelSize{140, 25};

} // namespace

ScaleView::ScaleView(Point origin, Point size, uint16_t color, int16_t value)
    : View(origin, size, color), value(value) {}

ScaleView::~ScaleView() = default;

void ScaleView::draw() {
    View::draw();
    const int oldColor = beginViewDrawing(0);
    setClip();
    const Point pos = screenPosition();
    const int x0 = pos.x, y0 = pos.y, h = size.y;
    auto across = [this](int16_t v) { return chartOffsetAcross(size.x, v); };

    gfxSetColor(tickColor);
    // Makes 41 ticks, each half the view's height and starting a quarter down: with h 54, from 13
    // for 27 pixels.
    for (int16_t v = -100; v <= 100; v = int16_t(v + tickStep)) {
        gfxMoveTo(x0 + across(v), y0 + h / 4);
        gfxLineRel(0, h / 2);
    }

    // Drawn after the ticks so that the axis and the longer centre mark cover them where they
    // meet.
    gfxSetColor(axisColor);
    gfxMoveTo(x0 + across(-100), y0 + h / 2);
    gfxLineTo(x0 + across(100), y0 + h / 2);
    gfxMoveTo(x0 + across(0), y0 + h / 8);
    gfxLineRel(0, 3 * h / 4);

    gfxSetColor(markerColor);
    const int m = x0 + across(value);
    for (int d = -1; d <= 1; ++d) {
        gfxMoveTo(m + d, y0);
        gfxLineRel(0, h);
    }
    // Row i reaches i pixels to each side of the marker, so both triangles have their tips 5
    // pixels inside the view and widen towards its edges.
    for (int i = 0; i < triangleRows; ++i) {
        gfxMoveTo(m - i, y0 + h - 5 + i);
        gfxLineTo(m + i, y0 + h - 5 + i);
        gfxMoveTo(m - i, y0 + 5 - i);
        gfxLineTo(m + i, y0 + 5 - i);
    }

    endViewDrawing(oldColor, 0);
}

ScaleDialog::ScaleDialog(Point origin, Point size, uint16_t color, const char* title,
                         const uint16_t* scheme, int16_t value, const char* leftLabel,
                         const char* centreLabel, const char* rightLabel, const char* leftSentence,
                         const char* centreSentence, const char* rightSentence)
    : Dialog(origin, size, color, title, scheme) {
    const int16_t w = size.x, h = size.y;
    insert(makeResultsOkButton(h));

    insert(new (std::nothrow) TextView(Point{2, labelY}, labelSize, labelColor, childColor,
                                       leftLabel ? leftLabel : "", 0));
    insert(centredX(new (std::nothrow) TextView(Point{0, labelY}, labelSize, labelColor, childColor,
                                                centredLine(centreLabel).c_str(), 0)));
    // The left edge follows from the label's length at 8 pixels a character: with w 600 and 5
    // letters, 600 - 40 - 18 gives 542. A null label counts as 0 letters.
    const int16_t rightLength = int16_t(rightLabel ? std::strlen(rightLabel) : 0);
    insert(new (std::nothrow) TextView(Point{int16_t(w - 8 * rightLength - 18), labelY}, labelSize,
                                       labelColor, childColor, rightLabel ? rightLabel : "", 0));

    insert(centredX(new (std::nothrow) BevelPanel(Point{0, 50}, Point{int16_t(w - 20), 60}, 15, 10,
                                                  3, bevelSunken)));
    // Lies 3 pixels inside the panel: 50 + 3 = 53 down, 60 - 6 = 54 high and w - 20 - 6 = w - 26
    // wide.
    insert(centredX(new (std::nothrow)
                        ScaleView(Point{0, 53}, Point{int16_t(w - 26), 54}, scaleColor, value)));

    const char* sentence = centreSentence;
    switch (scaleVerdict(value)) {
    case Verdict::left:
        sentence = leftSentence;
        break;
    case Verdict::right:
        sentence = rightSentence;
        break;
    case Verdict::centre:
        break;
    }
    insert(centredX(new (std::nothrow)
                        TextView(Point{0, 125}, Point{int16_t(w - 20), 25}, verdictColor,
                                 childColor, centredLine(sentence).c_str(), 0)));
}

ScaleDialog::~ScaleDialog() = default;
