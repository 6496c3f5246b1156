#pragma once
// The levels of one mission and how its board is laid out, set by the
// designer on the mission's object.
#include <vector>

#include "pairs/Level.h"
#include "platform/Component.h"
#include "platform/Math.h"

class LevelsManager : public engine::Behaviour<LevelsManager> {
public:
    // Authoring limits of a level's grid; the game itself does not check them.
    static constexpr int rowsLimit = 12;
    static constexpr int colsLimit = 12;

    float initialDelay = 3;             // seconds every picture shows before the cards turn
    float delayBetweenCells = 0.1f;     // seconds between two cards turning face down
    engine::Vec2 cellSize{150, 150};    // canvas units, when the grid is not matched
    engine::Vec2 spacing{5, 5};         // canvas units between the cards
    bool randomShuffleOnBuild = false;  // the pairs are placed anew at every build
    bool matchGrid = true;              // the cards share the grid area out
    bool singleLevel = false;           // the mission is played as one level
    std::vector<Level> levels;
};
