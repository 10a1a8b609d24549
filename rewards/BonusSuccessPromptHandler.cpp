/*
 * Pays out a finished bonus level and closes its panel. OpenPanel starts the pop-up of the star
 * pictures, and only when that has run through is the choice revealed. Whichever answer the choice
 * raises starts AnimateStarCollect, which differs between the two only in the amount and the set
 * of pictures. That routine credits stars one by one, hands any remainder to CreditStarsAtOnce,
 * clears the pending count and raises OnFinished.
 */
#include "rewards/BonusSuccessPromptHandler.h"

#include "ads/AnalyticsManager.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "engine/tweens/Tweens.h"
#include "puzzle/InGameUI.h"
#include "rewards/PanelChoice.h"
#include "rewards/StarCredit.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/RemoteConfigsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Utilities::BetterWaitForSeconds;

// Remote values are outside input: a product past the balance's range is the range's end.
int Bounded(std::int64_t stars) {
    return static_cast<int>(std::clamp<std::int64_t>(stars, 0, std::numeric_limits<int>::max()));
}
} // namespace

int BonusSuccessPromptHandler::PlainStars() { return Bounded(RemoteConfigsManager::Values().BonusLevelEarnedStar); }

int BonusSuccessPromptHandler::VideoStars() {
    const RemoteConfigsValues& values = RemoteConfigsManager::Values();
    // Both factors are cut at 0 first, or two negative values would multiply into a positive
    // payout. The product is taken in 64 bits: 100000 times 100000 is 10000000000, which Bounded
    // turns into 2147483647 instead of letting an int overflow.
    return Bounded(static_cast<std::int64_t>(std::max(values.BonusLevelEarnedStar, 0)) *
                   std::max(values.BonusLevelMultiplierEarnedStar, 0));
}

void BonusSuccessPromptHandler::Awake() {
    PanelChoice* way = choice.Get();
    if (way == nullptr) return;
    rewarded = way->OnRewarded.Subscribe([this] {
        StartRoutine(AnimateStarCollect(true));
        Kiln::Analytics::AnalyticsManager::LogBonusStarsClaimed();
    });
    continued = way->OnContinued.Subscribe([this] { StartRoutine(AnimateStarCollect(false)); });
}

void BonusSuccessPromptHandler::OnEnable() {
    if (Engine::Text* text = offerText.Get()) text->SetText(std::to_string(VideoStars()));
}

void BonusSuccessPromptHandler::OpenPanel() {
    GetGameObject().SetActive(true);
    if (Engine::GameObject* rays = sunBurst.Get()) rays->SetActive(false);
    if (const Kiln::UI::InGame::InGameUI* shown = screen.Get()) {
        if (Engine::GameObject* header = shown->BonusLevelHeader()) header->SetActive(false);
    }
    OpenStars();
}

void BonusSuccessPromptHandler::OpenStars() {
    // Nothing in this class sets the flag back, so the pop-up and the reveal after it run once per
    // panel object.
    if (isAlreadySucceed) return;
    isAlreadySucceed = true;
    StartRoutine(OpenStarImages());
}

Engine::Routine BonusSuccessPromptHandler::OpenStarImages() {
    for (const Engine::Ref<Engine::GameObject>& held : stars) {
        const Engine::Ref<Engine::GameObject> star = held;
        if (!star) continue;
        // Scaled to nothing before it is switched on, so the star never shows at full size ahead
        // of its growth.
        star->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        star->SetActive(true);
        Engine::Tweens::Scale(star->GetTransform(), 1.0f, 0.3f);
        // Shorter than the 0.3 second growth, so the pop-ups overlap. Three stars start at 0, 0.2
        // and 0.4 seconds, and the choice is revealed at 0.6.
        co_await BetterWaitForSeconds::Wait(0.2f);
    }
    if (PanelChoice* way = choice.Get()) way->Reveal();
}

void BonusSuccessPromptHandler::CreditStarsAtOnce(int count) {
    if (count <= 0) return;
    // The stars and the pending count they clear land together, or a kill
    // between them would credit what was pending again at the next start.
    Engine::PreferenceTransaction credit;
    if (Kiln::UI::Currency::CurrencyUI* display = currency.Get()) {
        display->AddStar(count, Engine::Vector3::Zero(), false, true, false);
    } else {
        Kiln::Economy::GameEconomy::AdjustPlayerStar(count);
    }
    StarCredit::ClearPending();
    credit.Commit();
}

Engine::Routine BonusSuccessPromptHandler::AnimateStarCollect(bool isRW) {
    // The amount is fixed here for the whole routine; remote values that change during the flights
    // do not alter it.
    const int count = isRW ? VideoStars() : PlainStars();
    // A copy held by the routine, so a change to the panel's lists during a wait cannot upset the
    // loops below.
    const std::vector<Engine::Ref<Engine::GameObject>> pictures = isRW ? stars : loseItStars;
    // With 9 stars and 3 pictures, 3 fly and 6 arrive together. With 2 stars and 3 pictures, 2 fly
    // and the third picture is just hidden below.
    const int flown = std::min(count, static_cast<int>(pictures.size()));
    for (int i = 0; i < flown; ++i) {
        StarCredit::CreditEarnedStar(currency.Get(), pictures[static_cast<std::size_t>(i)].Get());
        co_await BetterWaitForSeconds::Wait(0.25f);
    }
    if (count > flown) {
        // More stars than pictures: the rest arrive together, without a flight each.
        co_await BetterWaitForSeconds::Wait(0.51f);
        CreditStarsAtOnce(count - flown);
    }
    for (std::size_t i = static_cast<std::size_t>(flown); i < pictures.size(); ++i) {
        if (Engine::GameObject* picture = pictures[i].Get()) picture->SetActive(false);
    }
    Engine::Transform& panel = GetTransform();
    if (panel.ChildCount() > 0) panel.GetChild(0)->GetGameObject().SetActive(false);
    Engine::Tweens::Scale(panel, 0.0f, 0.5f).SetDelay(0.3f);
    // Needed even after the flights: CreditStarsAtOnce, which also clears the count, is skipped
    // when the pictures covered all the stars or the amount was 0.
    StarCredit::ClearPending();
    co_await BetterWaitForSeconds::Wait(0.5f);
    OnFinished.Invoke();
}

} // namespace Main::Scripts::UserInterface
