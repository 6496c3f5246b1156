#pragma once
// Where a card or a level entry hands its tap: the scene's event handler
// (UIEvents). A card and an entry know only this, so they need not include
// the handler that drives the board and its cards.
#include "platform/Component.h"

class GridCell;
class TableLevel;

class PairsTaps {
public:
    virtual ~PairsTaps() = default;
    virtual void GridCellButtonEvent(GridCell* cell) = 0;
    virtual void LevelButtonEvent(TableLevel* entry) = 0;

    // Calls `tap` on the scene's handler at the time of the tap, when there is
    // one still; for a button's listener, made at start.
    template <class Self, class Tap>
    static auto listener(engine::Component& handlerOf, Self* self, Tap tap) {
        engine::Handle<engine::Component> handler(&handlerOf);
        engine::Handle<Self> me(self);
        return [handler, me, tap] {
            if (auto* taps = dynamic_cast<PairsTaps*>(handler.get())) (taps->*tap)(me.get());
        };
    }
};
