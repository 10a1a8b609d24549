/*
 * Builds hand-made levels in a fresh puzzle world and checks which level the generator chose and
 * what it placed in the scene. Tests set saved progress, settings or random seed first, because
 * the choice and the layout both happen in the single frame that Build runs; afterwards they read
 * decks, cards and pins through the fixture. Levels made by Numbered carry their number in the
 * move limit and in the card family, so a test can tell which list entry was played. Preferences
 * are in memory for each test, while the level order is a shared setting that the fixture
 * restores.
 */
#include "PuzzleTestWorld.h"

#include "puzzle/MaterialManager.h"
#include "puzzle/TableGeometry.h"
#include "puzzle/TableModel.h"

#include "engine/core/Log.h"
#include "engine/input/Collider.h"
#include "engine/input/Selectable.h"
#include "engine/ui/MeshFilter.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using ProgressionMap::ItemPrefKeys;
using Settings = GlobalSettings::GlobalSettings;

// A one-deck level told apart by its move limit and the family of its cards.
LevelData Numbered(int number) {
    LevelData level = MakeLevel({Hues(number, {0, 2, 1})});
    level.maxStarCount = number;
    return level;
}

// Numbers start at 0, so a level's number equals its index in the list, and a played number can be
// read directly as the chosen slot.
std::vector<LevelData> NumberedLevels(int count) {
    std::vector<LevelData> levels;
    for (int i = 0; i < count; ++i) levels.push_back(Numbered(i));
    return levels;
}

// The shape a card's model draws: the primitive's name or the named mesh.
std::string ShapeOf(const Card& card) {
    const auto* filter = card.GetGameObject().GetComponentInChildren<Engine::MeshFilter>(true);
    // A card without a model gives a word instead of a null dereference, so the comparison fails
    // with readable text.
    if (filter == nullptr) return "none";
    return filter->Shape() == Engine::PrimitiveShape::RoundedCard ? "RoundedCard" : filter->MeshName();
}

class LevelGeneratorTest : public PuzzleTestWorld {
protected:
    // The order is copied by value before the test body runs, since the tests write into the live
    // array. The destructor puts it back even when an assertion has ended the test early.
    LevelGeneratorTest() : savedOrder(Settings::Current().LevelOrder) {}
    ~LevelGeneratorTest() override { Settings::Current().LevelOrder = savedOrder; }

    // Dereferences the chosen level without a check, so it may be used only where a level was
    // built; the tests for refused levels compare LevelData() with null instead.
    [[nodiscard]] static int PlayedNumber(const LevelGenerator& generator) { return generator.LevelData()->maxStarCount; }

private:
    std::array<int, Settings::LevelOrderLength> savedOrder;
};

TEST_F(LevelGeneratorTest, LevelOnePlaysTheAssetTheOrderPutsFirst) {
    // Entry 0 of the order serves level 1. With the value 2 there, the generator takes list index
    // 2, whose number is 2; ignoring the order would give number 0.
    Settings::Current().LevelOrder[0] = 2;
    Settings::Current().LevelOrder[2] = 0;
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(1);
    const LevelGenerator& generator = Build(NumberedLevels(3), {});
    EXPECT_EQ(PlayedNumber(generator), 2);
    EXPECT_EQ(CardAt(0, 0).colorDataList.colorData.front().mainColorID, 2) << "and builds that level's cards";
}

TEST_F(LevelGeneratorTest, ALevelPastTheListDrawsItsSlotFromTheWorldsRandomNumbers) {
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(12);
    // The world's generator is seeded before Build, and a second one with the same seed predicts
    // the slot. This relies on the slot being the first number drawn in that world after seeding,
    // with the same bounds: 5 and the list size 8.
    world.Random().InitState(99);
    Engine::Random same(99);
    const int expected = same.Range(5, 8);
    const LevelGenerator& generator = Build(NumberedLevels(8), {});
    EXPECT_EQ(PlayedNumber(generator), expected);
}

