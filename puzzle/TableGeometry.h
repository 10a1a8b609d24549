#pragma once

#include "puzzle/LevelData.h"

#include "engine/math/Vector3.h"

// The measures of the table that level layouts, the puzzle code and the
// renderer share. The world is left-handed: x right, y up, z forward, away
// from the player who holds the phone upright at the bottom of the screen.
// The table is the plane y = 0; cards lie flat on it.
namespace Main::Scripts::GamePlay::TableGeometry {

// Height of the table surface.
inline constexpr float kTableY = 0.0f;

// A card is a thin box: kCardWidth along x, kCardThickness along y and
// kCardLength along z, whichever way its deck runs.
inline constexpr float kCardWidth = 1.0f;
inline constexpr float kCardThickness = 0.06f;
inline constexpr float kCardLength = 1.4f;

// The table rectangle the portrait camera always frames, whatever the screen's shape.
inline constexpr float kVisibleMinX = -3.2f;
inline constexpr float kVisibleMaxX = 3.2f;
inline constexpr float kVisibleMinZ = -5.0f;
inline constexpr float kVisibleMaxZ = 5.5f;

// The interface covers two bands of the visible table: the power-up buttons
// along the bottom and the level label with the star panel along the top.
// Interface elements take a touch before the table does, so no resting card
// lies under them.
inline constexpr float kButtonBandDepth = 1.2f;
inline constexpr float kHeaderBandDepth = 0.8f;
// Kept clear at the left and right screen edges.
inline constexpr float kSideMargin = 0.1f;

// Where cards rest once the level has started.
inline constexpr float kPlayAreaMinX = kVisibleMinX + kSideMargin;
inline constexpr float kPlayAreaMaxX = kVisibleMaxX - kSideMargin;
inline constexpr float kPlayAreaMinZ = kVisibleMinZ + kButtonBandDepth;
inline constexpr float kPlayAreaMaxZ = kVisibleMaxZ - kHeaderBandDepth;

// Least free space between the card footprints of two decks.
inline constexpr float kMinDeckGap = 0.25f;

// Step between successive cards along a deck. Each card shows a band of at
// least kMinCardStep that a finger can tap; beyond kMaxCardStep a deck stops
// reading as one stack.
inline constexpr float kMinCardStep = 0.5f;
inline constexpr float kMaxCardStep = 0.8f;

// Height step between successive cards of a deck; more than a card's
// thickness, so stacked cards never cut into each other.
inline constexpr float kCardHeightStep = 0.08f;

// Where the level builder puts a deck's pin, relative to the deck's position:
// beside a horizontal deck, ahead and to the right of a vertical one, lifted
// above the table; a horizontal deck's pin flies in from further out.
inline constexpr float kPinLift = 0.65f;
inline constexpr float kPinHorizontalSide = 0.75f;
inline constexpr float kPinVerticalSide = 0.5f;
inline constexpr float kPinVerticalAhead = 1.0f;
inline constexpr float kPinFlyInDistance = 5.0f;

// The step from one card of a deck to the next: a vertical deck steps by
// (xSpreadOffset, ySpreadOffset, zSpreadOffset); a horizontal deck trades
// the x and z parts, so its cards run along x by zSpreadOffset.
[[nodiscard]] constexpr Engine::Vector3 CardStep(const DeckOffsetsData& offsets) {
    if (offsets.isHorizontal) {
        return {offsets.zSpreadOffset, offsets.ySpreadOffset, offsets.xSpreadOffset};
    }
    return {offsets.xSpreadOffset, offsets.ySpreadOffset, offsets.zSpreadOffset};
}

// Where the pin of a deck built at deckPosition comes to rest, with the
// level's pin adjustments. The pin stays there while the deck slides by its
// start offset, so levels fold that slide into the adjustments.
[[nodiscard]] constexpr Engine::Vector3 PinEndPosition(const Engine::Vector3& deckPosition, bool isHorizontal,
                                                      const LevelData& level) {
    if (!isHorizontal) {
        return Engine::Vector3{deckPosition.x + kPinVerticalSide, deckPosition.y + kPinLift,
                               deckPosition.z + kPinVerticalAhead} +
               level.pinOffsetVer;
    }
    if (deckPosition.x < 0.0f) {
        return Engine::Vector3{deckPosition.x - kPinHorizontalSide, deckPosition.y + kPinLift, deckPosition.z} +
               level.pinOffsetHorNegative;
    }
    return Engine::Vector3{deckPosition.x + kPinHorizontalSide, deckPosition.y + kPinLift, deckPosition.z} +
           level.pinOffsetHorPositive;
}

} // namespace Main::Scripts::GamePlay::TableGeometry
