#pragma once

#include "tutorials/FtueTypes.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace Engine {
class Transform;
}

namespace Main::Scripts::FTUE {

// The tutorials' fingers and texts, shared by every scene's tutorial: at
// most one finger and one text show at a time. A shown finger pulses, and
// one given a target follows it every frame, onto the part of the target
// that a tap reaches (a card half covered by the next one, a room item, a
// button), so that tapping the finger taps the target.
//
// It lies over the whole interface and takes no touch itself. The scene's
// interface root finds it among its children (UIManager::FtueHandlerUI).
class FtueHandlerUI final : public Engine::Component {
public:
    // Pulse of a shown finger: to `peak` and back over `seconds` each way.
    static constexpr float kPulseSeconds = 0.5f;
    // A target lower than this share of the screen's height is pointed at
    // by a hand reaching down from above.
    static constexpr float kHandFromAboveBelow = 0.25f;

    // The finger images, indexed by FtueFingerType (at least six).
    std::vector<Engine::Ref<Engine::GameObject>> fingers;
    // The text objects, indexed by FtueTextType (at least four).
    std::vector<Engine::Ref<Engine::GameObject>> texts;
    // The dimming background shown with the gainToUpgrade text; the scene
    // that has one (the adventure screen) hands it over.
    Engine::Ref<Engine::GameObject> ftueBlackBg;

    // Hides every finger, then shows (pulsing) or hides the one of `type`.
    void SetFinger(FtueFingerType fingerType, bool value);
    // Hides every text, then shows or hides the one of `type`.
    void SetText(FtueTextType textType, bool value);
    // The finger of `type` follows the target from now on, wherever it is
    // seen; nullptr leaves the finger where it stands.
    void PointFinger(FtueFingerType fingerType, const Engine::GameObject* target);

    // The finger or text object of a type; nullptr when the list is short.
    [[nodiscard]] Engine::GameObject* Finger(FtueFingerType fingerType) const;
    [[nodiscard]] Engine::GameObject* Text(FtueTextType textType) const;

    // How far the finger of `type` pulses, and its easing.
    [[nodiscard]] static float PulsePeak(FtueFingerType fingerType) noexcept;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void StopPulse(Engine::GameObject& finger);
    void StartPulse(Engine::GameObject& finger, FtueFingerType fingerType);
    // Moves the finger onto the screen point of its target, when it is seen.
    void Follow(Engine::GameObject& finger, const Engine::GameObject& target);

    std::vector<Engine::Ref<const Engine::GameObject>> targets;
};

// Builds the tutorial layer ("FtueHandlerUI") over everything under
// `parent` (the interface canvas): the six fingers ("Finger_lvl1First",
// "Finger_lvl1Second", "Finger_roomCouch", "Finger_playBtn",
// "Finger_helpPowerUp", "Finger_undoPowerUp") and the four texts
// ("Text_lvl1First", ...), all hidden.
FtueHandlerUI& BuildFtueHandlerUI(Engine::World& world, Engine::Transform& parent);

} // namespace Main::Scripts::FTUE
