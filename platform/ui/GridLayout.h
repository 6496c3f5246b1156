#pragma once
// Places the active children of its rectangle in a grid of equal cells:
// cell size, spacing, padding, the corner and axis it fills from, and an
// optional fixed number of columns or rows. Runs in the canvas layout pass.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout : public Behaviour<GridLayout> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    // Where the block of cells sits in spare room, 0..1 per axis ((0, 1): top left).
    Vec2 childAlignment{0, 1};

    // Columns and rows for n children in the current rectangle.
    void gridSize(int n, int& columns, int& rows) const;
    void layoutChildren();
};

}  // namespace engine
