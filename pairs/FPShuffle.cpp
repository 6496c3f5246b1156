/*
 * Deals shuffled cell numbers to the pairs, two each. Every number occurs once, so no cell is
 * shared; 3 pairs on 8 cells leave 2 cells free.
 */
#include "pairs/FPShuffle.h"

#include <numeric>

bool FPShuffle::RandomPairsShuffle(engine::Random& random, std::vector<Level::Pair>& pairs,
                                   int maxIndex) {
    if (maxIndex < 2 * int(pairs.size())) return false;
    std::vector<int> cells(size_t(std::max(maxIndex, 0)));
    std::iota(cells.begin(), cells.end(), 0);
    Shuffle(random, cells, 2);
    for (size_t k = 0; k < pairs.size(); ++k) {
        pairs[k].firstElement.index = cells[2 * k];
        pairs[k].secondElement.index = cells[2 * k + 1];
    }
    return true;
}
