#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace Main::Scripts::GamePlay {

// Where a level's decks stand and how many cards each of them holds.
struct DeckData {
    // World position of deck d at index d, before the start animation slides it.
    std::vector<Engine::Vector3> deckPositions;
    int deckCount = 0;
    // Number of cards of deck d at index d.
    std::vector<int> cardCount;
    // One texture name per main colour id. Kept with the level for the card
    // look; cards are painted by their colours alone.
    std::vector<std::string> deckTexture;

    friend bool operator==(const DeckData&, const DeckData&) = default;
};

// One colour identity of a card: its family and its step in that family's gradient.
struct CardColorData {
    int mainColorID = 0;
    // 0 belongs at position 0 of a deck (the main card), 1 the next, and so on.
    int colorHue = 0;

    friend bool operator==(const CardColorData&, const CardColorData&) = default;
};

// The colour identities one card carries; a card normally carries one.
struct CardColorDataList {
    std::vector<CardColorData> colorData;

    friend bool operator==(const CardColorDataList&, const CardColorDataList&) = default;
};

// Colour identity and paint colour of every card of a level, deck by deck and
// within a deck from position 0 upward.
struct CardData {
    std::vector<CardColorDataList> cardColorDataList;
    // Parallel to cardColorDataList. Card colours are sRGB-encoded values in
    // 0..1, exactly what the renderer paints; the level tools do their colour
    // science after decoding them.
    std::vector<Engine::Color> cardColors;

    friend bool operator==(const CardData&, const CardData&) = default;
};

// The table's look.
struct TableData {
    // Name of the table material, for example "TableWood".
    std::string tableMaterialID;

    friend bool operator==(const TableData&, const TableData&) = default;
};

// How one deck lays out its cards and how far it travels when the level
// starts and when the deck is completed.
struct DeckOffsetsData {
    float xStartSpreadOffset = 0.0f;
    float zStartSpreadOffset = 0.0f;
    // The deck's cards run along x instead of z.
    bool isHorizontal = false;
    float xLevelEndOffset = 0.0f;
    float zLevelEndOffset = 0.0f;
    // Step between successive cards; a horizontal deck trades the x and z parts.
    float xSpreadOffset = 0.0f;
    float zSpreadOffset = 0.0f;
    // Height step between successive cards.
    float ySpreadOffset = 0.1f;

    friend bool operator==(const DeckOffsetsData&, const DeckOffsetsData&) = default;
};

// One level: its decks, its cards, its table and its move limits.
struct LevelData {
    DeckData deckData;
    CardData cardData;
    TableData tableData;
    // One entry per deck, in deck order.
    std::vector<DeckOffsetsData> deckOffsetData;
    // The fewest moves that solve the level; kept with the level, the game does not read it.
    int minMoveCount = 0;
    // Moves the level allows.
    int maxStarCount = 0;
    // Three stars while at least this many moves are left.
    int threeStarCount = 0;
    // Two stars while at least this many moves are left.
    int twoStarCount = 0;
    // One star while more than this many moves are left.
    int oneStarCount = 0;
    // Pin adjustment for horizontal decks standing left of the centre line (x < 0).
    Engine::Vector3 pinOffsetHorNegative;
    // Pin adjustment for horizontal decks standing on or right of the centre line.
    Engine::Vector3 pinOffsetHorPositive;
    // Pin adjustment for vertical decks.
    Engine::Vector3 pinOffsetVer;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

// Slots of a bonus list: one per bonus prompt, Sock, Plate, Tshirt, Fabric,
// Book and EyeShadow. The prompt index runs through them before the next list.
inline constexpr int kBonusLevelsPerList = 6;

// One list of bonus levels: the level at index k is played for bonus prompt k.
// A slot may hold no level, in which case the regular level is played.
struct BonusLevelList {
    std::vector<std::optional<LevelData>> levels;

    friend bool operator==(const BonusLevelList&, const BonusLevelList&) = default;
};

} // namespace Main::Scripts::GamePlay
