/*
 * Keeps the money and star counters in step with the balances in GameEconomy. A change is stored
 * first and shown afterwards: coins fall, stars fly or a tween runs, and the text ends on a
 * balance read back after the change. An animation cut short therefore costs only the show, and
 * OnDisable puts the stored balances back on the counters. The flying icons come from a shared
 * pooler, whose pools are registered on first need.
 */
#include "economy/CurrencyUI.h"

#include "economy/DisplayPoint.h"
#include "economy/GameEconomy.h"
#include "economy/MoneyFormatter.h"
#include "economy/MoneyIconGroup.h"
#include "economy/Pulse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/ObjectPooler.h"
#include "shell/BetterWaitForSeconds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kiln::UI::Currency {

namespace {
using Economy::GameEconomy;
using Utilities::BetterWaitForSeconds;
using Utilities::ObjectPooler;

// Also the length of CoinSpinIds, which DropCoin indexes by coin: a higher limit needs a further
// id in that list for each added coin.
constexpr int MaxFallingCoins = 6;
constexpr int MaxFlyingStars = 10;
constexpr float CoinInterval = 0.1f;
constexpr float StarInterval = 0.04f;
constexpr float StarPulse = 0.9f;
constexpr char EarnedStarKey[] = "earned_star_count";
// One spin id per falling coin, named once so a spend builds no strings.
constexpr std::array<const char*, MaxFallingCoins> CoinSpinIds = {"moneyRotate0", "moneyRotate1", "moneyRotate2",
                                                                 "moneyRotate3", "moneyRotate4", "moneyRotate5"};
} // namespace

void CurrencyUI::Awake() {
    ShowMoney(GameEconomy::PlayerMoney());
    ShowStars(GameEconomy::PlayerStar());
    // An inactive display leaves its pools to Start or to the first icon it needs. Repeated calls
    // are harmless, as RegisterPools works only once.
    if (GetGameObject().ActiveInHierarchy()) RegisterPools();
    // Above the scene's other interface elements.
    GetTransform().SetSiblingIndex(100);
}

void CurrencyUI::Start() {
    RegisterPools();
    CreditPendingStars();
}

void CurrencyUI::CreditPendingStars() {
    // Stars of a level whose panel never finished crediting them.
    const int pending = Engine::Preferences().GetInt(EarnedStarKey, 0);
    // Zero is the usual case, with nothing left over, and a negative count is ignored as well.
    if (pending <= 0) return;
    // The balance and the pending count land together: a kill between them
    // would credit the same stars again at the next start.
    Engine::PreferenceTransaction credit;
    // Without animation the stars are stored and shown within this call, and the position is not
    // used. With 3 pending and a balance of 10, the counter shows 13.
    AddStar(pending, Engine::Vector3::Zero(), false, false, false);
    Engine::Preferences().SetInt(EarnedStarKey, 0);
    credit.Commit();
}

// The flag has to fall here because CountAddedMoney clears it only at its end, which a stopped
// routine does not reach, and AddMoney returns at once while it is set.
void CurrencyUI::OnDisable() {
    // Hiding stopped the counting steps; the counters show the balances.
    isMoneyCounting = false;
    ShowMoney(GameEconomy::PlayerMoney());
    ShowStars(GameEconomy::PlayerStar());
}

void CurrencyUI::RegisterPools() {
    if (poolsRegistered) return;
    ObjectPooler* pools = pooler.Get();
    if (pools == nullptr) return;
    // Set only once a pooler has been found, so a call that comes too early leaves the
    // registration open for the next one.
    poolsRegistered = true;
    pools->AddToPool("MoneyIcon", moneyIconTemplate, MoneyIconPoolSize);
    pools->AddToPool("StarIcon", starIconTemplate, StarIconPoolSize);
}

void CurrencyUI::ShowMoney(int balance) {
    if (Engine::Text* text = moneyText.Get()) text->SetText(Economy::MoneyFormatter::FormatMoney(balance));
}

