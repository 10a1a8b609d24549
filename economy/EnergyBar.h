#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Ease.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
} // namespace Engine
namespace Kiln::UI {
class BouncyButton;
}

namespace Kiln::Utilities {
class ObjectPooler;
}

namespace Main::Scripts::UserInterface {

class OutOfEnergyPrompt;

// The energy meter of the currency display: the current energy over the
// tank size as a text and a fill bar, with icons that fly in when energy
// is gained, drop away when it is spent, and a tank-up flight when the tank
// grows. The values live in GameEconomy; a tap on a meter that is not full
// opens the out-of-energy prompt.
class EnergyBar final : public Engine::Component {
public:
    // Wired by the currency display's builder: the scene's pools the icons
    // come from, and the prompt a tap opens.
    Engine::Ref<Kiln::Utilities::ObjectPooler> pooler;
    Engine::Ref<OutOfEnergyPrompt> prompt;

    // Fill widths of an empty and a full meter.
    static constexpr float MinWidth = 91.0f;
    static constexpr float MaxWidth = 640.0f;

    // Shows CurrentEnergy + "/" + MaxEnergy.
    Engine::Ref<Engine::Text> energyText;
    // The fill; its width encodes the fill ratio. Pivoted at its left edge.
    Engine::Ref<Engine::RectTransform> barMaskRectTransform;
    // The marker riding on the right end of the fill.
    Engine::Ref<Engine::GameObject> target;
    // The energy icon that pulses when an energy icon arrives.
    Engine::Ref<Engine::GameObject> targetIcon;
    // The energy picture that wobbles when the fill is animated.
    Engine::Ref<Engine::GameObject> energyImage;
    // The "+" badge, shown while the meter is not full.
    Engine::Ref<Engine::GameObject> plusHolder;
    // The meter's tap target.
    Engine::Ref<Kiln::UI::BouncyButton> energyButton;
    // The bar background, squeezed during a tank upgrade.
    Engine::Ref<Engine::GameObject> backGround;
    // Flying icon templates, pooled as "EnergyIcon", "NegativeIcon" and "TankUpIcon".
    Engine::Prefab energyIcon;
    Engine::Prefab negativeOneIcon;
    Engine::Prefab tankUpIcon;
    float fillDuration = 0.4f;
    Engine::Ease fillEase = Engine::Ease::OutCubic;

    // Raised after every fill update.
    Engine::Event<> OnEnergyBarUpdated;

    // Adds one purchase's worth (EnergyBuyingAmount, at least 1) up to the
    // tank size, with an icon flying in from `pos` (a display point).
    void AddEnergy(const Engine::Vector3& pos);
    // The same with the given amount.
    void AddEnergy(const Engine::Vector3& pos, int amount);
    // Adds up to `amount` without icon (regeneration); the fill moves at
    // once unless `animatedFill`.
    void RegenEnergy(int amount, bool animatedFill = false);
    // Whether the meter is full; also shows the "+" badge exactly when not.
    [[nodiscard]] bool IsFull();
    [[nodiscard]] bool HaveEnergy() const;
    // Takes one energy, with a "-1" dropping from the fill's end.
    void SpendEnergy();
    // Raises the tank size by EnergyTankIncreaseAmount.
    void IncreaseEnergyTank();
    // The same with the tank-up flight from the screen point of a world position.
    void IncreaseEnergyTank(const Engine::Vector3& worldPos);

    // Sets the fill for the current values, animated or at once; raises OnEnergyBarUpdated.
    void UpdateFill(bool animated);
    // Writes the meter's text.
    void RefreshText();

protected:
    void Awake() override;
    void Start() override;

private:
    void Gain(int amount);
    void OpenPrompt();
    void FlyEnergyIcon(const Engine::Vector3& from);
    void DropNegativeIcon();
    void RefreshAfterTankUp();

    Engine::Subscription energyButtonClicked;
};

} // namespace Main::Scripts::UserInterface
