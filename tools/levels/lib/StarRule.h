#pragma once

namespace LevelTools {

// A level's move limit and star thresholds, all counted in moves.
struct StarThresholds {
    int maxStarCount = 0;
    int threeStarCount = 0;
    int twoStarCount = 0;
    int oneStarCount = 0;

    friend bool operator==(const StarThresholds&, const StarThresholds&) = default;
};

// The extra moves a level allows beyond its minimum: half the minimum,
// rounded up, and never fewer than 6.
[[nodiscard]] int MoveSlack(int minimumMoves);

// The one rule for every level's limits, from its minimum number of switches
// m and slack s = MoveSlack(m). The star panel rates the moves left at the
// win, so in moves used u:
//   maxStarCount   = m + s                     (the moves allowed)
//   threeStarCount = s - floor(s / 3)          three stars when u <= m + floor(s / 3)
//   twoStarCount   = s - floor(2 * s / 3)      two stars when u <= m + floor(2 * s / 3)
//   oneStarCount   = 0                         one star for any win within the limit
// Three stars are always within reach of a perfect solution, and each band
// holds at least one move count.
[[nodiscard]] StarThresholds StarThresholdsFor(int minimumMoves);

} // namespace LevelTools
