#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "shell/Singleton.h"

#include <array>
#include <optional>

namespace Main::Scripts::GamePlay {

class Card;
class DecksController;

// Chooses the hint power-up's move and shows it: the two cards pulse
// lighter on the table until the player taps a card.
class HintHelper final : public Kiln::Utilities::Singleton<HintHelper> {
public:
    // The hinted move: swap these two cards.
    struct Hint {
        Card* wrongCard = nullptr;
        Card* rightCard = nullptr;
    };

    // Seconds from a card's own colour to its lightest and back again.
    static constexpr float PulseSeconds = 0.7f;

    // The hinted pair among the open decks: the deck with the lowest first
    // wrong position (starting from the first deck's card count, replacing
    // only on a strictly lower one, so ties keep the earlier deck), the card
    // at that position, and the first card of that deck's colour family and
    // that hue step in the open decks, in order. Nothing when a card is
    // missing, when either is a main card or when both are the same card,
    // since no swap could follow the hint.
    [[nodiscard]] static std::optional<Hint> GiveHint(const DecksController& decks);
    // The same for the scene's decks controller.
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
