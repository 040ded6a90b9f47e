#pragma once
// The results sequence's scale screen: one score on a left-to-right scale between three end
// labels, with the verdict sentence its value earns, and an OK button. It ends through OK
// (cmOK) or Esc (cmCancel).

#include "toolkit/core/Dialog.h"
#include "toolkit/core/View.h"

#include <cstdint>

// The scale picture: ticks every 5 points, the axis, the centre mark and a marker at value with
// a triangle at each end pointing toward the axis.
class ScaleView : public View {
public:
    // size is (width, height); value -100 to 100.
    ScaleView(Point origin, Point size, uint16_t color, int16_t value);
    ~ScaleView() override;

    void draw() override;

    int16_t value;
};

class ScaleDialog : public Dialog {
public:
    // size is (width, height); the children are laid out from it, not from the client. The
    // labels and sentences are copied. The sentence shown is leftSentence for a value below
    // -32, rightSentence above 32, centreSentence otherwise.
    ScaleDialog(Point origin, Point size, uint16_t color, const char* title, const uint16_t* scheme,
                int16_t value, const char* leftLabel, const char* centreLabel,
                const char* rightLabel, const char* leftSentence, const char* centreSentence,
                const char* rightSentence);
    ~ScaleDialog() override;
};
