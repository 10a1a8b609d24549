#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Text.h"

#include <string>

class RewardedChoice;
namespace Kiln::UI {
class BouncyButton;
class UIManager;
} // namespace Kiln::UI
namespace Kiln::UI::Currency {
class CurrencyUI;
}

// The room's offer of extra stars for a video, opened now and then by a
// tap on an item the player cannot afford: at the very first such tap
// ever (when the remote switch allows), then when enough room visits have
// had such a tap (OutOfStarPromptFrequency) or enough taps were made in one
// visit (OutOfStarPromptClickFrequency). Never during the room tutorial.
class OutOfStarUI final : public Engine::Component {
public:
    // Wired by the scene.
    Engine::Ref<Kiln::UI::UIManager> ui;
    Engine::Ref<Kiln::UI::Currency::CurrencyUI> currency;
    // The star picture that wobbles while the prompt is up.
    Engine::Ref<Engine::GameObject> playerStar;
    Engine::Ref<Engine::GameObject> blackBg;
    Engine::Ref<Engine::GameObject> bgHolder;
    Engine::Ref<Kiln::UI::BouncyButton> claimButton;
    Engine::Ref<Kiln::UI::BouncyButton> noThanksButton;
    // The rewarded offer on the claim button: request, availability spinner, lock.
    Engine::Ref<RewardedChoice> rewardedChoice;

    bool isClicked = false;
    const std::string starClaimKey = "extra_stars";
    const std::string starTween = "StarTween";
    bool isAlreadyOutOfStarsCountIncreased = false;
    int outOfStarPromptClickCount = 0;

    // Room visits with an out-of-stars tap since the last prompt ("OutOfStarCount").
    [[nodiscard]] static int OutOfStarCount();
    static void SetOutOfStarCount(int value);
    // The first prompt ever has been shown ("OutOfStarCountFirstAppear").
    [[nodiscard]] static bool OutOfStarCountFirstAppear();
    static void SetOutOfStarCountFirstAppear(bool value);

    // An unaffordable item was tapped: counts it and opens the prompt when its turn has come.
    void CheckOutOfStarPrompt();
    void OpenPrompt();
    // Closes the prompt; from the no-thanks button it is reported as a refusal.
    void ClosePrompt(bool rejected = true);
    void OnClickClaimButton();
    [[nodiscard]] bool IsOpen() const;

protected:
    void Awake() override;

private:
    void GiveRewarded(RWCallback result);
    void ShowNoThanks();

    Engine::Subscription claimClicked;
    Engine::Subscription noThanksClicked;
    Engine::Subscription rewardedResult;
    Engine::RoutineHandle noThanksReveal;
    // The panel is still growing in; the claim waits for it.
    bool opening = false;
};

// The prompt's reward labels: "+{0}" and "GET {0} EXTRA STARS!".
class OutOfStarLevelSetter final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> starText;
    Engine::Ref<Engine::Text> getStarText;

protected:
    void OnEnable() override;
};
