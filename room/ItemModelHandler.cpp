/*
 * Swaps an item's model when its level changes, at once or with an animation. GetModels has to
 * fill the lists first, because ModelOf looks the levels up in them. PlayUpgradeAnimation goes
 * from model L - 1 to model L through a custom animation or the default tweens, and UpgradeEnded
 * is handed on as the last step of either. Tweens carry the id of the transform they scale, so
 * that a later animation can find and complete an earlier one. Callbacks hold a Ref to this
 * handler and test it before use.
 */
#include "room/ItemModelHandler.h"

#include "room/Item.h"
#include "room/ItemAnimations.h"
#include "room/ItemEventHandler.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemWorldCanvasHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tweens/Tweens.h"
#include "map/ParticleManager.h"
#include "shell/HapticManager.h"

namespace Main::Scripts::Room {

namespace {

constexpr float EffectSeconds = 2.0f;
constexpr float SmallEffectScale = 0.4f;
// The pet's label floats high above it; its effect plays on the pet itself.
constexpr int PetItemId = 12;

// Clears the list first, so collecting again adds no duplicates, and a missing holder leaves it
// empty. A child's place under the holder becomes its index, which is read as the level.
void Collect(const Engine::GameObject* holder, std::vector<Engine::Ref<Engine::GameObject>>& into) {
    into.clear();
    if (holder == nullptr) return;
    for (Engine::Transform* child : holder->GetTransform().Children()) into.emplace_back(&child->GetGameObject());
}

} // namespace

void ItemModelHandler::GetModels() {
    Collect(modelHolder.Get(), modelLevels);
    Collect(secondaryModelHolder.Get(), secondaryModelLevels);
}

Engine::GameObject* ItemModelHandler::ModelOf(int level) const {
    // PlayUpgradeAnimation asks for level - 1, so at level 0 the index is -1 and the answer is
    // nullptr.
    if (level < 0 || static_cast<std::size_t>(level) >= modelLevels.size()) return nullptr;
    return modelLevels[static_cast<std::size_t>(level)].Get();
}

void ItemModelHandler::InstantlyOpenRelatedModel(int index) {
    Engine::GameObject* shown = ModelOf(index);
    for (const Engine::Ref<Engine::GameObject>& model : modelLevels) {
        // The model to show is skipped here, so one that is already active is not switched off and
        // on again.
        if (Engine::GameObject* level = model.Get(); level != nullptr && level != shown) level->SetActive(false);
    }
    if (shown != nullptr) shown->SetActive(true);
}

void ItemModelHandler::InstantlyOpenSecondaryModel(int index) {
    if (!secondaryModelHolder.Get()) return;
    for (const Engine::Ref<Engine::GameObject>& model : secondaryModelLevels) {
        if (Engine::GameObject* level = model.Get()) level->SetActive(false);
    }
    // An index outside the list, such as 3 with two models, leaves the whole secondary set hidden.
    if (index < 0 || static_cast<std::size_t>(index) >= secondaryModelLevels.size()) return;
    if (Engine::GameObject* shown = secondaryModelLevels[static_cast<std::size_t>(index)].Get()) shown->SetActive(true);
}

void ItemModelHandler::PlayUpgradeAnimation(int upgradeAnimationIndex) {
    const int level = upgradeAnimationIndex;
    Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::MediumImpact);
    Engine::GameObject* previous = ModelOf(level - 1);
    Engine::GameObject* target = ModelOf(level);
    // Ends a tween still running under the old model's id, such as the squash after a part
    // payment, before the closing tween scales the same transform.
    if (previous != nullptr) Engine::Tweens::Complete(Engine::TweenId(previous->GetTransform()));
    if (target != nullptr && level != ItemLevelHandler::MaxLevel) Engine::Tweens::Complete(Engine::TweenId(target->GetTransform()));
    if (previous == nullptr || target == nullptr) {
        // Nothing to animate between: show the level and end the upgrade.
        InstantlyOpenRelatedModel(level);
        UpgradeEnded();
        return;
    }
    if (!itemAnimationBase.empty()) {
        const auto index = static_cast<std::size_t>(level);
        // A list too short for this level, or an empty entry in it, falls through to the default
        // animation.
        ItemAnimationBase* custom = index < itemAnimationBase.size() ? itemAnimationBase[index].Get() : nullptr;
        if (custom != nullptr) {
            custom->UpgradedAnimation(*previous, *target, [handler = Engine::Ref<ItemModelHandler>(this)] {
                if (const ItemModelHandler* models = handler.Get()) models->UpgradeEnded();
            });
            return;
        }
    }
    DefaultUpgradeAnimation(level);
}

