/*
 * Builds a complete level from a seed and a difficulty, and a bonus list from successive seeds.
 * One random generator passes through the steps in a fixed order: layout, colour families,
 * scramble, table material. Adding, removing or reordering a draw therefore changes the level a
 * seed gives. The layout sets the deck and card counts that the later steps read, and the scramble
 * stays a plain permutation until PaintCards writes it into the level. The move minimum is counted
 * on the painted level, and the star thresholds follow from it.
 */
#include "tools/levels/lib/LevelMaker.h"

#include "tools/levels/lib/Board.h"
#include "tools/levels/lib/ColorFamilies.h"
#include "tools/levels/lib/DeterministicRandom.h"
#include "tools/levels/lib/Difficulty.h"
#include "tools/levels/lib/FilePrecision.h"
#include "tools/levels/lib/Layout.h"
#include "tools/levels/lib/StarRule.h"
#include "tools/levels/lib/SwapCount.h"

#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace LevelTools {
namespace {

using namespace Main::Scripts::GamePlay;

// Every difficulty has acceptable draws far more often than this bound
// fails; reaching it means the difficulty table asks for the impossible.
constexpr int kMaxAttempts = 1000;

// The cards that may move, identified by the deck and position they belong at.
struct LooseCards {
    // Ordered by deck, then position, without the main cards. Two decks of 3 cards give (0,1),
    // (0,2), (1,1), (1,2); an arrangement of 2, 1, 0, 3 then puts the card that belongs at (1,1)
    // into (0,1) and the other way round.
    std::vector<CardPlace> homes;
    // arrangement[s]: which of homes lies in slot s; the slots are homes' places.
    std::vector<int> arrangement;
};

// Draws all decks anew until they fit. LayOutDecks leaves the level unchanged when it fails, so a
// rejected attempt leaves nothing behind except the random numbers it used.
void DrawLayout(const DifficultyShape& shape, DeterministicRandom& random, LevelData& level) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const int horizontal = random.UniformInt(shape.minHorizontal, shape.maxHorizontal);
        std::vector<DeckShape> decks;
        for (int d = 0; d < shape.decks; ++d) {
            // The horizontal decks take the lowest deck indices: with one of them, only deck 0 is
            // horizontal.
            decks.push_back({random.UniformInt(shape.minCards, shape.maxCards), d < horizontal});
        }
        if (LayOutDecks(decks, level)) {
            return;
        }
    }
    throw std::runtime_error("no layout fits the difficulty's decks");
}

std::vector<const ColorFamily*> DrawFamilies(int decks, DeterministicRandom& random) {
    std::vector<const ColorFamily*> families;
    for (const ColorFamily& family : Palette()) {
        families.push_back(&family);
    }
    // This must come before the resize, which would otherwise fill the missing families with null
    // pointers.
    if (decks > static_cast<int>(families.size())) {
        throw std::out_of_range("more decks than colour families");
    }
    // Shuffling the whole palette and keeping its front gives every deck a different palette
    // entry.
    random.Shuffle(families);
    families.resize(decks);
    return families;
}

LooseCards SolvedLooseCards(const LevelData& level) {
    LooseCards cards;
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        // Position 0 is skipped because a main card never moves and so has no slot.
        for (int i = 1; i < level.deckData.cardCount[d]; ++i) {
            cards.homes.push_back({d, i});
        }
    }
    cards.arrangement.resize(cards.homes.size());
    // Slot s holding home s is the solved state, which the scrambles start from and
    // AnyDeckComplete compares with.
    std::iota(cards.arrangement.begin(), cards.arrangement.end(), 0);
    return cards;
}

// Assumes every deck complete until one of its slots holds a card that belongs elsewhere. A card
// in its own deck but at the wrong position also counts as misplaced.
bool AnyDeckComplete(const LooseCards& cards, int deckCount) {
    std::vector<bool> complete(deckCount, true);
    for (std::size_t slot = 0; slot < cards.arrangement.size(); ++slot) {
        if (cards.arrangement[slot] != static_cast<int>(slot)) {
            complete[cards.homes[slot].deck] = false;
        }
    }
    for (const bool deckComplete : complete) {
        if (deckComplete) {
            return true;
        }
    }
    return false;
}