void CurrencyUI::ShowStars(int balance) {
    // What the text shows may lag behind the stored balance while stars are in flight. StarArrived
    // and FlySpentStar step from this number, not from the balance.
    shownStars = balance;
    if (Engine::Text* text = starText.Get()) text->SetText(std::to_string(balance));
}

// Money.

void CurrencyUI::AddMoney(int amount, bool isAnimated) {
    if (isMoneyCounting) return;
    isMoneyCounting = true;
    GameEconomy::AdjustPlayerMoney(amount);
    addingMoney.Stop();
    addingMoney = StartRoutine(CountAddedMoney(isAnimated));
}

Engine::Routine CurrencyUI::CountAddedMoney(bool isAnimated) {
    if (isAnimated) {
        if (MoneyIconGroup* burst = moneyIconGroup.Get()) burst->Init();
        // The counter changes after five sixths of the burst's time, so a duration of 1.2 seconds
        // would wait 1 second. Without animation there is no wait.
        co_await BetterWaitForSeconds::Wait(moneyAnimationDuration * 5.0f / 6.0f);
    }
    if (Engine::Text* text = moneyText.Get()) Pulse(text->GetTransform(), 0.4f);
    ShowMoney(GameEconomy::PlayerMoney());
    if (Engine::GameObject* counter = moneyTarget.Get()) Pulse(counter->GetTransform(), 0.8f);
    isMoneyCounting = false;
}

void CurrencyUI::SpendMoney(int amount, bool isAnimated) {
    const int current = GameEconomy::PlayerMoney();
    // Widened so that the subtraction cannot overflow. Spending the whole balance is allowed: 100
    // of 100 leaves 0 and passes, while 101 is refused with nothing changed.
    if (current - static_cast<long long>(amount) < 0) {
        Engine::Log::Warning("Not enough money");
        return;
    }
    isMoneyCounting = true;
    GameEconomy::AdjustPlayerMoney(-amount);
    const int next = GameEconomy::PlayerMoney();
    CountDown(countedMoney, current, next, moneyAnimationDuration, "SpendMoney", &CurrencyUI::ShowMoney)
        .OnComplete([this] { isMoneyCounting = false; });
    // A small sum drops one coin per unit and a large one stops at the limit: 3 drops three coins,
    // 500 drops six.
    if (isAnimated) StartRoutine(DropCoins(std::clamp(amount, 1, MaxFallingCoins)));
}

Engine::Routine CurrencyUI::DropCoins(int count) {
    for (int i = 0; i < count; ++i) {
        // The first coin falls at once and each later one 0.1 seconds after the last, so the sixth
        // starts after half a second.
        if (i > 0) co_await BetterWaitForSeconds::Wait(CoinInterval);
        DropCoin(i);
    }
}

void CurrencyUI::DropCoin(int index) {
    RegisterPools();
    ObjectPooler* pools = pooler.Get();
    Engine::GameObject* counter = moneyTarget.Get();
    if (pools == nullptr || counter == nullptr) return;
    Engine::GameObject* coin = pools->Spawn("MoneyIcon", counter->GetTransform());
    if (coin == nullptr) return;
    Engine::Transform& transform = coin->GetTransform();
    transform.SetLocalScale(Engine::Vector3::One());
    Engine::Random& random = GetWorld().Random();
    const float right = random.Range(-100.0f, 100.0f);
    const float down = random.Range(200.0f, 300.0f);
    // The index has to stay from 0 to 5, which the clamp in SpendMoney ensures.
    const char* spinId = CoinSpinIds[static_cast<std::size_t>(index)];
    Engine::Tweens::LocalMove(transform, {right, -down, 0.0f}, moneyAnimationDuration)
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete([spinId] { Engine::Tweens::Kill(spinId); });
    // The spin loops without end, each turn going on from the angle of the last, so it has no
    // finish of its own. The end of the fall above kills it by this coin's id.
    Engine::Tweens::LocalRotate(transform, {0.0f, 0.0f, 360.0f}, random.Range(0.5f, 1.0f), Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::OutCubic)
        .SetLoops(-1, Engine::LoopType::Incremental)
        .SetId(spinId);
    Engine::Graphic* image = coin->GetComponent<Engine::Graphic>();
    if (image == nullptr) return;
    Engine::Tweens::Fade([image] { return image->GetColor(); }, [image](const Engine::Color& color) { image->SetColor(color); },
                         0.0f, moneyAnimationDuration)
        .SetTarget(*coin)
        .OnComplete([coin, image] {
            // The coin goes back to the pool's use hidden and with full alpha, or its next fall
            // would start out invisible.
            coin->SetActive(false);
            Engine::Color opaque = image->GetColor();
            opaque.a = 1.0f;
            image->SetColor(opaque);
        });
}

