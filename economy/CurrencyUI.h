#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Tween.h"
#include "engine/core/Component.h"

#include <array>
#include <functional>

namespace Engine {
class GameObject;
class Text;
class Transform;
} // namespace Engine
namespace Main::Scripts::UserInterface {
class EnergyBar;
class OutOfEnergyPrompt;
} // namespace Main::Scripts::UserInterface
namespace Kiln::Utilities {
class ObjectPooler;
}

namespace Kiln::UI::Currency {

class MoneyIconGroup;

// The currency display of every scene: it shows the money and star
// balances and performs every visible change of them, with icons that fly
// between the display and the place of the change. Features change money
// and stars only through it; it calls GameEconomy. The flying icons come
// from the scene's object pools ("MoneyIcon", "StarIcon"), so a burst
// creates no objects.
class CurrencyUI final : public Engine::Component {
public:
    // The scene's pools the flying icons come from; wired by the builder.
    Engine::Ref<Utilities::ObjectPooler> pooler;

    static constexpr float DefaultMoneyAnimationDuration = 1.5f;
    static constexpr float DefaultStarAnimationDuration = 0.8f;
    static constexpr int MoneyIconPoolSize = 100;
    static constexpr int StarIconPoolSize = 25;

    Engine::Ref<Engine::Text> moneyText;
    // The counter's money icon: flights end or start here and it pulses on arrival.
    Engine::Ref<Engine::GameObject> moneyTarget;
    // The flying money icon, pooled as "MoneyIcon".
    Engine::Prefab moneyIconTemplate;
    // The ready-made burst played when money is added.
    Engine::Ref<MoneyIconGroup> moneyIconGroup;
    // Seconds of money flights and counters.
    float moneyAnimationDuration = DefaultMoneyAnimationDuration;

    Engine::Ref<Engine::Text> starText;
    // The counter's star icon.
    Engine::Ref<Engine::GameObject> starTarget;
    // The flying star icon, pooled as "StarIcon".
    Engine::Prefab starIconTemplate;
    // A burst for stars; held for scenes that place one, not played.
    Engine::Ref<MoneyIconGroup> startIconGroup;
    // Seconds of star flights and counters.
    float starAnimationDuration = DefaultStarAnimationDuration;

    Engine::Ref<Main::Scripts::UserInterface::EnergyBar> EnergyBar;
    Engine::Ref<Main::Scripts::UserInterface::OutOfEnergyPrompt> OutOfEnergyPrompt;

    // A money addition or spending is being shown.
    bool isMoneyCounting = false;

    // Adds money: the balance changes at once, the counter after the burst
    // (1.25 s) when animated. Ignored while money is counting.
    void AddMoney(int amount, bool isAnimated);
    // Takes money and counts the display down; when animated up to six
    // coins fall from the counter. More than the balance is refused with
    // the warning "Not enough money".
    void SpendMoney(int amount, bool isAnimated);
    // Adds stars. Animated, star icons fly from `from` (a display point when
    // fromUI, else a world position seen by the main camera) to the
    // counter: one per star up to ten when `multiple`, else one.
    void AddStar(int amount, const Engine::Vector3& from, bool multiple, bool fromUI, bool shouldAnimate);
    // Adds one star while flying the given object into the counter, turning
    // and scaling it on the way; the object is hidden on arrival.
    void FlyObjectToStars(Engine::Transform& targetTransform, const Engine::Quaternion& targetRot,
                          const Engine::Vector3& targetScale, float duration);
    // Takes one star that flies from the counter to a world position seen by
    // the main camera; OnComplete runs when it arrives. Without a star
    // nothing happens and OnComplete never runs.
    void SpendStar(const Engine::Vector3& fromPosition, std::function<void()> OnComplete);
    // Flies one star that has already left the balance (a spend saved as
    // one step with what it paid for) from the counter to a world position
    // seen by the main camera; the counter shows it gone at once, never
    // fewer than the balance. OnComplete runs when it arrives, or at once
    // without an icon to fly.
    void FlySpentStar(const Engine::Vector3& toPosition, std::function<void()> OnComplete);
    // Takes stars with a counter only.
    void SpendStar(int amount);

    // Debug controls.
    void Add() { AddMoney(100, true); }
    void Spend() { SpendMoney(50, true); }
    void AddStar();
    void AddStar50();
    void SpendStar();

    // The star balance the counter shows now.
    [[nodiscard]] int ShownStars() const noexcept { return shownStars; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    // Moves the stars a level left pending ("earned_star_count") into the
    // balance and clears them: the one place that move happens at start.
    void CreditPendingStars();
    // Registers the icon pools once the scene's pooler is there.
    void RegisterPools();
    void ShowMoney(int balance);
    void ShowStars(int balance);
    // Moves the star counter halfway from what it shows to `next`.
    void StarArrived(Engine::GameObject& icon, int next);
    [[nodiscard]] Engine::Vector3 StarTargetPosition() const;

    // A counter tween (id `id`, out-cubic) from one balance to another.
    Engine::Tween CountDown(float& counted, int from, int to, float seconds, const char* id, void (CurrencyUI::*show)(int));
    Engine::Routine CountAddedMoney(bool isAnimated);
    Engine::Routine DropCoins(int count);
    void DropCoin(int index);
    Engine::Routine FlyStars(int count, Engine::Vector3 start, int next);
    Engine::Routine SettleStars(float seconds, int next);

    Engine::RoutineHandle addingMoney;
    int shownStars = 0;
    float countedMoney = 0.0f;
    float countedStars = 0.0f;
    bool poolsRegistered = false;
};

} // namespace Kiln::UI::Currency
