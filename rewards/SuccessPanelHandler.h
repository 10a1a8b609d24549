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

namespace Kiln::UI::Currency {
class CurrencyUI;
}

namespace Main::Scripts::UserInterface {

class PanelChoice;
class StarPop;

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
// next scene start.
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
    // The rewarded button's label (+N or "X2").
    Engine::Ref<Engine::Text> offerTMP;
    // The video offer and the continue button.
    Engine::Ref<PanelChoice> choice;
    // The heading.
    Engine::Ref<Engine::Text> levelTMP;
    // The rays behind the stars.
    Engine::Ref<Engine::GameObject> sunBurst;
    // The pop each earned star gives as it settles in its slot, by slot.
    std::array<Engine::Ref<StarPop>, 3> pops;
    // Stars earned in the level, 0..3 (0 for a skip).
    int _starCount = 0;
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
    void SetOffer();

    Engine::Routine OpenStarImages();
    Engine::Routine AnimateStar(int i);
    Engine::Routine GiveMissingStars();
    Engine::Routine GiveExtraStars();
    Engine::Routine AnimateStarCollect(bool isRW);

    Engine::Subscription rewarded;
    Engine::Subscription continued;
};

} // namespace Main::Scripts::UserInterface