TEST_F(LevelGeneratorTest, APendingBonusLevelIsBuiltWithItsThemesCards) {
    std::vector<BonusLevelList> bonus(1);
    bonus[0].levels = {Numbered(100), Numbered(101), Numbered(102)};
    ItemPrefKeys::SetBonusLevelReady(true);
    // The prompt index picks the slot inside the bonus list: 2 gives the third level, number 102.
    // Regular levels here are numbered 0 to 2, so the two sources cannot be confused.
    ItemPrefKeys::SetBonusLevelPromptIndex(2);
    const LevelGenerator& generator = Build(NumberedLevels(3), std::move(bonus));
    EXPECT_EQ(PlayedNumber(generator), 102);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ShapeOf(CardAt(0, i)), "Tshirt");
}

TEST_F(LevelGeneratorTest, AnEmptyBonusSlotPlaysTheRegularLevelWithRegularCards) {
    std::vector<BonusLevelList> bonus(2);
    bonus[0].levels = {Numbered(100)};
    bonus[1].levels = {Numbered(200), std::nullopt};
    ItemPrefKeys::SetBonusLevelReady(true);
    ItemPrefKeys::SetBonusLevelPromptIndex(1);
    // Index 7 with two lists falls back to the last list, and prompt index 1 meets its empty slot.
    // Current level 2 then gives regular number 1, and the ready flag alone must not bring the
    // themed card model with it.
    Main::Scripts::PlayerPrefKeys::SetBonusLevelListIndex(7);
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(2);
    const LevelGenerator& generator = Build(NumberedLevels(3), std::move(bonus));
    EXPECT_EQ(PlayedNumber(generator), 1) << "list 7 is past the lists, so the last one, whose slot 1 is empty";
    EXPECT_EQ(ShapeOf(CardAt(0, 1)), "RoundedCard");
}

TEST_F(LevelGeneratorTest, BuildsEveryDeckWithItsOffsetsAndCardsStagedFaceDown) {
    // The x offsets set here differ from one another and from the z offsets that VerticalAt fills
    // in, so a value copied into the wrong field would show.
    DeckLayout wide = VerticalAt(-1.5f);
    wide.offsets.xSpreadOffset = 0.1f;
    wide.offsets.xStartSpreadOffset = 0.3f;
    wide.offsets.xLevelEndOffset = -0.4f;
    DeckLayout across = VerticalAt(1.5f);
    across.offsets.isHorizontal = true;
    across.offsets.zSpreadOffset = 0.7f;
    const LevelData level = MakeLevel({Hues(1, {0, 3, 1, 2}), Hues(2, {0, 1})}, {wide, across});
    Build(level);

    ASSERT_EQ(controller->DeckCount(), 2);
    const Deck& first = DeckAt(0);
    EXPECT_TRUE(Near(first.GetTransform().Position(), wide.position));
    EXPECT_FLOAT_EQ(first.xSpreadOffset, 0.1f);
    EXPECT_FLOAT_EQ(first.zSpreadOffset, -0.6f);
    EXPECT_FLOAT_EQ(first.ySpreadOffset, 0.08f);
    EXPECT_TRUE(DeckAt(1).isHorizontal);
    const DeckAnimationController& animation = AnimationOf(DeckAt(0));
    EXPECT_FLOAT_EQ(animation.xStartSpreadOffset, 0.3f);
    EXPECT_FLOAT_EQ(animation.zStartSpreadOffset, 0.5f);
    EXPECT_FLOAT_EQ(animation.xLevelEndOffset, -0.4f);
    EXPECT_FLOAT_EQ(animation.zLevelEndOffset, 1.0f);

    // These counts are asserted because the lookups below index into the decks.
    ASSERT_EQ(first.CardCount(), 4);
    ASSERT_EQ(DeckAt(1).CardCount(), 2);
    for (int i = 0; i < 4; ++i) {
        const Card& card = CardAt(0, i);
        // Each card's rest position is its index times the spread: card 2 rests at (0.2, 0.16,
        // -1.2). It starts elsewhere, at (0, -0.16, 0), so RevertPos and the current local
        // position are checked separately.
        const float step = static_cast<float>(i);
        EXPECT_EQ(card.isMainCard, i == 0);
        // The card lists are flat across decks. For the first deck the position is also the flat
        // index; card 1 of the second deck comes after four cards, at index 4 + 1 = 5.
        EXPECT_EQ(card.colorDataList, level.cardData.cardColorDataList[static_cast<std::size_t>(i)]);
        EXPECT_EQ(card.renderer->GetMaterial().GetColor(), level.cardData.cardColors[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(Near(card.RevertPos(), {0.1f * step, 0.08f * step, -0.6f * step}));
        EXPECT_TRUE(Near(card.GetTransform().LocalPosition(), {0.0f, -0.08f * step, 0.0f})) << "gathered at the foot";
        // Rotations are compared by the angle between them, because a quaternion and its negation
        // describe the same rotation and a component comparison could fail on equal ones.
        EXPECT_LT(Engine::Quaternion::Angle(card.GetTransform().LocalRotation(), Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f)),
                  0.01f);
    }
    EXPECT_TRUE(Near(CardAt(1, 1).RevertPos(), {0.7f, 0.08f, 0.0f})) << "a horizontal deck runs along x";
    EXPECT_EQ(CardAt(1, 1).colorDataList, level.cardData.cardColorDataList[5]) << "cards are read deck by deck";
}

TEST_F(LevelGeneratorTest, CardsAreTappableWithACardSizedBox) {
    Build(MakeLevel({Hues(1, {0, 1})}));
    const Card& card = CardAt(0, 1);
    EXPECT_NE(card.GetGameObject().GetComponent<Engine::Selectable>(), nullptr);
    // The box is asserted before its size is read, so a card without one fails the test instead of
    // crashing it.
    const auto* box = card.GetGameObject().GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Near(box->Size(), {TableGeometry::kCardWidth, TableGeometry::kCardThickness, TableGeometry::kCardLength}));
    EXPECT_TRUE(card.renderer->CastShadows());
}

