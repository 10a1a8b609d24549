/*
 * Pays stars to the player, through the counter's flight when there is a counter and straight into
 * the economy otherwise; CreditEarnedStar also lowers the stored count of stars still owed.
 */
#include "rewards/StarCredit.h"

#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/math/Quaternion.h"
#include "engine/tweens/Tweens.h"
#include "puzzle/GameStates.h"

#include <algorithm>

namespace Main::Scripts::UserInterface::StarCredit {

namespace {
constexpr const char* EarnedStarKey = Managers::GameStates::kEarnedStarCountKey;
constexpr float FlightSeconds = 0.75f;
const Engine::Vector3 FlownScale{0.5f, 0.5f, 0.5f};
} // namespace

void FlyToStars(Kiln::UI::Currency::CurrencyUI* currency, Engine::GameObject& star) {
    // Tweens still running on the picture jump to their end first, so that they do not pull
    // against the flight.
    Engine::Tweens::Complete(Engine::TweenId(star));
    if (currency != nullptr) {
        currency->FlyObjectToStars(star.GetTransform(), Engine::Quaternion::Identity(), FlownScale, FlightSeconds);
        return;
    }
    Kiln::Economy::GameEconomy::AdjustPlayerStar(1);
    star.SetActive(false);
}

void CreditEarnedStar(Kiln::UI::Currency::CurrencyUI* currency, Engine::GameObject* star) {
    // The star credited and the pending count it leaves land together, or a
    // kill between them would credit it twice.
    Engine::PreferenceTransaction credit;
    if (star != nullptr) {
        FlyToStars(currency, *star);
    } else {
        Kiln::Economy::GameEconomy::AdjustPlayerStar(1);
    }
    Engine::PreferenceStore& store = Engine::Preferences();
    // The floor at zero matters when more stars are paid than were pending: a stored 1 becomes 0,
    // and a further call leaves it at 0 instead of -1.
    store.SetInt(EarnedStarKey, std::max(store.GetInt(EarnedStarKey, 0) - 1, 0));
    credit.Commit();
}

void ClearPending() { Engine::Preferences().SetInt(EarnedStarKey, 0); }

} // namespace Main::Scripts::UserInterface::StarCredit
