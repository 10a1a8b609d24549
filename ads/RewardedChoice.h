#pragma once

#include "ads/RWCallback.h"
#include "ads/Spinner.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class Button;
class World;
} // namespace Engine
namespace Kiln::UI {
class BouncyButton;
}

// One rewarded offer on one button, the way every rewarded button of the
// game works: it asks the ad manager for a video of its reward type, and
// hands on the result of its own request only, once (another offer's
// video, or one of the same type that another button asked for, is not
// its business). Its spinner spins and keeps the button locked until a
// video can be shown, and starts again after every rewarded result. Once
// a video is asked for, the choice is made (the already-clicked lock):
// the button stays locked until the video fails or the owner opens the
// choice again with Release.
//
// It sits on the button's object and listens while the button is shown.
// The owner presses through Request from its own click handler and acts
// on OnResult; AddRewardedChoice builds the spinner and the choice.
class RewardedChoice final : public Engine::Component {
public:
    // Sent with the request and matched in the result.
    std::string rewardType;
    // The availability spinner on the button.
    Engine::Ref<RewardedVideoSpinner> spinner;

    // The result of this choice's own request, once per request. A failed
    // video has opened the choice again before this is raised.
    Engine::Event<RWCallback> OnResult;

    // Asks for the video, unless the choice is made already, is held or no
    // video can be shown yet; then nothing is asked and it returns false. Without
    // an ad manager the choice is made but nothing is asked (false). In
    // test mode the result arrives before this returns.
    bool Request();
    // Opens the choice again: the button takes presses once a video can be shown.
    void Release();
    // Keeps the button locked and refuses requests while held, whatever the
    // availability: for an offer that is not open yet (a count-down running).
    void Hold(bool held);
    [[nodiscard]] bool IsHeld() const noexcept { return held; }

    // A video was asked for (or the choice made without an ad manager) and
    // the choice is not open again.
    [[nodiscard]] bool AlreadyClicked() const noexcept { return alreadyClicked; }
    // A request waits for its result.
    [[nodiscard]] bool IsPending() const noexcept { return pending; }
    // A video can be asked for now (the spinner found one, or there is no spinner).
    [[nodiscard]] bool VideoReady() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Heard(RWCallback result, const std::string& type);
    // Locks the button while the choice is made or held.
    void ApplyLock();

    Engine::Subscription listening;
    bool alreadyClicked = false;
    bool pending = false;
    bool held = false;
};

// Puts a rewarded choice of `rewardType` on the button, with its spinner
// ("Spinner", a small turning star in the button's top right corner) that
// keeps the button locked until a video can be shown.
RewardedChoice& AddRewardedChoice(Engine::World& world, Kiln::UI::BouncyButton& button, std::string rewardType);
RewardedChoice& AddRewardedChoice(Engine::World& world, Engine::Button& button, std::string rewardType);
// The same with a spinner that only shows availability and locks nothing,
// on an element of a button that offers the video among other ways to pay.
RewardedChoice& AddRewardedChoice(Engine::World& world, Engine::GameObject& holder, Engine::Transform& spinnerParent,
                                  std::string rewardType);
