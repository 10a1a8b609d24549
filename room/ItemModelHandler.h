#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Ease.h"

#include <vector>

namespace Engine {
class GameObject;
}
namespace Main::Scripts::Managers {
class ParticleManager;
}

namespace Main::Scripts::Room {

class Item;
class ItemAnimationBase;

// An item's models, one per level: child L of the model holder shows
// level L. Exactly one of them is shown at rest.
class ItemModelHandler final : public Engine::Component {
public:
    Engine::Ref<Item> item;
    // Children 0..6: the models of the levels.
    Engine::Ref<Engine::GameObject> modelHolder;
    // Optional: a second set of per-level models that switches at start-up only.
    Engine::Ref<Engine::GameObject> secondaryModelHolder;
    std::vector<Engine::Ref<Engine::GameObject>> modelLevels;
    std::vector<Engine::Ref<Engine::GameObject>> secondaryModelLevels;
    // Entry L animates the upgrade to level L; empty: the default animation.
    std::vector<Engine::Ref<ItemAnimationBase>> itemAnimationBase;
    float closeAnimationDuration = 0.3f;
    Engine::Ease closeAnimationEase = Engine::Ease::InBack;
    float openAnimationDuration = 0.35f;
    Engine::Ease openAnimationEase = Engine::Ease::OutBack;
    // The upgrade effect's template (itemUpgradedParticle).
    Engine::Ref<Managers::ParticleManager> particles;

    // Collects the holders' children in order.
    void GetModels();
    // Shows the model of that level alone.
    void InstantlyOpenRelatedModel(int index);
    void InstantlyOpenSecondaryModel(int index);
    // Shows the upgrade to the item's current level L (already raised):
    // from model L - 1 to model L, then tells the item's OnItemUpgradedEnd.
    void PlayUpgradeAnimation(int upgradeAnimationIndex);
    // The model of a level; nullptr outside the collected models.
    [[nodiscard]] Engine::GameObject* ModelOf(int level) const;

private:
    void DefaultUpgradeAnimation(int level);
    // Furniture's plays where its new model stands (the pivot it grows from).
    void SpawnUpgradeEffect(const Engine::Vector3& modelCentre) const;
    void UpgradeEnded() const;
};

} // namespace Main::Scripts::Room
