#pragma once
// Lays the children of a UI container out in one column (or one row) with
// equal gaps, the outer ones included, and sizes the container to fit them.
// In a column the first child is at the top; in a row, at the right end.
#include "platform/Component.h"

class DynamicContentSize : public engine::Behaviour<DynamicContentSize> {
public:
    bool isVertical = true;
    float itemSpacing = 10;  // UI units
    float itemSize = 0;      // height (column) or width (row) of one item, from the first child

    // Lays out once the current frame has been drawn.
    void SetSizeAndChildern();
    engine::Sequence LayoutAfterFrame();
    const engine::MethodTable& methods() const override;

private:
    void layout();
};
