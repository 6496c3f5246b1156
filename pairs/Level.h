#pragma once
// One level of a pairs mission, as the designer sets it on the mission: the
// grid, the clock, the star thresholds and the picture pairs.
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

struct Level {
    // One half of a pair: the grid cell that shows it, counted from 0 in reading order.
    struct Element {
        int index = 0;
    };
    struct Pair {
        std::shared_ptr<engine::Sprite> backgroundSprite;  // the card's base
        std::shared_ptr<engine::Sprite> normalSprite;      // the card face down
        std::shared_ptr<engine::Sprite> onClickSprite;     // the card face up
        Element firstElement;
        Element secondElement;
    };

    int numberOfColumns = 4;
    int numberOfRows = 4;
    int timeLimit = 60;             // seconds on the clock when the level starts
    int threeStarsTimePeriod = 30;  // seconds left that earn three stars
    int twoStarsTimePeriod = 15;    // seconds left that earn two
    std::vector<Pair> pairs;
};
