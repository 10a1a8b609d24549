#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

#include <span>
#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine
class RewardedChoice;

namespace Kiln::UI {
class BouncyButton;
}
namespace Kiln::UI::Currency {
class CurrencyUI;
}
namespace Kiln::UI::InGame {
class InGameUI;
}
namespace Main::Scripts::GamePlay {
class DecksController;
class HintHelper;
} // namespace Main::Scripts::GamePlay
namespace Main::Scripts::Managers {
class InputManager;
}

namespace Main::Scripts::UserInterface {

// What the undo and hint buttons share. A power-up starts locked behind a
// padlock; it unlocks once (the saved lock flag is cleared then) and its
// first use after the unlock is free. After that it is bought with money
// at a price that climbs with each purchase in the level, or, when the
// player cannot pay, with a rewarded video.
//
// The button is pressable exactly when its power-up can act now (see
// CanUseNow): so after a grant it stays off until the grant has played out
// and there is something for the next use to do, and a press on it while
// it is off only shakes it.
class PowerUpButton : public Engine::Component {
public:
    // Wired by the scene: the board and the input whose rest the power-up
    // waits for, the game screen (the level has started), the currency
    // display it pays through and the hint it puts away or shows.
    Engine::Ref<GamePlay::DecksController> decks;
    Engine::Ref<Managers::InputManager> input;
    Engine::Ref<Kiln::UI::InGame::InGameUI> screen;
    Engine::Ref<Kiln::UI::Currency::CurrencyUI> currency;
    Engine::Ref<GamePlay::HintHelper> hint;

    // The button the player presses.
    Engine::Ref<Kiln::UI::BouncyButton> btn;
    // The current price.
    Engine::Ref<Engine::Text> priceTMP;
    // Shown when the power-up is bought with money, and when it is offered for a video.
    Engine::Ref<Engine::GameObject> coinPanel;
    Engine::Ref<Engine::GameObject> rwPanel;
    // The locked look.
    Engine::Ref<Engine::GameObject> lockOverlay;
    Engine::Ref<Engine::GameObject> padlock;
    // The rewarded offer ("UNDO" or "HELP"): its request, its lock and the
    // availability spinner on the video panel (RewardedChoice). The button
    // offers the video only once one can be shown.
    Engine::Ref<RewardedChoice> rewardedChoice;
    // Purchases with money in this scene; they index the prices.
    int clickCount = 0;
    // Uses through a rewarded video in this scene.
    int rwClickCount = 0;
    // The next press offers a video instead of a purchase.
    bool isRWButton = false;
    bool isLocked = false;
    // The next use is free.
    bool isFree = false;

    // The price of the next purchase: the purchases made index the price
    // list, and past its end the last price holds.
    [[nodiscard]] int Price();
    // Locks the button, or plays the unlock animation, after which the next
    // use is free. Unlocking clears the saved lock flag for good.
    void SetLock(bool value);
    // Shows or hides the button; on level 1 during the tutorial it stays hidden.
    void SetButton(bool value);
    // Shows the coin panel, the video panel or neither for this much money.
    void AdjustPanels(int money);
    // A rewarded video was asked for and its result has not come.
    [[nodiscard]] bool IsVideoPending() const noexcept { return videoPending; }
    // The reward type of the power-up's videos.
    [[nodiscard]] const std::string& RewardKey() const noexcept { return rewardKey; }
    // Whether the unlock rule holds now (see ShouldUnlock).
    [[nodiscard]] bool IsUnlockDue() const { return ShouldUnlock(); }
    // Whether the level is being played with the board at rest: started,
    // not won, card input on, no swap running, no card lifted, and no deck
    // still showing a switch, closing or opening.
    [[nodiscard]] bool CardsAtRest() const;

protected:
    PowerUpButton(std::string analyticsName, std::string rewardKey, std::span<const int> priceList);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Makes the button pressable or not.
    void SetPressable(bool value);

    // The power-up is granted: raise its notification.
    virtual void Grant() = 0;
    // The moment allows the power-up to act.
    [[nodiscard]] virtual bool CanUseNow() const = 0;
    // A locked power-up's moment to unlock has come.
    [[nodiscard]] virtual bool ShouldUnlock() const = 0;
    // The saved lock flag.
    [[nodiscard]] virtual bool SavedLocked() const = 0;
    virtual void SaveUnlocked() const = 0;
    // The power-up was paid for, with money or a video (the undo adds an energy).
    virtual void Paid() {}

private:
    void OnPressed();
    void VideoResult(RWCallback result);
    void ShowPrice();
    Engine::Routine Unlock();

    std::string name;
    std::span<const int> prices;
    // A press may pay now: by money, free, or for a video that can be shown.
    [[nodiscard]] bool CanPayNow() const;

    std::string rewardKey;
    Engine::Subscription pressed;
    Engine::Subscription rewardedResult;
    Engine::Subscription moneyChanged;
    Engine::RoutineHandle unlocking;
    bool videoPending = false;
};

} // namespace Main::Scripts::UserInterface