// Shared by the money and star spending. An earlier count with the same id is completed first, so
// two tweens do not write the same float. That float has to outlive this call, which is why the
// callers pass members and not locals.
Engine::Tween CurrencyUI::CountDown(float& counted, int from, int to, float seconds, const char* id,
                                    void (CurrencyUI::*show)(int)) {
    Engine::Tweens::Complete(id);
    counted = static_cast<float>(from);
    float* value = &counted;
    // Each step shows the new balance, as the counters always have.
    return Engine::Tweens::To([value] { return *value; },
                              [this, value, to, show](float now) {
                                  *value = now;
                                  (this->*show)(to);
                              },
                              static_cast<float>(to), seconds)
        .SetEase(Engine::Ease::OutCubic)
        .SetId(id)
        .SetTarget(*this);
}

// Stars.

void CurrencyUI::AddStar(int amount, const Engine::Vector3& from, bool multiple, bool fromUI, bool shouldAnimate) {
    if (amount == 0) return;
    // The balance stops at its largest value, so the counter counts to the stored balance.
    GameEconomy::AdjustPlayerStar(amount);
    const int next = GameEconomy::PlayerStar();
    if (!shouldAnimate) {
        ShowStars(GameEconomy::PlayerStar());
        return;
    }
    const Engine::Vector3 start = fromUI ? from : DisplayPointOf(GetGameObject(), from);
    // Several icons fly only for a gain marked as multiple: 50 stars send ten icons and 4 send
    // four. Otherwise a single icon stands for the whole amount.
    const int count = multiple && amount > 0 ? std::min(amount, MaxFlyingStars) : 1;
    StartRoutine(FlyStars(count, start, next));
}

// The start point is taken by value because the routine goes on after AddStar has returned. The
// last wait covers the flight of the last star, and the text then settles on the target even if no
// icon could be spawned.
Engine::Routine CurrencyUI::FlyStars(int count, Engine::Vector3 start, int next) {
    RegisterPools();
    for (int i = 0; i < count; ++i) {
        if (i > 0) co_await BetterWaitForSeconds::Wait(StarInterval);
        ObjectPooler* pools = pooler.Get();
        Engine::GameObject* star = pools != nullptr ? pools->Spawn("StarIcon", start, GetTransform()) : nullptr;
        if (star == nullptr) continue;
        star->GetTransform().SetLocalScale(Engine::Vector3::One());
        Engine::Tweens::Move(star->GetTransform(), StarTargetPosition(), starAnimationDuration)
            .SetEase(Engine::Ease::InBack)
            .SetId("star")
            .OnComplete([this, star, next] { StarArrived(*star, next); });
    }
    co_await BetterWaitForSeconds::Wait(starAnimationDuration);
    ShowStars(next);
}

void CurrencyUI::StarArrived(Engine::GameObject& icon, int next) {
    if (Engine::GameObject* counter = starTarget.Get()) Pulse(counter->GetTransform(), StarPulse);
    icon.SetActive(false);
    // Halfway in double, so neither the step nor the sum can overflow.
    const double halfway = std::ceil(shownStars + (static_cast<double>(next) - shownStars) * 0.5);
    ShowStars(static_cast<int>(std::min(halfway, static_cast<double>(next))));
}