TEST_F(LevelGeneratorTest, PinsStandBesideTheirDecksAndHorizontalOnesFlyInFromTheirSide) {
    DeckLayout vertical = VerticalAt(0.5f);
    DeckLayout left = VerticalAt(-1.5f);
    left.offsets.isHorizontal = true;
    // This deck stands at x = 0, the border between the sides: a horizontal deck there uses the
    // positive pin offset and its pin comes from the right.
    DeckLayout centre = VerticalAt(0.0f);
    centre.offsets.isHorizontal = true;
    centre.position.z = -2.0f;
    LevelData level = MakeLevel({Hues(1, {0, 1}), Hues(2, {0, 1}), Hues(3, {0, 1})}, {vertical, left, centre});
    level.pinOffsetVer = {0.1f, 0.0f, 0.2f};
    level.pinOffsetHorNegative = {-0.1f, 0.05f, 0.0f};
    level.pinOffsetHorPositive = {0.3f, 0.0f, -0.1f};
    Build(level);

    struct Expected {
        Engine::Vector3 end;
        float shift;
        float tilt;
    };
    const Engine::Vector3 v = vertical.position;
    const Engine::Vector3 l = left.position;
    const Engine::Vector3 c = centre.position;
    // With decks at (0.5, 0, 2), (-1.5, 0, 2) and (0, 0, -2), the pins end at (1.1, 0.65, 3.2),
    // (-2.35, 0.7, 2) and (1.05, 0.65, -2.1). The shift is where a pin waits relative to its end:
    // the left one starts at x = -7.35, the centre one at 6.05, and the vertical deck's pin is
    // already in place.
    const std::vector<Expected> table = {
        {Engine::Vector3{v.x + 0.5f, v.y + 0.65f, v.z + 1.0f} + level.pinOffsetVer, 0.0f, -30.0f},
        {Engine::Vector3{l.x - 0.75f, l.y + 0.65f, l.z} + level.pinOffsetHorNegative, -5.0f, 30.0f},
        {Engine::Vector3{c.x + 0.75f, c.y + 0.65f, c.z} + level.pinOffsetHorPositive, 5.0f, -30.0f},
    };
    for (std::size_t d = 0; d < table.size(); ++d) {
        const DeckAnimationController& animation = AnimationOf(DeckAt(static_cast<int>(d)));
        const Engine::GameObject& pin = *animation.pin;
        EXPECT_TRUE(Near(animation.pinEndPos, table[d].end)) << "deck " << d;
        EXPECT_TRUE(Near(pin.GetTransform().Position(), table[d].end + Engine::Vector3{table[d].shift, 0.0f, 0.0f}))
            << "deck " << d;
        EXPECT_LT(Engine::Quaternion::Angle(pin.GetTransform().Rotation(), Engine::Quaternion::Euler(10.0f, 0.0f, table[d].tilt)),
                  0.01f)
            << "deck " << d;
        // A pin is built hidden, both inactive and scaled to zero. The renderer lookup below
        // therefore passes true, to include inactive objects.
        EXPECT_FALSE(pin.ActiveSelf());
        EXPECT_TRUE(Near(pin.GetTransform().LocalScale(), Engine::Vector3::Zero()));
        EXPECT_FALSE(pin.GetComponentInChildren<Engine::MeshRenderer>(true)->CastShadows());
    }
}

