/*
 * Describes decks, cards and pins as templates, each a name plus a function that assembles the
 * object in the world it is handed. Regular and bonus cards share one path: the theme becomes a
 * shape name, and that name picks the template name, the object name and the mesh. Cards and pins
 * keep their drawing on a child, so the root can be placed without carrying the model's own size.
 */
#include "puzzle/PuzzlePrefabs.h"

#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/DeckAnimationController.h"
#include "puzzle/DeckCelebration.h"
#include "puzzle/TableGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider.h"
#include "engine/input/Selectable.h"
#include "engine/ui/MeshFilter.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/ParticleEffect.h"

#include <string>

namespace Main::Scripts::GamePlay::PuzzlePrefabs {

namespace {

// The mesh name of a bonus theme's card, empty for the regular card.
std::string ThemeShape(PromptType theme) {
    // None has to become an empty string here, because PromptTypeName would return "None" and
    // BuildCard would then look for a mesh of that name. Sock gives "Sock", and from it an object
    // called "SockCard".
    return theme == PromptType::None ? std::string() : std::string(PromptTypeName(theme));
}

Engine::GameObject& BuildCard(Engine::World& world, const std::string& shape) {
    using namespace TableGeometry;
    const Engine::Vector3 size{kCardWidth, kCardThickness, kCardLength};
    Engine::GameObject& root = world.CreateObject(shape.empty() ? "Card" : shape + "Card");
    Card& card = root.AddComponent<Card>();
    root.AddComponent<Engine::BoxCollider>(size);
    root.AddComponent<Engine::Selectable>();

    // The mesh is unit-sized, so the model child carries the card's size
    // and the root stays unscaled for the deck's offsets and the collider.
    Engine::GameObject& model = world.CreateObject("CardModel", &root.GetTransform());
    model.GetTransform().SetLocalScale(size);
    if (shape.empty()) {
        model.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::RoundedCard);
    } else {
        model.AddComponent<Engine::MeshFilter>(shape);
    }
    Engine::MeshRenderer& look = model.AddComponent<Engine::MeshRenderer>(Engine::Material("Card"));
    look.SetCastShadows(true);
    // The renderer sits on the model child while Card sits on the root, so the card is given its
    // renderer here.
    card.renderer = &look;
    return root;
}

} // namespace

Engine::Prefab DeckTemplate() {
    return {"Deck", [](Engine::World& world) -> Engine::GameObject& {
                Engine::GameObject& root = world.CreateObject("Deck");
                root.AddComponent<Deck>();
                root.AddComponent<DeckAnimationController>();
                // Gold and white sparks for the deck's completion.
                Engine::GameObject& sparks = world.CreateObject("CompletionSparks", &root.GetTransform());
                auto& burst = sparks.AddComponent<Engine::ParticleEffect>();
                burst.SetBurstCount(26);
                burst.SetDuration(0.9f);
                burst.SetSpread(1.6f);
                burst.SetParticleSize(0.09f);
                burst.SetColor({1.0f, 0.88f, 0.42f, 1.0f});
                // The celebration on the root is handed the effect on its child, so both must
                // exist before this assignment.
                root.AddComponent<DeckCelebration>().sparks = &burst;
                return root;
            }};
}

Engine::Prefab CardTemplate() { return BonusCardTemplate(PromptType::None); }

Engine::Prefab BonusCardTemplate(PromptType theme) {
    const std::string shape = ThemeShape(theme);
    // The builder captures the shape by value because it runs after this function has returned.
    // The name is formed by the same rule as in BuildCard, so the two must change together.
    return {shape.empty() ? "Card" : shape + "Card",
            [shape](Engine::World& world) -> Engine::GameObject& { return BuildCard(world, shape); }};
}

Engine::Prefab PinTemplate() {
    return {"Pin", [](Engine::World& world) -> Engine::GameObject& {
                Engine::GameObject& root = world.CreateObject("Pin");
                Engine::GameObject& model = world.CreateObject("PinModel", &root.GetTransform());
                model.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::Pin);
                model.AddComponent<Engine::MeshRenderer>(Engine::Material("Pin"));
                return root;
            }};
}

} // namespace Main::Scripts::GamePlay::PuzzlePrefabs
