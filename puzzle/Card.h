#pragma once

#include "puzzle/LevelData.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/MeshRenderer.h"

#include <string_view>

namespace Main::Scripts::GamePlay {

class Deck;

// One card of a deck: its colour identity, where it rests in its deck,
// whether it is lifted, and the small motions of selection. Every motion
// first completes whatever the card was still playing, so it starts from a
// settled card, and runs linearly.
class Card final : public Engine::Component {
public:
    // Seconds of the selection motions (lift, slide, return).
    static constexpr float kMotionDuration = 0.2f;
    // How far a lifted card rises above its rest height.
    static constexpr float kLiftHeight = 0.5f;

    // The card is its deck's bottom card: it never moves, a tap only shakes it.
    bool isMainCard = false;
    // The card refuses selection (the tutorial sets and clears it).
    bool isNotSelectable = false;
    // The card's colour identity.
    CardColorDataList colorDataList;
    // The card's visible surface.
    Engine::Ref<Engine::MeshRenderer> renderer;

    // The deck that holds the card, or nullptr before it joins one.
    [[nodiscard]] GamePlay::Deck* Deck() const { return deck.Get(); }
    // Where the card rests, in its deck's local space.
    [[nodiscard]] Engine::Vector3 RevertPos() const noexcept { return revertPos; }
    // The card is lifted (selected).
    [[nodiscard]] bool IsCardUp() const noexcept { return isCardUp; }
    void SetIsCardUp(bool value) noexcept { isCardUp = value; }

    // Joins the deck: becomes a child of the deck's object where it stands
    // and rests there.
    void OnAddedToDeck(GamePlay::Deck& owner);
    // Belongs to the deck from now on, wherever it shows (the board's change
    // of a switch); the card's object follows the deck once it lands there.
    void SetDeck(GamePlay::Deck& owner);
    // Shows the card as a child of its deck's object, where it stands.
    void FollowDeck();
    // The card rests where it stands now.
    void ChangeRevertPos();
    // The card rests at the given local position.
    void SetRevertPos(const Engine::Vector3& pos) noexcept { revertPos = pos; }

    // Lifts the card; with expandDeck its deck also opens to show it.
    void Select(bool expandDeck);
    // Lowers the card back to its rest; with sendRevertData the cards that
    // slid aside for it come back once it is there. Returns the lowering.
    Engine::Tween Deselect(bool sendRevertData);
    // Back to the rest position.
    Engine::Tween Revert();
    // Up to the lifted height above the rest position.
    Engine::Tween MoveUp();
    // One step aside, making room to show a card below.
    Engine::Tween SlideDown();
    // The main card's answer to a tap: a short wobble that ends where it began.
    void PlayMainCardAnimation();
    // Staging for the start animation: face down at the deck's foot, its
    // height mirrored below the deck.
    void SetTransformForAnimation();
    // Out to the rest position's place on the table, still below the deck.
    Engine::Tween MoveToRevertPos();

    // Paints the card's own material copy. The texture is not applied: cards
    // are told apart by colour alone.
    void SetMaterial(const Engine::Color& color, std::string_view texture = {});
    // Shows the card's hue step as a mark on its face ("_StepMark" of its
    // material), or takes the mark away.
    void ShowStepMark(bool shown);

private:
    // Settles the card: running motions jump to their ends, with their effects.
    void CompleteMotions();
    // The second half of the main card's wobble: a turn there and back, a shift there and back.
    void Wobble(const Engine::Vector3& euler);
    void Shift(float x);

    Engine::Ref<GamePlay::Deck> deck;
    Engine::Vector3 revertPos;
    bool isCardUp = false;
};

} // namespace Main::Scripts::GamePlay
