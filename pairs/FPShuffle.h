#pragma once
// The shuffles of the pairs game, drawn from the game's seeded random
// numbers so that a run started with the same seed lays out the same boards.
#include <vector>

#include "pairs/Level.h"
#include "platform/Random.h"

class FPShuffle {
public:
    // n times over: every element moves out of the list to a random place
    // among those left, into a scratch list that then becomes the list.
    template <class T>
    static void Shuffle(engine::Random& random, std::vector<T>& list, int numberOfTimesToShuffle) {
        for (int n = 0; n < numberOfTimesToShuffle; ++n) {
            std::vector<T> scratch;
            scratch.reserve(list.size());
            while (!list.empty()) {
                const int at = random.range(0, int(list.size()));
                scratch.push_back(std::move(list[at]));
                list.erase(list.begin() + at);
            }
            list = std::move(scratch);
        }
    }

    // Gives the pairs cells of a grid of maxIndex cells at random, two each.
    // False (and nothing moved) when the grid has too few cells for them.
    static bool RandomPairsShuffle(engine::Random& random, std::vector<Level::Pair>& pairs,
                                   int maxIndex);
};
