#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Main::Scripts::UserInterface {

// The sounds of the moments that ask for no vibration: a level won, a star
// landing on the star counter, money paid or earned. It listens to the
// events those moments already raise, so the code that raises them makes
// no call for sound. It lives with the managers that outlive every scene.
class RewardSounds final : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription levelComplete;
    Engine::Subscription starUpdated;
    Engine::Subscription moneyUpdated;
};

} // namespace Main::Scripts::UserInterface
