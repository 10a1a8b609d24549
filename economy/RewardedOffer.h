#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Kiln::Economy {

// One rewarded offer's line to the ad manager: it requests videos with the
// offer's reward type and, while listening, hands on only the results that
// carry that type, so one offer never acts on another's video.
class RewardedOffer {
public:
    explicit RewardedOffer(std::string rewardType) : type(std::move(rewardType)) {}
    // Its listener refers to it, so it stays where it was made.
    RewardedOffer(const RewardedOffer&) = delete;
    RewardedOffer& operator=(const RewardedOffer&) = delete;

    [[nodiscard]] const std::string& RewardType() const noexcept { return type; }

    // Listens to the ad manager's results, when there is an ad manager:
    // every result first reaches `anyResult` (the offer's spinner restarts
    // whatever the type), then results of this offer's type reach `ownResult`.
    void Listen(std::function<void()> anyResult, std::function<void(RWCallback)> ownResult);
    // Stops listening.
    void Stop() { subscription.Reset(); }
    [[nodiscard]] bool IsListening() const { return subscription.Active(); }

    // Asks the ad manager for a video of this offer's type; false when there
    // is no ad manager, and nothing was asked.
    bool Request() const;

private:
    std::string type;
    Engine::Subscription subscription;
};

} // namespace Kiln::Economy
