#include "puzzle/Card.h"

#include "puzzle/Deck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Main::Scripts::GamePlay {

void Card::OnAddedToDeck(GamePlay::Deck& owner) {
    deck = &owner;
    GetTransform().SetParent(&owner.GetTransform(), true);
    ChangeRevertPos();
}

void Card::ChangeRevertPos() { revertPos = GetTransform().LocalPosition(); }

void Card::SetMaterial(const Engine::Color& color, std::string_view /*texture*/) {
    if (Engine::MeshRenderer* surface = renderer.Get()) surface->GetMaterial().SetColor(color);
}

} // namespace Main::Scripts::GamePlay
