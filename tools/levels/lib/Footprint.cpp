/*
 * Works out which parts of the table, seen from above in x and z, a deck's cards cover in each
 * state of a level: gathered, at rest, opened and fanned out at the end. The card lists start from
 * the deck's rest position, add the offsets of their state and hold one rectangle per card, in
 * position order. Two rectangle tests then tell whether areas contain each other and how far apart
 * they are. Height plays no part in the result.
 */
#include "tools/levels/lib/Footprint.h"

#include "puzzle/TableGeometry.h"

#include <algorithm>

namespace LevelTools {

using Main::Scripts::GamePlay::DeckOffsetsData;
using Main::Scripts::GamePlay::LevelData;
using namespace Main::Scripts::GamePlay::TableGeometry;

Rect CardFootprint(const Engine::Vector3& centre) {
    return {centre.x - kCardWidth / 2.0f, centre.x + kCardWidth / 2.0f, centre.z - kCardLength / 2.0f,
            centre.z + kCardLength / 2.0f};
}

// A positive tolerance lets the inner rectangle stick out by that much on each side. Edges that
// just meet count as inside, even with a tolerance of 0.
bool Contains(const Rect& outer, const Rect& inner, float tolerance) {
    return inner.minX >= outer.minX - tolerance && inner.maxX <= outer.maxX + tolerance &&
           inner.minZ >= outer.minZ - tolerance && inner.maxZ <= outer.maxZ + tolerance;
}

bool Contains(const Rect& outer, float x, float z) {
    return x >= outer.minX && x <= outer.maxX && z >= outer.minZ && z <= outer.maxZ;
}

// A gap along one axis is negative when the rectangles overlap on that axis. The larger gap
// decides, because being clear on one axis is enough: 0.4 along x and -1.0 along z give 0.4. The
// result is below zero only when the rectangles overlap on both axes.
float Separation(const Rect& first, const Rect& second) {
    const float alongX = std::max(first.minX - second.maxX, second.minX - first.maxX);
    const float alongZ = std::max(first.minZ - second.maxZ, second.minZ - first.maxZ);
    return std::max(alongX, alongZ);
}

// The stored position is where the deck stands before its start slide. A deck stored at z 1.0 with
// a start offset of -0.3 rests at z 0.7.
Engine::Vector3 RestPosition(const LevelData& level, int deck) {
    const DeckOffsetsData& offsets = level.deckOffsetData[deck];
    return level.deckData.deckPositions[deck] +
           Engine::Vector3{offsets.xStartSpreadOffset, 0.0f, offsets.zStartSpreadOffset};
}

std::vector<Rect> RestFootprints(const LevelData& level, int deck) {
    const Engine::Vector3 origin = RestPosition(level, deck);
    const Engine::Vector3 step = CardStep(level.deckOffsetData[deck]);
    std::vector<Rect> footprints;
    for (int i = 0; i < level.deckData.cardCount[deck]; ++i) {
        footprints.push_back(CardFootprint(origin + step * static_cast<float>(i)));
    }
    return footprints;
}

std::vector<Rect> OpenFootprints(const LevelData& level, int deck) {
    const Engine::Vector3 origin = RestPosition(level, deck);
    const DeckOffsetsData& offsets = level.deckOffsetData[deck];
    const Engine::Vector3 step = CardStep(offsets);
    // The slide of a card above the selected one: a full step along a
    // vertical deck, half a step across for a horizontal one.
    const Engine::Vector3 slide = offsets.isHorizontal
                                      ? Engine::Vector3{0.5f * offsets.zSpreadOffset, 0.0f, -0.5f * offsets.xSpreadOffset}
                                      : Engine::Vector3{offsets.xSpreadOffset, 0.0f, offsets.zSpreadOffset};
    std::vector<Rect> footprints;
    for (int i = 0; i < level.deckData.cardCount[deck]; ++i) {
        const Engine::Vector3 rest = origin + step * static_cast<float>(i);
        // Card 1 is taken as the selected one, so cards 0 and 1 stay and the rest slide. A deck of
        // two cards therefore looks the same opened as at rest.
        footprints.push_back(CardFootprint(i >= 2 ? rest + slide : rest));
    }
    return footprints;
}

// The end offset is added to the rest position, not to the stored one. A horizontal deck also
// keeps its step along x in zSpreadOffset, so a negative value fans the cards toward smaller x.
std::vector<Rect> LevelEndFootprints(const LevelData& level, int deck) {
    const DeckOffsetsData& offsets = level.deckOffsetData[deck];
    const Engine::Vector3 origin =
        RestPosition(level, deck) + Engine::Vector3{offsets.xLevelEndOffset, 0.0f, offsets.zLevelEndOffset};
    // The fan-out lays the gathered cards along the deck line only.
    const Engine::Vector3 step = offsets.isHorizontal ? Engine::Vector3{offsets.zSpreadOffset, 0.0f, 0.0f}
                                                      : Engine::Vector3{0.0f, 0.0f, offsets.zSpreadOffset};
    std::vector<Rect> footprints;
    for (int i = 0; i < level.deckData.cardCount[deck]; ++i) {
        footprints.push_back(CardFootprint(origin + step * static_cast<float>(i)));
    }
    return footprints;
}

// The gathered cards lie on one spot, so a single rectangle stands for the whole deck. The start
// slide is left out because it has not happened yet.
Rect GatheredFootprint(const LevelData& level, int deck) { return CardFootprint(level.deckData.deckPositions[deck]); }

} // namespace LevelTools