// Shrinks the old model to nothing and only then grows the new one, 0.3 + 0.35 = 0.65 seconds with
// the default durations. Both models must exist at the call: PlayUpgradeAnimation has tested them,
// so the old one is dereferenced without another test.
void ItemModelHandler::DefaultUpgradeAnimation(int level) {
    Engine::GameObject& previous = *ModelOf(level - 1);
    Engine::Transform& closing = previous.GetTransform();
    const Engine::Ref<ItemModelHandler> handler = this;
    Engine::Tweens::Scale(closing, 0.0f, closeAnimationDuration)
        .SetEase(closeAnimationEase)
        .SetId(Engine::TweenId(closing))
        .OnComplete([handler, level] {
            // Handler and models are looked up again here because time has passed since the tween
            // began and they may be gone.
            ItemModelHandler* models = handler.Get();
            if (models == nullptr) return;
            if (Engine::GameObject* old = models->ModelOf(level - 1)) old->SetActive(false);
            Engine::GameObject* next = models->ModelOf(level);
            // With no model left to open, the upgrade is still ended, so its listeners are not
            // left waiting.
            if (next == nullptr) {
                models->UpgradeEnded();
                return;
            }
            Engine::Transform& opening = next->GetTransform();
            // The scale is zeroed before the model is activated; otherwise it would appear at its
            // former size before growing.
            opening.SetLocalScale(Engine::Vector3::Zero());
            next->SetActive(true);
            models->SpawnUpgradeEffect(opening.Position());
            Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::Success);
            Engine::Tweens::Scale(opening, 1.0f, models->openAnimationDuration)
                .SetEase(models->openAnimationEase)
                .SetId(Engine::TweenId(opening))
                .OnComplete([handler] {
                    if (const ItemModelHandler* done = handler.Get()) done->UpgradeEnded();
                });
        });
}

// Furniture gets the full-size effect at the new model. Other items get it at 0.4 of that size on
// the label's icon, or on the item itself for the pet or when there is no icon.
void ItemModelHandler::SpawnUpgradeEffect(const Engine::Vector3& modelCentre) const {
    Managers::ParticleManager* effects = particles.Get();
    const Item* owner = item.Get();
    if (effects == nullptr || owner == nullptr || !owner->itemData) return;
    const Engine::Quaternion turn = Engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    if (owner->itemData->isFurniture) {
        effects->VFX(effects->itemUpgradedParticle, modelCentre, turn, nullptr, EffectSeconds, Engine::Vector3::One());
        return;
    }
    const ItemWorldCanvasHandler* label = owner->itemWorldCanvasHandler.Get();
    const Engine::Transform* text = label != nullptr ? label->GetIconTransform() : nullptr;
    const bool onItself = owner->itemData->id == PetItemId || text == nullptr;
    const Engine::Vector3 at = onItself ? owner->GetTransform().Position() : text->Position();
    effects->VFX(effects->itemUpgradedParticle, at, turn, nullptr, EffectSeconds, Engine::Vector3::One() * SmallEffectScale);
}

void ItemModelHandler::UpgradeEnded() const {
    const Item* owner = item.Get();
    if (owner == nullptr) return;
    if (ItemEventHandler* events = owner->itemEventHandler.Get()) events->OnItemUpgradedEnd.Invoke();
}

} // namespace Main::Scripts::Room
