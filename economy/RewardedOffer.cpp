/*
 * Links one offer to the shared ad manager: requests go out with its type, and the answers come
 * back separately through the listener.
 */
#include "economy/RewardedOffer.h"

#include "ads/RWManager.h"

namespace Kiln::Economy {

void RewardedOffer::Listen(std::function<void()> anyResult, std::function<void(RWCallback)> ownResult) {
    RWManager* manager = RWManager::Instance();
    if (manager == nullptr) return;
    // Listening again replaces the earlier subscription, so a result is not handled twice.
    subscription = manager->OnRewardedAdResultCallback.Subscribe(
        [this, any = std::move(anyResult), own = std::move(ownResult)](RWCallback result, const std::string& rewardType, bool) {
            if (any) any();
            if (rewardType != type) return;
            if (own) own(result);
        });
}

bool RewardedOffer::Request() const {
    RWManager* manager = RWManager::Instance();
    if (manager == nullptr) return false;
    manager->ShowRewarded(type);
    return true;
}

} // namespace Kiln::Economy