TEST_F(LevelGeneratorTest, TheTableWearsTheLevelsMaterialOrTheFirstOne) {
    struct Case {
        std::string requested;
        std::string worn;
    };
    // TableWood is second in the list, so wearing it proves a match by name rather than the
    // fallback. Marble is not in the list and gets the first entry. Each case has its own world,
    // so no material manager or table carries over.
    for (const Case& example : {Case{"TableWood", "TableWood"}, Case{"Marble", "TableStone"}}) {
        Engine::World scene;
        auto& manager = scene.CreateObject("Materials").AddComponent<MaterialManager>();
        manager.materials = {Engine::Material("TableStone"), Engine::Material("TableWood")};
        Engine::GameObject& table = scene.CreateObject("Table");
        auto& surface = table.AddComponent<Engine::MeshRenderer>();
        auto& model = table.AddComponent<TableModel>();
        model.background = &surface;
        model.materials = &manager;
        model.SetMaterials(example.requested);
        EXPECT_EQ(surface.GetMaterial().Name(), example.worn) << example.requested;
    }
}

TEST_F(LevelGeneratorTest, TheBuildDressesTheTable) {
    // Prepare is used instead of Build because the table must be wired to the generator before the
    // first frame, which is when the level dresses it. The level asks for TableWood through
    // MakeLevel.
    LevelGenerator& generator = Prepare({Numbered(1)}, {});
    auto& manager = world.CreateObject("Materials").AddComponent<MaterialManager>();
    manager.materials = {Engine::Material("TableStone"), Engine::Material("TableWood")};
    Engine::GameObject& table = world.CreateObject("Table");
    auto& surface = table.AddComponent<Engine::MeshRenderer>();
    auto& model = table.AddComponent<TableModel>();
    model.background = &surface;
    model.materials = &manager;
    generator.table = &model;
    world.Step();
    ASSERT_NE(generator.LevelData(), nullptr);
    EXPECT_EQ(surface.GetMaterial().Name(), "TableWood");
}

TEST_F(LevelGeneratorTest, ALevelThatBreaksTheContentRulesIsNotBuilt) {
    LevelData broken = Numbered(3);
    // The level now claims two decks but has positions, offsets and card counts for one. The log
    // capture must exist before Build, since the error is written during that first frame.
    broken.deckData.deckCount = 2;
    Engine::LogCapture log;
    const LevelGenerator& generator = Build(broken);
    EXPECT_EQ(generator.LevelData(), nullptr);
    EXPECT_EQ(controller->DeckCount(), 0);
    EXPECT_TRUE(log.Contains("LevelGenerator", Engine::LogLevel::Error));
}

TEST_F(LevelGeneratorTest, NoLevelsMeansNothingToBuild) {
    Engine::LogCapture log;
    const LevelGenerator& generator = Build({}, {});
    EXPECT_EQ(generator.LevelData(), nullptr);
    EXPECT_TRUE(log.Contains("no level to build"));
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
