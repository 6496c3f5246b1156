#pragma once
// Keeps a number on its plate: the text stays on one line, at the size it
// was given while it fits its rectangle, and shrinks as more digits come,
// so a coin count of a million still sits inside the plate. The width is
// judged from the number of characters (the game font's digits are all
// one width), so it suits numbers and short labels.
#include <string>

#include "platform/Component.h"

class FitText : public engine::Behaviour<FitText> {
public:
    float smallestSize = 24;  // canvas units; never shrunk below

    void start() override;
    void lateUpdate() override;

    // Width of a character per unit of font size: the game font's digits,
    // with a little room to spare.
    static constexpr float kCharWidth = 0.62f;

private:
    float designSize_ = 0;  // the font size the text was given
    std::string fitted_;
};
