#pragma once

#include "puzzle/LevelData.h"

#include "engine/math/Vector3.h"

#include <vector>

// Where a level's cards lie on the table at each stage of a level, read
// from its data alone: what the level tools check a layout by, and what
// the table camera frames.
namespace Main::Scripts::GamePlay::TableGeometry {

// An axis-aligned rectangle on the table (x across, z forward).
struct TableRect {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;

    [[nodiscard]] float Width() const noexcept { return maxX - minX; }
    [[nodiscard]] float Depth() const noexcept { return maxZ - minZ; }
};

// The table area under a card whose centre is at the given position.
[[nodiscard]] TableRect CardFootprint(const Engine::Vector3& centre);

// True when inner lies within outer, give or take the tolerance.
[[nodiscard]] bool Contains(const TableRect& outer, const TableRect& inner, float tolerance);

// True when the point lies within the rectangle.
[[nodiscard]] bool Contains(const TableRect& outer, float x, float z);

// The free space between two rectangles along the axis where they are
// furthest apart; negative when they overlap.
[[nodiscard]] float Separation(const TableRect& first, const TableRect& second);

// The smallest rectangle holding both.
[[nodiscard]] TableRect Union(const TableRect& first, const TableRect& second);

// Where a deck stands once the start animation has slid it.
[[nodiscard]] Engine::Vector3 RestPosition(const LevelData& level, int deck);

// The footprints of a deck's cards at rest, bottom card first.
[[nodiscard]] std::vector<TableRect> RestFootprints(const LevelData& level, int deck);

// The footprints while the card at position 1 is selected: every card above
// it has slid aside, the furthest the deck ever reaches during a selection.
[[nodiscard]] std::vector<TableRect> OpenFootprints(const LevelData& level, int deck);

// The footprints at the level's end: the completed deck has moved by its
// level-end offset and its cards have fanned out again along the deck line.
[[nodiscard]] std::vector<TableRect> LevelEndFootprints(const LevelData& level, int deck);

// The footprint before the start: the cards gathered face down at the deck's
// build position (all but the main card below the table).
[[nodiscard]] TableRect GatheredFootprint(const LevelData& level, int deck);

// The level's decks at rest after the start: the rectangle round every
// card's footprint. Empty (all zero) for a level without cards.
[[nodiscard]] TableRect RestBounds(const LevelData& level);

// What a level shows on the table beside its cards at rest: the cards
// gathered before the start and fanned out at the end, and the decks'
// pins, with the given room around it all.
[[nodiscard]] TableRect ReachBounds(const LevelData& level, float room);

// The furthest the cards reach for a moment while a card is selected (the
// cards above it slide aside), with the given room around them.
[[nodiscard]] TableRect OpenBounds(const LevelData& level, float room);

// The face-down piles the level waits behind before its start.
[[nodiscard]] TableRect GatheredBounds(const LevelData& level);

} // namespace Main::Scripts::GamePlay::TableGeometry