// Flies an object of the caller's in place of a pooled icon and credits one star for it. The three
// tweens share one duration, and on arrival the object is hidden by StarArrived. SettleStars fixes
// the final number by its own clock.
void CurrencyUI::FlyObjectToStars(Engine::Transform& targetTransform, const Engine::Quaternion& targetRot,
                                  const Engine::Vector3& targetScale, float duration) {
    GameEconomy::AdjustPlayerStar(1);
    const int next = GameEconomy::PlayerStar();
    Engine::GameObject* flown = &targetTransform.GetGameObject();
    Engine::Tweens::Rotate(targetTransform, targetRot, duration).SetEase(Engine::Ease::InQuint);
    Engine::Tweens::Scale(targetTransform, targetScale, duration).SetEase(Engine::Ease::Linear);
    Engine::Tweens::Move(targetTransform, StarTargetPosition(), duration)
        .SetEase(Engine::Ease::InBack)
        .SetId("star")
        .OnComplete([this, flown, next] { StarArrived(*flown, next); });
    StartRoutine(SettleStars(duration, next));
}

Engine::Routine CurrencyUI::SettleStars(float seconds, int next) {
    co_await BetterWaitForSeconds::Wait(seconds);
    ShowStars(next);
}

void CurrencyUI::SpendStar(const Engine::Vector3& fromPosition, std::function<void()> OnComplete) {
    if (GameEconomy::PlayerStar() - 1 < 0) {
        Engine::Log::Warning("Not enough star");
        // A refused spend returns without calling OnComplete, so the callback also tells the
        // caller that the star was paid.
        return;
    }
    GameEconomy::AdjustPlayerStar(-1);
    FlySpentStar(fromPosition, std::move(OnComplete));
}

// Only shows the spending and leaves the balance alone, so the star has to be deducted beforehand,
// as SpendStar does.
void CurrencyUI::FlySpentStar(const Engine::Vector3& toPosition, std::function<void()> OnComplete) {
    const Engine::Vector3 end = DisplayPointOf(GetGameObject(), toPosition);
    RegisterPools();
    ObjectPooler* pools = pooler.Get();
    Engine::GameObject* star = pools != nullptr ? pools->Spawn("StarIcon", StarTargetPosition(), GetTransform()) : nullptr;
    if (Engine::GameObject* counter = starTarget.Get()) Pulse(counter->GetTransform(), StarPulse);
    // Takes one star off the text but does not go below the stored balance. With 12 shown and 10
    // stored it shows 11; with 10 shown and 10 stored it stays at 10.
    ShowStars(std::max(shownStars - 1, GameEconomy::PlayerStar()));
    if (star == nullptr) {
        // Without an icon to fly, the caller's step still follows the spending.
        if (OnComplete) OnComplete();
        return;
    }
    star->GetTransform().SetLocalScale(Engine::Vector3::One());
    Engine::Tweens::Move(star->GetTransform(), end, starAnimationDuration)
        .SetEase(Engine::Ease::Linear)
        .SetId("star")
        .OnComplete([star, done = std::move(OnComplete)] {
            star->SetActive(false);
            if (done) done();
        });
}

void CurrencyUI::SpendStar(int amount) {
    const int old = GameEconomy::PlayerStar();
    if (old - static_cast<long long>(amount) < 0) {
        Engine::Log::Warning("Not enough star");
        return;
    }
    GameEconomy::AdjustPlayerStar(-amount);
    const int next = GameEconomy::PlayerStar();
    // No icon flies here: the text takes the new balance from the tween's first step.
    CountDown(countedStars, old, next, starAnimationDuration, "SpendStar", &CurrencyUI::ShowStars);
}

void CurrencyUI::AddStar() { AddStar(1, Engine::Vector3::Zero(), false, false, true); }
// Fifty stars exceed the limit on flying icons, so ten fly while all fifty are credited.
void CurrencyUI::AddStar50() { AddStar(50, Engine::Vector3::Zero(), true, false, true); }
void CurrencyUI::SpendStar() { SpendStar(Engine::Vector3::Zero(), nullptr); }

Engine::Vector3 CurrencyUI::StarTargetPosition() const {
    const Engine::GameObject* counter = starTarget.Get();
    // Without a counter icon the stars fly to, or start from, the display's own position.
    return counter != nullptr ? counter->GetTransform().Position() : GetTransform().Position();
}

} // namespace Kiln::UI::Currency
