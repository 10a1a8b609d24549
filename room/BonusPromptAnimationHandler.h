#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Main::Scripts::UserInterface {

class CardSwapIllustration;

// Plays a bonus prompt's card-swap picture while the prompt is shown, and
// puts both cards back where they started when it is hidden, so that every
// showing begins from the same picture.
class BonusPromptAnimationHandler final : public Engine::Component {
public:
    // The two themed cards, their reordering parents and the rays.
    Engine::Ref<CardSwapIllustration> animation;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Vector3 _card1Pos;
    Engine::Vector3 _card2Pos;
    Engine::Vector3 _card1Rot;
    Engine::Vector3 _card2Rot;
    Engine::Vector3 _card1Scale;
    Engine::Vector3 _card2Scale;
    bool remembered = false;
};

} // namespace Main::Scripts::UserInterface