// Exactly `switches` random switches away from solved: the minimum is then
// the number of switches, which keeps the first levels short.
bool ScrambleBySwitches(LooseCards& cards, int switches, DeterministicRandom& random) {
    const int count = static_cast<int>(cards.arrangement.size());
    // An earlier rejected attempt may have left its switches here, so each attempt starts again
    // from solved.
    std::iota(cards.arrangement.begin(), cards.arrangement.end(), 0);
    for (int n = 0; n < switches; ++n) {
        const int first = random.UniformInt(0, count - 1);
        int second = random.UniformInt(0, count - 2);
        // Moves the draw past `first` so that a card is never switched with itself, while every
        // other slot stays equally likely. With 4 slots and first = 1, draws of 0, 1, 2 become 0,
        // 2, 3. This needs at least two slots.
        second += second >= first ? 1 : 0;
        std::swap(cards.arrangement[first], cards.arrangement[second]);
    }
    // A later switch can undo an earlier one: the same pair drawn twice is solved again and needs
    // 0 switches, not 2. Such draws are rejected.
    return MinimumSwaps(cards.arrangement) == switches;
}

// Repeats until every deck has a misplaced card. At difficulty 1, with two decks and one switch,
// only a switch between the decks passes, since one inside a deck leaves the other complete.
void Scramble(const DifficultyShape& shape, const LevelData& level, LooseCards& cards, DeterministicRandom& random) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        bool accepted = true;
        if (shape.scrambleSwitches > 0) {
            accepted = ScrambleBySwitches(cards, shape.scrambleSwitches, random);
        } else {
            // No reset is needed here, because a shuffle is uniform whatever order it starts from.
            random.Shuffle(cards.arrangement);
        }
        // A deck complete at the start is never announced, so the level could not be won.
        if (accepted && !AnyDeckComplete(cards, level.deckData.deckCount)) {
            return;
        }
    }
    throw std::runtime_error("no scramble leaves every deck incomplete");
}

// Appends to the level's texture, card and colour lists, which must be empty beforehand. Cards are
// written deck by deck from position 0 up.
void PaintCards(const std::vector<const ColorFamily*>& families, const LooseCards& cards, LevelData& level) {
    std::vector<std::vector<Engine::Color>> gradients;
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        gradients.push_back(Gradient(*families[d], level.deckData.cardCount[d]));
        level.deckData.deckTexture.push_back(std::string(kCardTexturePrefix) + std::string(families[d]->name));
    }
    // Adds the card that belongs at `home` to the next place on the table. Its identity and colour
    // are pushed together so that both lists keep the same order.
    const auto addCard = [&level, &gradients](const CardPlace& home) {
        level.cardData.cardColorDataList.push_back({{{home.deck, home.position}}});
        const Engine::Color& color = gradients[home.deck][home.position];
        level.cardData.cardColors.push_back(
            {RoundForFile(color.r), RoundForFile(color.g), RoundForFile(color.b), 1.0f});
    };
    std::size_t slot = 0;
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        // Deck d is named after family d: its main card is step 0 of it and never moves.
        addCard({d, 0});
        for (int i = 1; i < level.deckData.cardCount[d]; ++i) {
            // `slot` must advance in the order SolvedLooseCards listed the homes, or cards would
            // be written to the wrong places.
            addCard(cards.homes[cards.arrangement[slot++]]);
        }
    }
}

} // namespace

LevelData GenerateLevel(std::uint32_t seed, int difficulty) {
    const DifficultyShape& shape = ShapeForDifficulty(difficulty);
    DeterministicRandom random(seed);
    LevelData level;
    DrawLayout(shape, random, level);
    const std::vector<const ColorFamily*> families = DrawFamilies(shape.decks, random);
    LooseCards cards = SolvedLooseCards(level);
    Scramble(shape, level, cards, random);
    PaintCards(families, cards, level);
    level.tableData.tableMaterialID =
        std::string(kTableMaterials[random.UniformInt(0, static_cast<int>(kTableMaterials.size()) - 1)]);
    // The count reads the cards from the level, so it has to follow PaintCards. It becomes 0 when
    // no minimum is returned.
    level.minMoveCount = MinimumSwaps(level).value_or(0);
    const StarThresholds stars = StarThresholdsFor(level.minMoveCount);
    level.maxStarCount = stars.maxStarCount;
    level.threeStarCount = stars.threeStarCount;
    level.twoStarCount = stars.twoStarCount;
    level.oneStarCount = stars.oneStarCount;
    return level;
}

// Each slot is an ordinary level with its own seed: slot 2 of a list made from seed 10 equals
// GenerateLevel with seed 12. Unsigned addition wraps to 0 past the largest seed.
BonusLevelList GenerateBonusLevelList(std::uint32_t seed, int difficulty) {
    BonusLevelList list;
    for (int slot = 0; slot < kBonusLevelsPerList; ++slot) {
        list.levels.emplace_back(GenerateLevel(seed + static_cast<std::uint32_t>(slot), difficulty));
    }
    return list;
}

} // namespace LevelTools
