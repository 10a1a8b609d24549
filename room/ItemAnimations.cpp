/*
 * Moves an item's old model out and its new one in with relative linear tweens, then gives the
 * haptic and runs the caller's step through Finish. MoveUpAnimation runs both moves at once along
 * y, while FloorAnimation starts the second move along x when the first completes. Both set the
 * new model back by Distance beforehand, so that the relative move ends at its original place.
 */
#include "room/ItemAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "shell/HapticManager.h"

#include <utility>

namespace Main::Scripts::Room {

namespace {

// The end of a custom upgrade: the success haptic, then the caller's step.
void Finish(const std::function<void()>& onAnimationEnd) {
    Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::Success);
    if (onAnimationEnd) onAnimationEnd();
}

} // namespace

// The callback is dropped here, so a caller that waits for the end needs one of the overrides.
void ItemAnimationBase::UpgradedAnimation(Engine::GameObject& /*previousModel*/, Engine::GameObject& /*targetModel*/,
                                          std::function<void()> /*onAnimationEnd*/) {}

void MoveUpAnimation::UpgradedAnimation(Engine::GameObject& previousModel, Engine::GameObject& targetModel,
                                        std::function<void()> onAnimationEnd) {
    const Engine::Ref<Engine::GameObject> leaving = &previousModel;
    Engine::Tweens::LocalMoveY(previousModel.GetTransform(), Distance, Seconds)
        .SetRelative()
        .SetEase(Engine::Ease::Linear)
        .OnComplete([leaving] {
            if (Engine::GameObject* gone = leaving.Get()) gone->SetActive(false);
        });
    Engine::Transform& arriving = targetModel.GetTransform();
    const Engine::Vector3 rest = arriving.LocalPosition();
    // A model resting at y 1 is set to -11 and rises by 12, back to 1.
    arriving.SetLocalPosition({rest.x, rest.y - Distance, rest.z});
    // Activated after the shift, so it is not seen at its resting place before the move.
    targetModel.SetActive(true);
    // Both tweens last equally long, but the end step hangs on this one alone, so it runs once.
    Engine::Tweens::LocalMoveY(arriving, Distance, Seconds)
        .SetRelative()
        .SetEase(Engine::Ease::Linear)
        .OnComplete([end = std::move(onAnimationEnd)] { Finish(end); });
}

// The two slides follow one another, so the whole change takes twice Seconds, 0.7 in all.
void FloorAnimation::UpgradedAnimation(Engine::GameObject& previousModel, Engine::GameObject& targetModel,
                                       std::function<void()> onAnimationEnd) {
    const Engine::Ref<Engine::GameObject> leaving = &previousModel;
    const Engine::Ref<Engine::GameObject> arriving = &targetModel;
    Engine::Tweens::LocalMoveX(previousModel.GetTransform(), -Distance, Seconds)
        .SetRelative()
        .SetEase(Engine::Ease::Linear)
        .OnComplete([leaving, arriving, end = std::move(onAnimationEnd)] {
            if (Engine::GameObject* gone = leaving.Get()) gone->SetActive(false);
            Engine::GameObject* next = arriving.Get();
            // With the new model gone there is nothing to slide in, but the caller still gets its
            // end step.
            if (next == nullptr) {
                Finish(end);
                return;
            }
            Engine::Transform& shape = next->GetTransform();
            const Engine::Vector3 rest = shape.LocalPosition();
            // A model resting at x 2 is set to -1 and slides by 3, back to 2.
            shape.SetLocalPosition({rest.x - Distance, rest.y, rest.z});
            next->SetActive(true);
            Engine::Tweens::LocalMoveX(shape, Distance, Seconds)
                .SetRelative()
                .SetEase(Engine::Ease::Linear)
                .OnComplete([end] { Finish(end); });
        });
}

} // namespace Main::Scripts::Room
