#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/SceneScreen.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Kiln::UI {

class BouncyButton;

// The meta scene's screen. Its play button starts the next level; it pops
// in and pulses while it waits, and others (the residents' buttons, the
// bonus prompt, the room tutorial) close and open it. Requests that come
// while it is opening or closing are dropped.
class AdventureUI final : public SceneScreen {
public:
    // The idle pulse's tag.
    static constexpr const char* IdlePlayButtonLoop = "IdlePlayButtonLoop";
    // How far the idle pulse swells the button.
    static constexpr float IdleScale = 1.1f;

    Engine::Ref<BouncyButton> playButton;
    // Takes the map view back to the room; the room view hides it.
    Engine::Ref<Engine::Button> switchRoomButton;
    // Switched by the room tutorial.
    Engine::Ref<Engine::GameObject> ftueBlackBg;
    Engine::Ref<Engine::GameObject> upgradeUI;
    float openAnimDuration = 0.25f;
    float closeAnimDuration = 0.15f;

    [[nodiscard]] Main::Scripts::GlobalSettings::SceneType ShownIn() const override {
        return Main::Scripts::GlobalSettings::SceneType::AdventureScene;
    }

    // No play-button animation runs: an open or close would be taken.
    [[nodiscard]] bool CanTweenable() const noexcept { return canTweenable; }

    // Starts the next level: the button stops taking presses while the game scene loads.
    void OnClickPlayButton();
    // Pops the play button in after `delay` seconds, then it takes presses and
    // pulses. Not during the room tutorial.
    void OpenPlayButton(float delay);
    // Stops the pulse and shrinks the play button away.
    void ClosePlayButton();
    // The room view: the room-switch button is hidden.
    void SwitchToRoom();

protected:
    void Awake() override;

private:
    void IdlePlayButton();

    Engine::Subscription playClicked;
    bool canTweenable = true;
};

} // namespace Kiln::UI
