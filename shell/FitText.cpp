/*
 * Takes the font size found at start as the upper limit and recomputes the size only when the text
 * differs from the last one fitted.
 */
#include "shell/FitText.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void FitText::start() {
    if (auto* t = getComponent<engine::Text>()) {
        designSize_ = t->fontSize;
        t->wrap = false;  // a number that does not fit shrinks; it never breaks
    }
    fitted_.clear();
    lateUpdate();
}

void FitText::lateUpdate() {
    auto* t = getComponent<engine::Text>();
    auto* rect = getComponent<engine::RectTransform>();
    if (!t || !rect || designSize_ <= 0 || t->text == fitted_) return;
    fitted_ = t->text;
    // Five characters give 3.1, so a rectangle 186 wide allows size 60. Empty text counts as one
    // character, which avoids dividing by zero.
    const float wanted = kCharWidth * float(std::max<size_t>(1, t->text.size()));
    t->fontSize =
        std::clamp(rect->size().x / wanted, std::min(smallestSize, designSize_), designSize_);
}
