/*
 * Sizes a container from its first child and its child count, then places the children one after
 * another from the positive end of the axis towards the negative. SetSizeAndChildern only starts
 * the sequence; the work happens in layout after the frame has ended, so sizes and positions are
 * still the old ones when the call returns.
 */
#include "shell/DynamicContentSize.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

void DynamicContentSize::SetSizeAndChildern() {
    startSequence(LayoutAfterFrame(), "LayoutAfterFrame");
}

engine::Sequence DynamicContentSize::LayoutAfterFrame() {
    co_await engine::EndOfFrame();
    layout();
}

void DynamicContentSize::layout() {
    auto* box = getComponent<engine::RectTransform>();
    const int n = object().childCount();
    if (!box || n == 0) return;
    auto* first = object().child(0)->getComponent<engine::RectTransform>();
    if (!first) return;
    // Written for a column; a row is the same with x and y swapped.
    auto along = [this](engine::Vec2 v) { return isVertical ? v.y : v.x; };
    auto across = [this](engine::Vec2 v) { return isVertical ? v.x : v.y; };
    auto make = [this](float alongValue, float acrossValue) {
        return isVertical ? engine::Vec2{acrossValue, alongValue}
                          : engine::Vec2{alongValue, acrossValue};
    };
    const float width = across(box->size());
    // The length is set to 1 before the first child is measured, so the length left by an earlier
    // layout has no part in itemSize.
    box->setSize(make(1, width));
    object().child(0)->transform().setLocalScale({1, 1, 1});
    itemSize = along(first->size());
    const float length = itemSize * float(n) + itemSpacing * float(n + 1);
    box->setSize(make(length, width));

    // Centre of the first item, measured from the container's middle. With three items of 100 and
    // a spacing of 10, length is 300 + 40 = 340 and the centres fall at 110, 0 and -110, which
    // leaves 10 free at both ends.
    float at = length / 2 - itemSpacing - itemSize / 2;
    for (int i = 0; i < n; ++i) {
        engine::Object& child = *object().child(i);
        child.transform().setLocalScale({1, 1, 1});
        if (auto* rect = child.getComponent<engine::RectTransform>())
            rect->setSize(make(itemSize, width));
        const engine::Vec2 p = make(at, 0);
        child.transform().setLocalPosition({p.x, p.y, 0});
        // A child without a RectTransform is not resized but still takes up a slot, in step with n
        // in the length.
        at -= itemSpacing + itemSize;
    }
}

const engine::MethodTable& DynamicContentSize::methods() const {
    static const auto table = engine::MethodTable::of<DynamicContentSize>({
        {"SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern},
        {"LayoutAfterFrame", &DynamicContentSize::LayoutAfterFrame},
    });
    return table;
}
