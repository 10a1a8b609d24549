#pragma once

#include "puzzle/LevelData.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/MeshRenderer.h"

#include <string_view>

namespace Main::Scripts::GamePlay {

class Deck;

// One card of a deck: its colour identity, where it rests in its deck and
// whether it is lifted.
class Card final : public Engine::Component {
public:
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
    // The card rests where it stands now.
    void ChangeRevertPos();
    // The card rests at the given local position.
    void SetRevertPos(const Engine::Vector3& pos) noexcept { revertPos = pos; }

    // Paints the card's own material copy. The texture is not applied: cards
    // are told apart by colour alone.
    void SetMaterial(const Engine::Color& color, std::string_view texture = {});

private:
    Engine::Ref<GamePlay::Deck> deck;
    Engine::Vector3 revertPos;
    bool isCardUp = false;
};

} // namespace Main::Scripts::GamePlay
