#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

class RewardedChoice;

namespace Kiln::UI {
class BouncyButton;
}
namespace Kiln::UI::Currency {
class CurrencyUI;
}

namespace Main::Scripts::UserInterface {

// The panel shown after a regular level was won or skipped. The star
// panel's three stars fly into it, one rewarded video is offered (the
// missing stars up to three, or twice three), and the stars then fly one
// by one into the star counter, each credited as it starts, before the
// panel leaves the game scene. It pays stars only.
//
//   stars earned   offer   continue   completed video
//        0          +3        0              3
//        1          +2        1              3
//        2          +1        2              3
//        3          X2        3              6
//
// The pending "earned_star_count" shrinks as the earned stars are
// credited, so a game closed mid-flight credits only what is left at the
// next scene start. A video that fails after the continue button's delay
// reveals the continue button, so the player is never left without a way on.
//
// It raises OnFinished when it is done; the scene's flow then leaves the
// game scene.
class SuccessPanelHandler final : public Engine::Component {
public:
    // Wired by the scene: the star counter the stars fly into, and the
    // in-game star panel, which shrinks away once its stars have flown here.
    Engine::Ref<Kiln::UI::Currency::CurrencyUI> currency;
    Engine::Ref<Engine::GameObject> starPanel;
    // The stars are credited and the panel has shrunk away.
    Engine::Event<> OnFinished;

    // The panel's three star slots, left to right: where the flying stars
    // land, and the three extra stars of the "X2" reward.
    std::array<Engine::Ref<Engine::GameObject>, 3> stars;
    // The star panel's three stars, left to right; child 0 the grey look,
    // child 1 the gold one.
    std::array<Engine::Ref<Engine::GameObject>, 3> starPanelStars;
    Engine::Ref<Kiln::UI::BouncyButton> rwBtn;
    // The rewarded button's label (+N or "X2").
    Engine::Ref<Engine::Text> offerTMP;
    Engine::Ref<Kiln::UI::BouncyButton> continueBtn;
    // The heading.
    Engine::Ref<Engine::Text> levelTMP;
    // The rays behind the stars.
    Engine::Ref<Engine::GameObject> sunBurst;
    // The rewarded offer on rwBtn: its request, its availability spinner
    // and its lock (RewardedChoice).
    Engine::Ref<RewardedChoice> rewardedChoice;
    // Stars earned in the level, 0..3 (0 for a skip).
    int _starCount = 0;
    // A choice is in progress or made; further clicks are ignored.
    bool alreadyClicked = false;
    // OpenStars has run; a second call is ignored.
    bool isAlreadySucceed = false;
    const std::string multiplierBtnRWKey = "multiply_stars";

    // Shows the panel, headed with the level just won, without its rays.
    void OpenPanel();
    // Starts the whole sequence with the level's stars, once per scene.
    void OpenStars(int starCount);

    // The rewarded button's label for a star count.
    [[nodiscard]] static std::string OfferText(int starCount);

protected:
    void Awake() override;

private:
    void OnRwClicked();
    void OnContinueClicked();
    void GiveRewarded(RWCallback result);
    void SetOffer();
    void ShowContinueButton();
    void ShrinkButton(Kiln::UI::BouncyButton* button, bool finishFirst);
    // Flies a star object into the star counter, crediting one star.
    void FlyToStars(Engine::GameObject& star);
    // Credits one of the level's stars: it flies into the counter and leaves
    // the pending "earned_star_count", in this one step.
    void CreditEarnedStar(Engine::GameObject* star);

    Engine::Routine OpenStarImages();
    Engine::Routine AnimateStar(int i);
    Engine::Routine OpenBtnAfterDelay();
    Engine::Routine GiveMissingStars();
    Engine::Routine GiveExtraStars();
    Engine::Routine AnimateStarCollect(bool isRW);

    Engine::Subscription rwClicked;
    Engine::Subscription rewardedResult;
    Engine::Subscription continueClicked;
    bool continueDelayOver = false;
    bool continueShown = false;
};

} // namespace Main::Scripts::UserInterface
