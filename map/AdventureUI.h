#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/SceneScreen.h"

namespace Kiln::UI {

// The meta scene's screen. Its play button starts the next level.
class AdventureUI final : public SceneScreen {
public:
    Engine::Ref<Engine::Button> playButton;

    [[nodiscard]] Main::Scripts::GlobalSettings::SceneType ShownIn() const override {
        return Main::Scripts::GlobalSettings::SceneType::AdventureScene;
    }

    // Starts the next level: the button stops taking presses while the game scene loads.
    void OnClickPlayButton();

protected:
    void Awake() override;

private:
    Engine::Subscription playClicked;
};

} // namespace Kiln::UI
