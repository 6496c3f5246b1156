/*
 * Works out how many columns and rows the active children need, then writes anchors, size and
 * position into each child's RectTransform. layoutChildren counts the children and asks gridSize
 * for the grid, using the same rectangle and padding for both steps. Inactive children and those
 * without a RectTransform take up no cell.
 */
#include "platform/ui/GridLayout.h"

#include <cmath>

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void GridLayout::gridSize(int n, int& columns, int& rows) const {
    RectTransform* rt = object().getComponent<RectTransform>();
    Rect r = rt ? rt->rect() : Rect{};
    n = std::max(n, 1);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            // Integer division rounded up, so a part-filled last row still counts: 7 children in 3
            // columns give (7 + 2) / 3 = 3 rows.
            rows = (n + columns - 1) / columns;
            return;
        case GridConstraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            columns = (n + rows - 1) / rows;
            return;
        case GridConstraint::Flexible:
            break;
    }
    float w = r.w - paddingLeft - paddingRight, h = r.h - paddingTop - paddingBottom;
    if (startAxis == GridAxis::Horizontal) {
        // N cells have only N - 1 gaps, so one spacing is added to the width before dividing.
        // Width 320 with cells of 100 and spacing 10 gives 330.001 / 110, so 3 columns; the small
        // extra keeps an exact fit from rounding down to 2.
        columns = std::max(1, int(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (n + columns - 1) / columns;
    } else {
        rows = std::max(1, int(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
        columns = (n + rows - 1) / rows;
    }
}

void GridLayout::layoutChildren() {
    RectTransform* self = object().getComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> items;
    for (auto& ch : object().children())
        if (ch->activeSelf())
            if (auto* rt = ch->getComponent<RectTransform>()) items.push_back(rt);
    if (items.empty()) return;
    int columns = 1, rows = 1;
    gridSize(int(items.size()), columns, rows);
    Rect r = self->rect();
    float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float freeW = r.w - paddingLeft - paddingRight - blockW;
    float freeH = r.h - paddingTop - paddingBottom - blockH;
    float startX = paddingLeft + freeW * childAlignment.x;
    float startY = paddingTop + freeH * (1 - childAlignment.y);  // from the top edge
    bool flipX = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool flipY = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < int(items.size()); ++i) {
        int col, row;
        if (startAxis == GridAxis::Horizontal) {
            col = i % columns;
            row = i / columns;
        } else {
            row = i % rows;
            col = i / rows;
        }
        if (flipX) col = columns - 1 - col;
        if (flipY) row = rows - 1 - row;
        float left = startX + col * (cellSize.x + spacing.x);
        float top = startY + row * (cellSize.y + spacing.y);
        RectTransform* c = items[i];
        Vec2 pv = c->pivot();
        // The child is anchored to the top left corner, where y grows upwards, so the distance
        // down is negated. A centred pivot in a 100 by 100 cell at left 0, top 0 lands at (50,
        // -50).
        Vec2 ap{left + pv.x * cellSize.x, -(top + (1 - pv.y) * cellSize.y)};
        if (c->anchorMin() != Vec2{0, 1} || c->anchorMax() != Vec2{0, 1})
            c->setAnchors({0, 1}, {0, 1});
        if (c->sizeDelta() != cellSize) c->setSizeDelta(cellSize);
        if (c->anchoredPosition() != ap) c->setAnchoredPosition(ap);
    }
}

}  // namespace engine
