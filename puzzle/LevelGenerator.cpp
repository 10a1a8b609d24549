/*
 * Picks the level to play and builds its decks, pins and cards in the world. Start runs the whole
 * path once: ChooseLevel returns a level with the card template to use, the level is checked and
 * copied, and BuildDecks creates the objects and hands each filled deck to the board. The built
 * decks stay listed in _decks, through which a later change of the step-mark setting reaches the
 * cards. The level content has to be set before Start, which otherwise finds nothing to build.
 */
#include "puzzle/LevelGenerator.h"

#include "puzzle/DeckAnimationController.h"
#include "puzzle/DecksController.h"
#include "puzzle/LevelChoice.h"
#include "puzzle/LevelInvariants.h"
#include "puzzle/PuzzlePrefabs.h"
#include "puzzle/TableGeometry.h"
#include "puzzle/TableModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/MeshRenderer.h"
#include "shell/GlobalSettings.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/PlayerSettings.h"

namespace Main::Scripts::GamePlay {

namespace {

using ProgressionMap::ItemPrefKeys;
using Settings = GlobalSettings::GlobalSettings;

// The pin leans outwards, away from the deck.
constexpr float kPinTilt = 30.0f;
// The lean is the same for every pin; only the tilt changes sign with the side of the table.
constexpr float kPinLean = 10.0f;

} // namespace

LevelGenerator::LevelGenerator()
    : deckTemplate(PuzzlePrefabs::DeckTemplate()),
      cardTemplate(PuzzlePrefabs::CardTemplate()),
      pinTemplate(PuzzlePrefabs::PinTemplate()) {
    // Templates are stored by the number of their PromptType, the same index ChooseLevel looks
    // them up with.
    for (int theme = 0; theme < kPromptTypeCount; ++theme) {
        bonusCardTemplates[static_cast<std::size_t>(theme)] = PuzzlePrefabs::BonusCardTemplate(static_cast<PromptType>(theme));
    }
}

void LevelGenerator::SetLevelContent(const LevelContent& content) {
    levelDataList = content.levels;
    bonusLevelDataList = content.bonusLists;
}

const GamePlay::LevelData* LevelGenerator::LevelData() const {
    // Null until Start has accepted a level, and still null afterwards if it refused one.
    return _currentLevel.has_value() ? &*_currentLevel : nullptr;
}

void LevelGenerator::OnEnable() {
    // Covers cards that already exist; LoadCards reads the same setting for each card it creates.
    settingChanged = Kiln::Settings::PlayerSettings::Of(GetWorld()).Changed.Subscribe([this](Kiln::Settings::PlayerSetting setting, bool on) {
        if (setting == Kiln::Settings::PlayerSetting::StepMarks) ShowStepMarks(on);
    });
}

void LevelGenerator::OnDisable() { settingChanged.Reset(); }

void LevelGenerator::ShowStepMarks(bool shown) const {
    for (const Engine::Ref<Deck>& built : _decks) {
        const Deck* deck = built.Get();
        if (deck == nullptr) continue;
        for (int i = 0; i < deck->CardCount(); ++i) {
            if (Card* card = deck->CardByIndex(i)) card->ShowStepMark(shown);
        }
    }
}

void LevelGenerator::Start() {
    const Choice choice = ChooseLevel();
    if (choice.level == nullptr) {
        Engine::Log::Error("LevelGenerator: no level to build");
        return;
    }
    // The building code indexes the per-deck and per-card lists without bounds checks, so a level
    // with any reported problem is refused before a single object is created.
    if (const auto problems = FindInvariantProblems(*choice.level); !problems.empty()) {
        Engine::Log::Error("LevelGenerator: level cannot be built: " + problems.front().field + ": " +
                           problems.front().message);
        return;
    }
    // The level is copied, so what LevelData() returns does not depend on the lists it was chosen
    // from.
    _currentLevel = *choice.level;
    BuildDecks(*_currentLevel, *choice.card);
    if (TableModel* dressed = table.Get()) dressed->SetMaterials(_currentLevel->tableData.tableMaterialID);
}

LevelGenerator::Choice LevelGenerator::ChooseLevel() {
    // The regular slot is worked out even when a bonus level is due, because the regular level is
    // the fallback if the bonus one cannot be used.
    const int slot = LevelChoice::RegularSlot(Main::Scripts::PlayerPrefKeys::CurrentLevel(),
                                              static_cast<int>(levelDataList.size()), GetWorld().Random());
    Choice choice{LevelChoice::OrderedLevel(levelDataList, Settings::Current().LevelOrder, slot), &cardTemplate};
    if (!ItemPrefKeys::BonusLevelReady()) return choice;

    const int prompt = ItemPrefKeys::BonusLevelPromptIndex();
    const GamePlay::LevelData* bonus =
        LevelChoice::BonusLevel(bonusLevelDataList, Main::Scripts::PlayerPrefKeys::BonusLevelListIndex(), prompt);
    // Prompt indices start at 0 but their themes at 1, so prompt 0 uses theme 1. The test below
    // keeps the theme inside the template array and falls back to the regular level when the
    // prompt has none.
    const int theme = prompt + 1;
    if (bonus == nullptr || theme <= 0 || theme >= kPromptTypeCount) return choice;
    const Engine::Prefab& themed = bonusCardTemplates[static_cast<std::size_t>(theme)];
    // A bonus level whose theme has no valid template is still played, with the regular cards.
    return {bonus, themed.Valid() ? &themed : &cardTemplate};
}

void LevelGenerator::BuildDecks(const GamePlay::LevelData& level, const Engine::Prefab& card) {
    Engine::World& world = GetWorld();
    const DeckData& decks = level.deckData;
    // The decks are created and placed in a first pass, then filled in a second. Deck d must end
    // up at _decks[d], so the list has to be empty on entry.
    for (int d = 0; d < decks.deckCount; ++d) {
        Engine::GameObject& object = world.Instantiate(deckTemplate, Engine::Vector3::Zero(), Engine::Quaternion::Identity());
        object.GetTransform().SetPosition(decks.deckPositions[static_cast<std::size_t>(d)]);
        _decks.emplace_back(object.GetComponent<Deck>());
    }

    // The cards of all decks lie in one flat list, and firstCard marks where the current deck
    // begins. With card counts 5, 4 and 6, the decks take entries 0 to 4, 5 to 8 and 9 to 14.
    int firstCard = 0;
    for (int d = 0; d < decks.deckCount; ++d) {
        const int cardCount = decks.cardCount[static_cast<std::size_t>(d)];
        Deck* deck = _decks[static_cast<std::size_t>(d)].Get();
        if (deck == nullptr) {
            Engine::Log::Error("LevelGenerator: the deck template carries no Deck");
            return;
        }
        // The order counts: LoadPinAnimation reads isHorizontal, which LoadDeckOffsets sets, and
        // the cards are created at the origin, so ResetCardTransforms comes after they have been
        // added. The board receives the deck only once it is filled.
        LoadDeckOffsets(*deck, level.deckOffsetData[static_cast<std::size_t>(d)]);
        LoadPinAnimation(*deck, level);
        LoadCards(*deck, level, card, firstCard, cardCount);
        deck->ResetCardTransforms();
        if (DecksController* decksController = board.Get()) decksController->AddDeck(*deck);
        firstCard += cardCount;
    }
}

void LevelGenerator::LoadDeckOffsets(Deck& deck, const DeckOffsetsData& offsets) const {
    deck.isHorizontal = offsets.isHorizontal;
    deck.xSpreadOffset = offsets.xSpreadOffset;
    deck.zSpreadOffset = offsets.zSpreadOffset;
    deck.ySpreadOffset = offsets.ySpreadOffset;
    DeckAnimationController* controller = deck.DeckAnimationController();
    // The deck's own spacing is already set by now; only the start and end travel needs the
    // animation controller.
    if (controller == nullptr) return;
    controller->xStartSpreadOffset = offsets.xStartSpreadOffset;
    controller->zStartSpreadOffset = offsets.zStartSpreadOffset;
    controller->xLevelEndOffset = offsets.xLevelEndOffset;
    controller->zLevelEndOffset = offsets.zLevelEndOffset;
}

void LevelGenerator::LoadPinAnimation(Deck& deck, const GamePlay::LevelData& level) const {
    // The deck was moved to its level position in BuildDecks, so both the pin's end point and its
    // side follow from the real position.
    const Engine::Vector3 deckPosition = deck.GetTransform().Position();
    const Engine::Vector3 end = TableGeometry::PinEndPosition(deckPosition, deck.isHorizontal, level);
    // A horizontal deck's pin flies in from outside its side of the table.
    const bool leftSide = deck.isHorizontal && deckPosition.x < 0.0f;
    // A horizontal deck at x = -2 gets its pin from the left, tilted by +30; one at x = 1, or
    // exactly at 0, from the right, tilted by -30. A vertical deck's pin has no sideways offset
    // and is tilted by -30.
    const float side = !deck.isHorizontal ? 0.0f : (leftSide ? -TableGeometry::kPinFlyInDistance : TableGeometry::kPinFlyInDistance);
    const float tilt = leftSide ? kPinTilt : -kPinTilt;

    Engine::GameObject& pin = GetWorld().Instantiate(pinTemplate, {end.x + side, end.y, end.z},
                                                     Engine::Quaternion::Euler(kPinLean, 0.0f, tilt));
    if (auto* look = pin.GetComponentInChildren<Engine::MeshRenderer>(true)) look->SetCastShadows(false);
    // The pin waits inactive and at zero scale; the controller receives it together with the
    // position where it has to end.
    pin.SetActive(false);
    pin.GetTransform().SetLocalScale(Engine::Vector3::Zero());
    if (DeckAnimationController* controller = deck.DeckAnimationController()) {
        controller->pin = &pin;
        controller->pinEndPos = end;
    }
}

void LevelGenerator::LoadCards(Deck& deck, const GamePlay::LevelData& level, const Engine::Prefab& card, int firstCard,
                               int cardCount) const {
    for (int i = 0; i < cardCount; ++i) {
        // Index into the level-wide card lists, while i is the position within this deck. The
        // identity and colour lists run in parallel, so one index serves both.
        const auto g = static_cast<std::size_t>(firstCard + i);
        Engine::GameObject& object = GetWorld().Instantiate(card, Engine::Vector3::Zero(), Engine::Quaternion::Identity());
        Card* placed = object.GetComponent<Card>();
        if (placed == nullptr) {
            Engine::Log::Error("LevelGenerator: the card template carries no Card");
            return;
        }
        // Position 0 holds the main card, which InputManager::CanSelect refuses to let the player
        // move.
        placed->isMainCard = i == 0;
        placed->colorDataList = level.cardData.cardColorDataList[g];
        placed->SetMaterial(level.cardData.cardColors[g]);
        placed->ShowStepMark(Kiln::Settings::PlayerSettings::IsOn(Kiln::Settings::PlayerSetting::StepMarks));
        // Cards are added from position 0 upward, in the order in which the level lists them.
        deck.AddCard(*placed);
    }
}

} // namespace Main::Scripts::GamePlay
