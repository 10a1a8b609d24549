/*
 * Measures a level's layout against the table's limits and returns a message for each problem
 * found, or an empty list when there is none. CheckLayoutRules first computes the card rectangles
 * of every deck and checks each deck on its own, then compares the decks with one another. The
 * helpers append to one shared list and never stop the run, so a single call reports problems from
 * several decks. The level itself is only read.
 */
#include "tools/levels/lib/LayoutRules.h"

#include "puzzle/TableGeometry.h"
#include "tools/levels/lib/Footprint.h"
#include "tools/levels/lib/LevelWriter.h"

#include <algorithm>
#include <cmath>

namespace LevelTools {
namespace {

using namespace Main::Scripts::GamePlay;
using namespace Main::Scripts::GamePlay::TableGeometry;

using Problems = std::vector<std::string>;

// Rounding to the file's four decimals may push a card a hair past a limit.
constexpr float kTolerance = 1e-3f;

constexpr Rect kPlayArea{kPlayAreaMinX, kPlayAreaMaxX, kPlayAreaMinZ, kPlayAreaMaxZ};
// Only cards at rest are held to the play area. Gathered, opened and fanned-out cards need only
// stay within this visible one.
constexpr Rect kVisibleArea{kVisibleMinX, kVisibleMaxX, kVisibleMinZ, kVisibleMaxZ};

void CheckDeckSpacing(const LevelData& level, int d, Problems& problems) {
    const DeckOffsetsData& offsets = level.deckOffsetData[d];
    if (offsets.ySpreadOffset < kCardThickness - kTolerance) {
        problems.push_back(DeckName(d) + ": ySpreadOffset " + FormatNumber(offsets.ySpreadOffset) +
                           " lets stacked cards cut into each other (cards are " + FormatNumber(kCardThickness) +
                           " thick)");
    }
    // The sign of the step only gives the direction the cards run in, so its size is compared:
    // steps of 0.5 and -0.5 are judged alike.
    const float band = std::abs(offsets.zSpreadOffset);
    if (band < kMinCardStep - kTolerance) {
        problems.push_back(DeckName(d) + ": cards step " + FormatNumber(band) +
                           " along the deck, less than the tappable band " + FormatNumber(kMinCardStep));
    }
}

// Stops at the first card outside the area, so a deck that runs off the table gives one message
// for that state instead of one per card.
void CheckInside(const std::vector<Rect>& cards, const Rect& area, int d, const char* when, const char* where,
                 Problems& problems) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!Contains(area, cards[i], kTolerance)) {
            problems.push_back(CardName(d, static_cast<int>(i)) + " " + when + " leaves the " + where);
            return;
        }
    }
}

// The smallest gap over all pairs of cards. Overlapping cards give a negative gap, so the deepest
// overlap wins. If either list is empty the result stays at 1e9, which passes as far apart.
float Separation(const std::vector<Rect>& first, const std::vector<Rect>& second) {
    float closest = 1e9f;
    for (const Rect& a : first) {
        for (const Rect& b : second) {
            // The qualified name selects the version for two single rectangles from Footprint.h.
            closest = std::min(closest, LevelTools::Separation(a, b));
        }
    }
    return closest;
}

void CheckApart(const std::vector<Rect>& first, const std::vector<Rect>& second, float needed, int d, int e,
                const char* when, Problems& problems) {
    const float gap = Separation(first, second);
    // With a needed gap of 0 the decks may touch: a gap of -0.0005 still passes as rounding, while
    // -0.002 is reported as an overlap.
    if (gap < needed - kTolerance) {
        problems.push_back(DeckName(d) + " and " + DeckName(e) + " " + when + " are " + FormatNumber(gap) +
                           " apart (need " + FormatNumber(needed) + ")");
    }
}

// Treats the pin as a single point, so only its centre has to be on screen and off the other
// decks' cards.
void CheckPin(const LevelData& level, int d, const std::vector<std::vector<Rect>>& rest, Problems& problems) {
    const Engine::Vector3 pin =
        PinEndPosition(level.deckData.deckPositions[d], level.deckOffsetData[d].isHorizontal, level);
    if (!Contains(kVisibleArea, pin.x, pin.z)) {
        problems.push_back(DeckName(d) + ": the pin rests off screen");
    }
    for (std::size_t e = 0; e < rest.size(); ++e) {
        // The pin is meant to rest on its own deck's main card, so that deck is skipped.
        if (static_cast<int>(e) == d) {
            continue;
        }
        for (const Rect& card : rest[e]) {
            if (Contains(card, pin.x, pin.z)) {
                problems.push_back(DeckName(d) + ": the pin rests on " + DeckName(static_cast<int>(e)));
                // One covered deck is enough to report; further hits for the same pin are not
                // listed.
                return;
            }
        }
    }
}

} // namespace

std::string DeckName(int deck) { return "deck " + std::to_string(deck); }

std::string CardName(int deck, int position) {
    return "card at deck " + std::to_string(deck) + " position " + std::to_string(position);
}

std::vector<std::string> CheckLayoutRules(const LevelData& level) {
    Problems problems;
    const int decks = level.deckData.deckCount;
    std::vector<std::vector<Rect>> rest;
    std::vector<std::vector<Rect>> open;
    std::vector<std::vector<Rect>> end;
    for (int d = 0; d < decks; ++d) {
        CheckDeckSpacing(level, d, problems);
        rest.push_back(RestFootprints(level, d));
        open.push_back(OpenFootprints(level, d));
        end.push_back(LevelEndFootprints(level, d));
        CheckInside(rest[d], kPlayArea, d, "at rest", "play area", problems);
        CheckInside(open[d], kVisibleArea, d, "while its deck is opened", "screen", problems);
        CheckInside(end[d], kVisibleArea, d, "at the level's end", "screen", problems);
        CheckInside({GatheredFootprint(level, d)}, kVisibleArea, d, "before the start", "screen", problems);
    }
    // A second loop is needed because the pin and distance checks read the rectangles of all
    // decks, which are complete only after the first one.
    for (int d = 0; d < decks; ++d) {
        CheckPin(level, d, rest, problems);
        for (int e = 0; e < decks; ++e) {
            if (e == d) {
                continue;
            }
            // Distances at rest and at the end are the same both ways round, so each pair is
            // checked once. The opened check below is not symmetric and runs in both directions:
            // three decks give three pairs here but six opened checks.
            if (e > d) {
                CheckApart(rest[d], rest[e], kMinDeckGap, d, e, "at rest", problems);
                CheckApart(end[d], end[e], kMinDeckGap, d, e, "at the level's end", problems);
            }
            // A deck opened for a selection may come close to its neighbours but not cover them.
            CheckApart(open[d], rest[e], 0.0f, d, e, "(the first opened)", problems);
        }
    }
    return problems;
}

} // namespace LevelTools
