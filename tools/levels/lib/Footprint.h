#pragma once

#include "puzzle/LevelData.h"

#include "engine/math/Vector3.h"

#include <vector>

namespace LevelTools {

// An axis-aligned rectangle on the table (x across, z forward).
struct Rect {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

// The table area under a card whose centre is at the given position.
[[nodiscard]] Rect CardFootprint(const Engine::Vector3& centre);

// True when inner lies within outer, give or take the tolerance.
[[nodiscard]] bool Contains(const Rect& outer, const Rect& inner, float tolerance);

// True when the point lies within the rectangle.
[[nodiscard]] bool Contains(const Rect& outer, float x, float z);

// The free space between two rectangles along the axis where they are
// furthest apart; negative when they overlap.
[[nodiscard]] float Separation(const Rect& first, const Rect& second);

// Where a deck stands once the start animation has slid it.
[[nodiscard]] Engine::Vector3 RestPosition(const Main::Scripts::GamePlay::LevelData& level, int deck);

// The footprints of a deck's cards at rest, bottom card first.
[[nodiscard]] std::vector<Rect> RestFootprints(const Main::Scripts::GamePlay::LevelData& level, int deck);

// The footprints while the card at position 1 is selected: every card above
// it has slid aside, the furthest the deck ever reaches during a selection.
[[nodiscard]] std::vector<Rect> OpenFootprints(const Main::Scripts::GamePlay::LevelData& level, int deck);

// The footprints at the level's end: the completed deck has moved by its
// level-end offset and its cards have fanned out again along the deck line.
[[nodiscard]] std::vector<Rect> LevelEndFootprints(const Main::Scripts::GamePlay::LevelData& level, int deck);

// The footprint before the start: the cards gathered face down at the deck's
// build position (all but the main card below the table).
[[nodiscard]] Rect GatheredFootprint(const Main::Scripts::GamePlay::LevelData& level, int deck);

} // namespace LevelTools
