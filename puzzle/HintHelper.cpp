/*
 * Finds the next sorting move and makes its two cards pulse. ShowHint clears an earlier hint,
 * stores each card with its own colour and starts the pulses; the next card tap or disabling the
 * component leads to HideHint, which stops them and puts the colours back.
 */
#include "puzzle/HintHelper.h"

#include "engine/input/TouchSelection.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/MeshRenderer.h"
#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/DecksController.h"
#include "puzzle/InputManager.h"

namespace Main::Scripts::GamePlay {

namespace {
constexpr char PulseId[] = "Hint";
// How far towards white a hinted card lightens at the top of its pulse.
constexpr float Lightening = 0.55f;
} // namespace

std::optional<HintHelper::Hint> HintHelper::GiveHint(const DecksController& controller) {
    // The board is read in place: the buttons ask every frame whether a hint exists.
    const std::optional<CardSwitch> next = BoardRules::NextSortingSwitch(controller);
    if (!next) return std::nullopt;
    Card* wrongCard = controller.CardAt(next->first);
    Card* rightCard = controller.CardAt(next->second);
    if (wrongCard == nullptr || rightCard == nullptr) return std::nullopt;
    return Hint{wrongCard, rightCard};
}

std::optional<HintHelper::Hint> HintHelper::GiveHint() const {
    const DecksController* board = decks.Get();
    return board != nullptr ? GiveHint(*board) : std::nullopt;
}

bool HintHelper::ShowHint() {
    // An earlier hint has to go first: Pulse takes the card's present colour as its own, and
    // during a pulse that would be a lightened one.
    HideHint();
    const std::optional<Hint> hint = GiveHint();
    if (!hint) return false;
    showing = true;
    Pulse(*hint->wrongCard, 0);
    Pulse(*hint->rightCard, 1);
    // The hint stays until the player's next tap on a card, whatever it does.
    const Managers::InputManager* taps = input.Get();
    if (Engine::TouchSelection* selection = taps != nullptr ? taps->selectByFinger.Get() : nullptr) {
        cardTapped = selection->Selected.Subscribe([this](Engine::Selectable&) { HideHint(); });
    }
    return true;
}

void HintHelper::Pulse(Card& card, int slot) {
    shownCards[static_cast<std::size_t>(slot)] = &card;
    Engine::MeshRenderer* surface = card.renderer.Get();
    if (surface == nullptr) return;
    const Engine::Color own = surface->GetMaterial().GetColor();
    ownColors[static_cast<std::size_t>(slot)] = own;
    // Each colour channel goes 0.55 of the way to white while alpha stays: a red of 0.2 reaches
    // 0.2 + 0.55 * 0.8 = 0.64 after 0.35 s, and the way back takes as long.
    Engine::Tweens::Color([surface] { return surface->GetMaterial().GetColor(); },
                          [surface](const Engine::Color& color) { surface->GetMaterial().SetColor(color); },
                          Engine::Color::Lerp(own, Engine::Color::White().WithAlpha(own.a), Lightening), PulseSeconds * 0.5f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetId(PulseId)
        .SetTarget(*surface);
}

void HintHelper::HideHint() {
    cardTapped.Reset();
    // Without a shown hint the stored colours belong to no card, so nothing is written back.
    if (!showing) return;
    showing = false;
    // The pulses stop before the colours go back; one still running would write over them. The
    // shared id stops both at once.
    Engine::Tweens::Kill(PulseId);
    for (std::size_t i = 0; i < shownCards.size(); ++i) {
        const Card* card = shownCards[i].Get();
        Engine::MeshRenderer* surface = card != nullptr ? card->renderer.Get() : nullptr;
        if (surface != nullptr) surface->GetMaterial().SetColor(ownColors[i]);
        shownCards[i].Reset();
    }
}

void HintHelper::OnDisable() { HideHint(); }

} // namespace Main::Scripts::GamePlay
