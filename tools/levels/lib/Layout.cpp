#include "tools/levels/lib/Layout.h"

#include "puzzle/TableGeometry.h"
#include "tools/levels/lib/FilePrecision.h"

#include <algorithm>

namespace LevelTools {
namespace {

using namespace Main::Scripts::GamePlay;
using namespace Main::Scripts::GamePlay::TableGeometry;

constexpr float kPlayWidth = kPlayAreaMaxX - kPlayAreaMinX;
constexpr float kPlayDepth = kPlayAreaMaxZ - kPlayAreaMinZ;
constexpr float kHorizontalSlideSteps = 0.5f;

// The measures every deck of one layout shares.
struct Plan {
    float horizontalStep = kMaxCardStep;
    float verticalStep = kMaxCardStep;
    float verticalGap = kMaxDeckGap;
    int verticalDecks = 0;
    // z of the top edge of the first row.
    float top = kPlayAreaMaxZ;
    // z of the top edge of the vertical row.
    float verticalTop = kPlayAreaMaxZ;
};

// The step that fits `cards` cards and then `reach` steps more into the room.
float StepToFit(float room, float cardExtent, int cards, float reach) {
    const float steps = static_cast<float>(cards - 1) + reach;
    return steps > 0.0f ? std::min(kMaxCardStep, (room - cardExtent) / steps) : kMaxCardStep;
}

bool MakePlan(std::span<const DeckShape> shapes, Plan& plan) {
    int horizontalRows = 0;
    int longestHorizontal = 0;
    int longestVertical = 0;
    for (const DeckShape& shape : shapes) {
        if (shape.cards < 2) {
            return false;
        }
        int& longest = shape.horizontal ? longestHorizontal : longestVertical;
        longest = std::max(longest, shape.cards);
        (shape.horizontal ? horizontalRows : plan.verticalDecks) += 1;
    }
    if (shapes.empty() || plan.verticalDecks > kMaxVerticalDecks) {
        return false;
    }
    const float horizontalBlock = static_cast<float>(horizontalRows) * (kCardLength + kRowGap);
    // Opening a horizontal deck slides its upper cards half a step further
    // along the row, which must stay on screen too; a vertical deck's slide
    // runs into the button band, still on screen.
    plan.horizontalStep = StepToFit(kPlayWidth, kCardWidth, longestHorizontal, kHorizontalSlideSteps);
    plan.verticalStep = StepToFit(kPlayDepth - horizontalBlock, kCardLength, longestVertical, 0.0f);
    if (plan.verticalDecks > 1) {
        const float spare = kPlayWidth - static_cast<float>(plan.verticalDecks) * kCardWidth;
        plan.verticalGap = std::min(kMaxDeckGap, spare / static_cast<float>(plan.verticalDecks - 1));
    }
    if (plan.horizontalStep < kMinCardStep || plan.verticalStep < kMinCardStep || plan.verticalGap < kMinDeckGap) {
        return false;
    }
    const float verticalDepth =
        plan.verticalDecks > 0 ? kCardLength + static_cast<float>(longestVertical - 1) * plan.verticalStep : -kRowGap;
    const float used = horizontalBlock + verticalDepth;
    plan.top = kPlayAreaMaxZ - (kPlayDepth - used) / 2.0f;
    plan.verticalTop = plan.top - horizontalBlock;
    return true;
}

DeckOffsetsData CommonOffsets() {
    DeckOffsetsData offsets;
    offsets.ySpreadOffset = kCardHeightStep;
    offsets.zStartSpreadOffset = RoundForFile(-kStartSlide);
    offsets.zLevelEndOffset = kLevelEndSetBack;
    return offsets;
}

// A horizontal deck in row `row`; even rows keep the main card on the left.
void PlaceHorizontal(const DeckShape& shape, int row, const Plan& plan, Engine::Vector3& position,
                     DeckOffsetsData& offsets) {
    const bool mainOnLeft = row % 2 == 0;
    const float direction = mainOnLeft ? 1.0f : -1.0f;
    // Centre the deck together with the half step its cards slide when it opens.
    const float reach = kCardWidth + (static_cast<float>(shape.cards - 1) + kHorizontalSlideSteps) * plan.horizontalStep;
    const float restX = -direction * (reach - kCardWidth) / 2.0f;
    const float restZ = plan.top - kCardLength / 2.0f - static_cast<float>(row) * (kCardLength + kRowGap);
    offsets = CommonOffsets();
    offsets.isHorizontal = true;
    offsets.zSpreadOffset = RoundForFile(direction * plan.horizontalStep);
    position = {RoundForFile(restX), kTableY, RoundForFile(restZ - offsets.zStartSpreadOffset)};
}

// The index-th vertical deck, counted from the left.
void PlaceVertical(int index, const Plan& plan, Engine::Vector3& position, DeckOffsetsData& offsets) {
    const float rowWidth = static_cast<float>(plan.verticalDecks) * kCardWidth +
                           static_cast<float>(plan.verticalDecks - 1) * plan.verticalGap;
    const float restX = -rowWidth / 2.0f + kCardWidth / 2.0f + static_cast<float>(index) * (kCardWidth + plan.verticalGap);
    const float restZ = plan.verticalTop - kCardLength / 2.0f;
    offsets = CommonOffsets();
    offsets.zSpreadOffset = RoundForFile(-plan.verticalStep);
    position = {RoundForFile(restX), kTableY, RoundForFile(restZ - offsets.zStartSpreadOffset)};
}

// The pins land where the builder puts them for the deck's build position,
// and the decks slide away from there afterwards; the offsets bring the pins
// onto the main cards' rest positions.
void SetPinOffsets(LevelData& level) {
    level.pinOffsetVer = {RoundForFile(kPinOnVerticalCardX - kPinVerticalSide), 0.0f,
                          RoundForFile(kPinOnVerticalCardZ - kPinVerticalAhead - kStartSlide)};
    level.pinOffsetHorNegative = {RoundForFile(kPinHorizontalSide - kPinOnHorizontalCardX), 0.0f,
                                  RoundForFile(kPinOnHorizontalCardZ - kStartSlide)};
    level.pinOffsetHorPositive = {RoundForFile(kPinOnHorizontalCardX - kPinHorizontalSide), 0.0f,
                                  RoundForFile(kPinOnHorizontalCardZ - kStartSlide)};
}

} // namespace

bool LayOutDecks(std::span<const DeckShape> shapes, LevelData& level) {
    Plan plan;
    if (!MakePlan(shapes, plan)) {
        return false;
    }
    DeckData& decks = level.deckData;
    decks.deckCount = static_cast<int>(shapes.size());
    decks.deckPositions.assign(shapes.size(), {});
    decks.cardCount.clear();
    level.deckOffsetData.assign(shapes.size(), {});
    int row = 0;
    int column = 0;
    for (std::size_t d = 0; d < shapes.size(); ++d) {
        decks.cardCount.push_back(shapes[d].cards);
        if (shapes[d].horizontal) {
            PlaceHorizontal(shapes[d], row++, plan, decks.deckPositions[d], level.deckOffsetData[d]);
        } else {
            PlaceVertical(column++, plan, decks.deckPositions[d], level.deckOffsetData[d]);
        }
    }
    SetPinOffsets(level);
    return true;
}

} // namespace LevelTools
