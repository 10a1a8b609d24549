#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Engine {
class GameObject;
}

namespace Main::Scripts::Room {

// An item's own upgrade animation from the previous level's model to the
// new one, in place of the default shrink and grow. It calls
// onAnimationEnd once when it is over. The base does nothing.
class ItemAnimationBase : public Engine::Component {
public:
    virtual void UpgradedAnimation(Engine::GameObject& previousModel, Engine::GameObject& targetModel,
                                   std::function<void()> onAnimationEnd);
};

// The old model rises out of sight while the new one rises into place from
// below, together, linear.
class MoveUpAnimation final : public ItemAnimationBase {
public:
    static constexpr float Distance = 12.0f;
    static constexpr float Seconds = 0.75f;

    void UpgradedAnimation(Engine::GameObject& previousModel, Engine::GameObject& targetModel,
                           std::function<void()> onAnimationEnd) override;
};

// The old model slides away along its x axis, then the new one slides in
// from the same side, linear.
class FloorAnimation final : public ItemAnimationBase {
public:
    static constexpr float Distance = 3.0f;
    static constexpr float Seconds = 0.35f;

    void UpgradedAnimation(Engine::GameObject& previousModel, Engine::GameObject& targetModel,
                           std::function<void()> onAnimationEnd) override;
};

} // namespace Main::Scripts::Room
