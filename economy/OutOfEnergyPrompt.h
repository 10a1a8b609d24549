#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Ease.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine
class RewardedChoice;

namespace Kiln::UI {
class BouncyButton;
class UIManager;
} // namespace Kiln::UI
namespace Kiln::UI::Currency {
class CurrencyUI;
}

namespace Main::Scripts::UserInterface {

class EnergyBar;

// Sells energy: one purchase's worth for EnergyBuyingCost money, or for a
// rewarded video ("Energy_Rewarded"). Opened by a tap on a meter that is
// not full, unless another prompt is open.
//
// The prompt leaves the card input alone: its backdrop keeps taps off the
// cards while it is open, and switching input on as it closes would let
// cards move before the tap to start, after the win or with no moves left.
class OutOfEnergyPrompt final : public Engine::Component {
public:
    // Wired by the currency display's builder: the meter it fills, the
    // display it pays through, and the interface root whose promptOpen it
    // sets (none in a scene without one).
    Engine::Ref<EnergyBar> energyBar;
    Engine::Ref<Kiln::UI::Currency::CurrencyUI> currency;
    Engine::Ref<Kiln::UI::UIManager> root;

    Engine::Ref<Engine::GameObject> panelHolder;
    // The dimmed backdrop, which also takes every touch while the prompt is open.
    Engine::Ref<Engine::GameObject> mainBackground;
    // "+" and the energy one purchase adds now.
    Engine::Ref<Engine::Text> energyAmount;
    Engine::Ref<Engine::Text> energyPrice;
    Engine::Ref<Kiln::UI::BouncyButton> closeButton;
    Engine::Ref<Kiln::UI::BouncyButton> rewardedButton;
    Engine::Ref<Kiln::UI::BouncyButton> currencyButton;
    // The rewarded offer on the video button ("FREE"): its request, its
    // availability spinner and its lock (RewardedChoice).
    Engine::Ref<RewardedChoice> rewardedChoice;
    Engine::Ease openTween = Engine::Ease::OutBack;
    float openDuration = 0.35f;
    Engine::Ease closeTween = Engine::Ease::InBack;
    float closeDuration = 0.25f;
    const std::string energyRewardedKey = "Energy_Rewarded";
    // The video button may ask for a video (cleared while one is pending).
    bool rewardedButtonCanPressed = true;

    // Shows the prompt with the current offer, unless another prompt is open.
    void OpenPanelHolder();
    // Shrinks the prompt away and frees the screen for other prompts.
    void ClosePanelHolder();
    [[nodiscard]] bool IsOpen() const noexcept { return open; }

protected:
    void Awake() override;

private:
    void BuyWithMoney();
    void WatchVideo();
    void VideoResult(RWCallback result);
    void RefreshCurrencyButton() const;
    [[nodiscard]] EnergyBar* Bar() const { return energyBar.Get(); }
    [[nodiscard]] Engine::Vector3 CurrencyButtonPosition() const;

    Engine::Subscription rewardedResult;
    Engine::Subscription closeClicked;
    Engine::Subscription rewardedClicked;
    Engine::Subscription currencyClicked;
    bool open = false;
    bool closing = false;
};

} // namespace Main::Scripts::UserInterface
