#pragma once

#include "shell/PlayerSettings.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <vector>

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace Kiln::UI {

class BouncyButton;
class UIManager;

// The settings prompt every scene offers behind its gear button: one
// switch for each of the player's settings (sound, haptics, step marks,
// reduced motion). A switch shows the stored value whenever the panel
// opens and stores a flip at once, so that it holds at once and after a
// restart. While open it raises the interface root's promptOpen, like the
// other prompts, and opens only when no other prompt is.
class SettingsPanel final : public Engine::Component {
public:
    // One switch: its setting, the key the player presses, and its look.
    struct Switch {
        Settings::PlayerSetting setting = Settings::PlayerSetting::Sound;
        Engine::Ref<BouncyButton> button;
        Engine::Ref<Engine::Image> track;
        Engine::Ref<Engine::RectTransform> knob;
        Engine::Ref<Engine::Text> state;
    };

    // Seconds the knob takes to cross its track.
    static constexpr float KnobSeconds = 0.15f;

    Engine::Ref<Engine::GameObject> backdrop;
    Engine::Ref<Engine::GameObject> panelHolder;
    Engine::Ref<BouncyButton> closeButton;
    // The interface root whose promptOpen the panel raises (may be none).
    Engine::Ref<UIManager> root;
    std::vector<Switch> switches;

    // Shows the panel with every switch as stored; nothing while another prompt is open.
    void Open();
    void Close();
    [[nodiscard]] bool IsOpen() const noexcept { return open; }
    // Flips the setting, stores it and shows it.
    void Flip(Settings::PlayerSetting setting);

protected:
    void Awake() override;

private:
    void Show(const Switch& shown, bool animated) const;

    std::vector<Engine::Subscription> clicks;
    bool open = false;
};

// Builds the settings panel, hidden, covering `parent` (an element that
// covers the canvas). Its switches are named "SoundSwitch",
// "HapticsSwitch", "StepMarksSwitch" and "ReducedMotionSwitch", its close
// key "SettingsClose"; the panel itself, "SettingsPanelHolder", is what a
// layout scales.
SettingsPanel& BuildSettingsPanel(Engine::World& world, Engine::Transform& parent, UIManager* root);

// The gear key "SettingsButton" that opens the panel, placed like Place.
BouncyButton& BuildSettingsButton(Engine::World& world, Engine::Transform& parent, SettingsPanel& panel);

} // namespace Kiln::UI
