#pragma once

#include "ads/RWCallback.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

class RewardedChoice;

namespace Engine {
class Image;
class Text;
class Transform;
} // namespace Engine
namespace Kiln::UI {
class BouncyButton;
}
namespace Kiln::UI::Currency {
class CurrencyUI;
}

namespace Main::Scripts::UserInterface {

class DailyRewardedTimer;

// The daily reward's button: once the count-down beside it has run out a
// tap plays a rewarded video ("DAILY"), and a completed video pays the
// reward ("DailyReward" coins, 600 unless the save says otherwise) with the
// money count-up and starts the count-down again. The payment and the new
// count-down are saved so that a game killed at any moment never pays twice.
// A failed or missing video leaves the reward to be collected again.
class DailyRewardButton final : public Engine::Component {
public:
    // The reward type of its videos.
    static constexpr const char* dailyBtnRWKey = "DAILY";

    Engine::Ref<Kiln::UI::BouncyButton> btn;
    // The button's face: the video colour once collectable, grey while counting.
    Engine::Ref<Engine::Image> face;
    // The count-down on the same object.
    Engine::Ref<DailyRewardedTimer> _timer;
    // Shows the reward's amount.
    Engine::Ref<Engine::Text> rewardTMP;
    // The video offer with its availability spinner, held shut while counting.
    Engine::Ref<RewardedChoice> rewardedChoice;
    // The scene's currency display, which pays with its count-up.
    Engine::Ref<Kiln::UI::Currency::CurrencyUI> currency;

    // Raised when the reward has been paid, with the amount.
    Engine::Event<int> OnCollected;

    // Asks for the video, when the reward is collectable and a video can be shown.
    void OnClick();
    // The result of the button's own video request.
    void GiveRewarded(RWCallback result);
    // Opens the offer when the count-down has run out, shuts it while it runs.
    void SetCollectable(bool collectable);

    // The coins of one collection: the saved amount, or the tunable's when
    // the save holds a negative one.
    [[nodiscard]] static int RewardAmount();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Pay();
    void PayNow();

    bool open = false;
    bool paying = false;
    Engine::Subscription clicked;
    Engine::Subscription result;
};

// Builds the daily reward ("DailyReward", its button "DailyRewardButton")
// at `offset` from `anchor` of `parent`: the coin, the amount, the
// count-down label and the video spinner, paying through `currency`.
DailyRewardButton& BuildDailyRewardButton(Engine::World& world, Engine::Transform& parent, Engine::Vector2 anchor,
                                          Engine::Vector2 offset, Kiln::UI::Currency::CurrencyUI* currency);

} // namespace Main::Scripts::UserInterface
