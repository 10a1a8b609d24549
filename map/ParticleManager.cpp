#include "map/ParticleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "shell/BetterWaitForSeconds.h"

#include <utility>

namespace Main::Scripts::Managers {

void ParticleManager::VFX(const Engine::Prefab& effectTemplate, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                          Engine::Transform* parent, float afterSecondDestroy, const Engine::Vector3& scale, float delay) {
    Engine::Log::Info("entered");
    if (!effectTemplate.Valid()) return;
    const Engine::Ref<Engine::GameObject> under = parent != nullptr ? &parent->GetGameObject() : nullptr;
    StartRoutine(Spawn(effectTemplate, position, rotation, under, afterSecondDestroy, scale, delay));
}

Engine::Routine ParticleManager::Spawn(Engine::Prefab effectTemplate, Engine::Vector3 position, Engine::Quaternion rotation,
                                       Engine::Ref<Engine::GameObject> parent, float afterSecondDestroy, Engine::Vector3 scale,
                                       float delay) {
    const bool parented = static_cast<bool>(parent.Get());
    // At least one frame, so that an effect asked for while its scene is being built starts with the scene.
    if (delay > 0.0f) {
        co_await Kiln::Utilities::BetterWaitForSeconds::Wait(delay);
    } else {
        co_await Engine::NextFrame{};
    }
    Engine::Transform* under = nullptr;
    if (Engine::GameObject* holder = parent.Get()) under = &holder->GetTransform();
    // An effect for an object that went meanwhile is not played elsewhere.
    if (parented && under == nullptr) co_return;
    Engine::GameObject& effect = GetWorld().Instantiate(effectTemplate, position, rotation, under);
    effect.GetTransform().SetLocalScale(scale);
    if (afterSecondDestroy > 0.0f) GetWorld().Destroy(effect, afterSecondDestroy);
}

} // namespace Main::Scripts::Managers
