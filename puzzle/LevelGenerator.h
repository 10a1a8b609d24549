#pragma once

#include "puzzle/Deck.h"
#include "puzzle/LevelContent.h"
#include "puzzle/LevelData.h"
#include "puzzle/PromptType.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <array>
#include <optional>
#include <vector>

namespace Main::Scripts::GamePlay {

class DecksController;
class TableModel;

// Builds the level when the game scene starts: chooses the level to play
// (the next regular level, a replay slot past the list, or the pending
// bonus level), lays out its decks, cards and pins face down, and dresses
// the table. It hands every deck it builds to the board, in order.
class LevelGenerator final : public Engine::Component {
public:
    // Wired by the scene: the board that takes the built decks, and the
    // table dressed for the level.
    Engine::Ref<DecksController> board;
    Engine::Ref<TableModel> table;
    // The regular levels in asset order.
    std::vector<GamePlay::LevelData> levelDataList;
    // The bonus level lists; list i is played in the i-th bonus cycle.
    std::vector<BonusLevelList> bonusLevelDataList;
    // Card templates by the value of the bonus prompt's PromptType; None is the regular card.
    std::array<Engine::Prefab, kPromptTypeCount> bonusCardTemplates;
    // Cloned for every deck; it carries a Deck and its DeckAnimationController.
    Engine::Prefab deckTemplate;
    // Cloned for every card of a regular level; it carries a Card.
    Engine::Prefab cardTemplate;
    // Cloned for every deck's pin; it has a renderer in its hierarchy.
    Engine::Prefab pinTemplate;

    // The templates are the game's own (PuzzlePrefabs).
    LevelGenerator();

    // The levels the scene builder hands over from the content loader.
    void SetLevelContent(const LevelContent& content);

    // The level being played, or nullptr before the build (or when there
    // was nothing buildable).
    [[nodiscard]] const GamePlay::LevelData* LevelData() const;
    // The decks built, in creation order.
    [[nodiscard]] const std::vector<Engine::Ref<Deck>>& Decks() const noexcept { return _decks; }

    // Every built card shows its hue step, or none. The builder also follows
    // the player's "StepMarks" setting whenever it changes.
    void ShowStepMarks(bool shown) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // The level to play and the card template to dress it in.
    struct Choice {
        const GamePlay::LevelData* level = nullptr;
        const Engine::Prefab* card = nullptr;
    };
    [[nodiscard]] Choice ChooseLevel();
    void BuildDecks(const GamePlay::LevelData& level, const Engine::Prefab& card);
    void LoadDeckOffsets(Deck& deck, const DeckOffsetsData& offsets) const;
    void LoadPinAnimation(Deck& deck, const GamePlay::LevelData& level) const;
    void LoadCards(Deck& deck, const GamePlay::LevelData& level, const Engine::Prefab& card, int firstCard,
                   int cardCount) const;

    std::vector<Engine::Ref<Deck>> _decks;
    Engine::Subscription settingChanged;
    std::optional<GamePlay::LevelData> _currentLevel;
};

} // namespace Main::Scripts::GamePlay
