/*
 * Turns a minimum into limits with whole-number division: 20 moves give slack 10, limit 30 and
 * thresholds 7, 4 and 0.
 */
#include "tools/levels/lib/StarRule.h"

#include <algorithm>

namespace LevelTools {

int MoveSlack(int minimumMoves) { return std::max(6, (minimumMoves + 1) / 2); }

StarThresholds StarThresholdsFor(int minimumMoves) {
    const int slack = MoveSlack(minimumMoves);
    return {minimumMoves + slack, slack - slack / 3, slack - (2 * slack) / 3, 0};
}

} // namespace LevelTools
