#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <array>
#include <optional>

namespace Main::Scripts::GamePlay {

class Card;
class DecksController;
} // namespace Main::Scripts::GamePlay
namespace Main::Scripts::Managers {
class InputManager;
}

namespace Main::Scripts::GamePlay {

// Chooses the hint power-up's move and shows it: the two cards pulse
// lighter on the table until the player taps a card. It only reads the
// board; the move is the player's.
class HintHelper final : public Engine::Component {
public:
    // The board the hint is read from, and the input whose next tap on a
    // card puts the hint away; the scene wires both.
    Engine::Ref<DecksController> decks;
    Engine::Ref<Managers::InputManager> input;

    // The hinted move: swap these two cards.
    struct Hint {
        Card* wrongCard = nullptr;
        Card* rightCard = nullptr;
    };

    // Seconds from a card's own colour to its lightest and back again.
    static constexpr float PulseSeconds = 0.7f;

    // The hinted pair: the next sorting switch of the board
    // (BoardRules::NextSortingSwitch). Nothing when every deck is complete
    // or the card that belongs at the first wrong place is missing.
    [[nodiscard]] static std::optional<Hint> GiveHint(const DecksController& decks);
    // The same for the wired board.
    [[nodiscard]] std::optional<Hint> GiveHint() const;

    // Shows the current hint; false when there is none.
    bool ShowHint();
    // Puts the hinted cards back to their own colours.
    void HideHint();
    [[nodiscard]] bool IsShowing() const noexcept { return showing; }
    // The hint shown now (empty refs once hidden).
    [[nodiscard]] const std::array<Engine::Ref<Card>, 2>& ShownCards() const noexcept { return shownCards; }

protected:
    void OnDisable() override;

private:
    void Pulse(Card& card, int slot);

    std::array<Engine::Ref<Card>, 2> shownCards;
    std::array<Engine::Color, 2> ownColors{};
    Engine::Subscription cardTapped;
    bool showing = false;
};

} // namespace Main::Scripts::GamePlay
