/*
 * Turns a level's deck data into rectangles on the table's x/z plane. The per-card functions start
 * from a deck's position, step from card to card and drop the height; the Bounds functions merge
 * the results over the decks. The per-deck functions index the level's arrays unchecked, so the
 * caller must pass a valid deck index, as the Bounds loops do by stopping at DeckCount. Nothing is
 * kept between calls.
 */
#include "puzzle/TableFootprint.h"

#include "puzzle/TableGeometry.h"

#include <algorithm>
#include <optional>

namespace Main::Scripts::GamePlay::TableGeometry {

namespace {

// Grows an optional rectangle round another.
void Include(std::optional<TableRect>& bounds, const TableRect& more) {
    // The first rectangle is taken as it is; starting from an all-zero one would stretch the
    // bounds to the table's origin.
    bounds = bounds ? Union(*bounds, more) : more;
}

TableRect Grown(const TableRect& rect, float room) {
    return {rect.minX - room, rect.maxX + room, rect.minZ - room, rect.maxZ + room};
}

int DeckCount(const LevelData& level) {
    const DeckData& decks = level.deckData;
    // A deck counts only if each array has an entry for it: deckCount 5 with 4 positions, 5 card
    // counts and 3 offsets gives 3. A negative deckCount is raised to 0 before the cast, which
    // would otherwise make it huge.
    const std::size_t usable = std::min({static_cast<std::size_t>(std::max(decks.deckCount, 0)), decks.deckPositions.size(),
                                         decks.cardCount.size(), level.deckOffsetData.size()});
    return static_cast<int>(usable);
}

} // namespace

TableRect CardFootprint(const Engine::Vector3& centre) {
    return {centre.x - kCardWidth / 2.0f, centre.x + kCardWidth / 2.0f, centre.z - kCardLength / 2.0f,
            centre.z + kCardLength / 2.0f};
}

bool Contains(const TableRect& outer, const TableRect& inner, float tolerance) {
    // A positive tolerance lets inner stick out by that much on each side; a negative one demands
    // that much margin.
    return inner.minX >= outer.minX - tolerance && inner.maxX <= outer.maxX + tolerance &&
           inner.minZ >= outer.minZ - tolerance && inner.maxZ <= outer.maxZ + tolerance;
}

bool Contains(const TableRect& outer, float x, float z) {
    return x >= outer.minX && x <= outer.maxX && z >= outer.minZ && z <= outer.maxZ;
}

float Separation(const TableRect& first, const TableRect& second) {
    // On each axis one difference is the gap and the other is negative. Cards 1.0 wide and 1.4
    // long, centred 1.5 apart in x at the same z, give 0.5 along x and -1.4 along z, so the result
    // is 0.5. For diagonal neighbours this is the larger gap, not the distance between corners.
    const float alongX = std::max(first.minX - second.maxX, second.minX - first.maxX);
    const float alongZ = std::max(first.minZ - second.maxZ, second.minZ - first.maxZ);
    return std::max(alongX, alongZ);
}

TableRect Union(const TableRect& first, const TableRect& second) {
    return {std::min(first.minX, second.minX), std::max(first.maxX, second.maxX), std::min(first.minZ, second.minZ),
            std::max(first.maxZ, second.maxZ)};
}

Engine::Vector3 RestPosition(const LevelData& level, int deck) {
    const DeckOffsetsData& offsets = level.deckOffsetData[deck];
    // Unlike the card step, the start offset is not traded between x and z for a horizontal deck.
    return level.deckData.deckPositions[deck] +
           Engine::Vector3{offsets.xStartSpreadOffset, 0.0f, offsets.zStartSpreadOffset};
}

std::vector<TableRect> RestFootprints(const LevelData& level, int deck) {
    const Engine::Vector3 origin = RestPosition(level, deck);
    const Engine::Vector3 step = CardStep(level.deckOffsetData[deck]);
    std::vector<TableRect> footprints;
    // A card count of zero or less gives an empty list, which adds nothing to the bounds.
    for (int i = 0; i < level.deckData.cardCount[deck]; ++i) {
        footprints.push_back(CardFootprint(origin + step * static_cast<float>(i)));
    }
    return footprints;
}

std::vector<TableRect> OpenFootprints(const LevelData& level, int deck) {
    const Engine::Vector3 origin = RestPosition(level, deck);
    const DeckOffsetsData& offsets = level.deckOffsetData[deck];
    const Engine::Vector3 step = CardStep(offsets);
    // The slide of a card above the selected one: a full step along a
    // vertical deck, half a step across for a horizontal one.
    const Engine::Vector3 slide = offsets.isHorizontal
                                      ? Engine::Vector3{0.5f * offsets.zSpreadOffset, 0.0f, -0.5f * offsets.xSpreadOffset}
                                      : Engine::Vector3{offsets.xSpreadOffset, 0.0f, offsets.zSpreadOffset};
    std::vector<TableRect> footprints;
    for (int i = 0; i < level.deckData.cardCount[deck]; ++i) {
        const Engine::Vector3 rest = origin + step * static_cast<float>(i);
        // Positions 0 and 1 stay, as the selected card is at 1. In a vertical deck stepping 0.6 in
        // z, cards at 0, 0.6 and 1.2 end up at 0, 0.6 and 1.8.
        footprints.push_back(CardFootprint(i >= 2 ? rest + slide : rest));
    }
    return footprints;
}

std::vector<TableRect> LevelEndFootprints(const LevelData& level, int deck) {
    const DeckOffsetsData& offsets = level.deckOffsetData[deck];
    const Engine::Vector3 origin =
        RestPosition(level, deck) + Engine::Vector3{offsets.xLevelEndOffset, 0.0f, offsets.zLevelEndOffset};
    // The fan-out lays the gathered cards along the deck line only.
    const Engine::Vector3 step = offsets.isHorizontal ? Engine::Vector3{offsets.zSpreadOffset, 0.0f, 0.0f}
                                                      : Engine::Vector3{0.0f, 0.0f, offsets.zSpreadOffset};
    std::vector<TableRect> footprints;
    for (int i = 0; i < level.deckData.cardCount[deck]; ++i) {
        footprints.push_back(CardFootprint(origin + step * static_cast<float>(i)));
    }
    return footprints;
}

// Uses the build position without the start offset, since the deck has not slid yet.
TableRect GatheredFootprint(const LevelData& level, int deck) { return CardFootprint(level.deckData.deckPositions[deck]); }

TableRect RestBounds(const LevelData& level) {
    std::optional<TableRect> bounds;
    for (int deck = 0; deck < DeckCount(level); ++deck) {
        for (const TableRect& card : RestFootprints(level, deck)) Include(bounds, card);
    }
    return bounds.value_or(TableRect{});
}

TableRect ReachBounds(const LevelData& level, float room) {
    std::optional<TableRect> bounds;
    for (int deck = 0; deck < DeckCount(level); ++deck) {
        for (const TableRect& card : RestFootprints(level, deck)) Include(bounds, card);
        for (const TableRect& card : LevelEndFootprints(level, deck)) Include(bounds, card);
        Include(bounds, GatheredFootprint(level, deck));
        const Engine::Vector3 pin =
            PinEndPosition(RestPosition(level, deck), level.deckOffsetData[deck].isHorizontal, level);
        // The pin counts as a point without size, so room has to cover its extent.
        Include(bounds, TableRect{pin.x, pin.x, pin.z, pin.z});
    }
    // Without a usable deck the result stays all zero, and room is not added.
    return bounds ? Grown(*bounds, room) : TableRect{};
}

TableRect OpenBounds(const LevelData& level, float room) {
    std::optional<TableRect> bounds;
    for (int deck = 0; deck < DeckCount(level); ++deck) {
        for (const TableRect& card : OpenFootprints(level, deck)) Include(bounds, card);
    }
    return bounds ? Grown(*bounds, room) : TableRect{};
}

TableRect GatheredBounds(const LevelData& level) {
    std::optional<TableRect> bounds;
    // A deck with no cards still adds one card's footprint here, unlike in RestBounds.
    for (int deck = 0; deck < DeckCount(level); ++deck) Include(bounds, GatheredFootprint(level, deck));
    return bounds.value_or(TableRect{});
}

} // namespace Main::Scripts::GamePlay::TableGeometry
