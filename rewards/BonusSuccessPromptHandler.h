#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Kiln::UI::Currency {
class CurrencyUI;
}
namespace Kiln::UI::InGame {
class InGameUI;
}

namespace Main::Scripts::UserInterface {

class PanelChoice;

// The panel shown after a bonus level was won or skipped. It pays a fixed
// number of stars (BonusLevelEarnedStar), or that number times
// BonusLevelMultiplierEarnedStar after one completed video, whatever the
// level's rating. The stars fly into the star counter one at a time while
// the panel has pictures for them; the rest arrive together after a short
// pause. Then the panel raises OnFinished and the scene's flow goes back
// to the room.
//
// The pending "earned_star_count" shrinks with every star credited, so a
// game closed in the middle pays only what was not credited yet.
class BonusSuccessPromptHandler final : public Engine::Component {
public:
    // Wired by the scene: the star counter, and the in-game screen whose
    // bonus header the panel hides.
    Engine::Ref<Kiln::UI::Currency::CurrencyUI> currency;
    Engine::Ref<Kiln::UI::InGame::InGameUI> screen;
    // The stars are credited and the panel has shrunk away.
    Engine::Event<> OnFinished;

    // The star pictures shown on the panel and flown on the video's path.
    std::vector<Engine::Ref<Engine::GameObject>> stars;
    // The star pictures flown on the continue path.
    std::vector<Engine::Ref<Engine::GameObject>> loseItStars;
    // The video offer and the continue button.
    Engine::Ref<PanelChoice> choice;
    Engine::Ref<Engine::GameObject> sunBurst;
    // The rewarded button's label: the stars the video pays.
    Engine::Ref<Engine::Text> offerText;
    // The stars have been opened; a second OpenPanel shows nothing new.
    bool isAlreadySucceed = false;
    const std::string multiplierBtnRWKey = "bonus_stars";

    // Shows the panel without its rays, hides the bonus header and opens the stars.
    void OpenPanel();

    // The stars paid without the video and with it, from the remote values,
    // never below zero and never past the largest balance.
    [[nodiscard]] static int PlainStars();
    [[nodiscard]] static int VideoStars();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OpenStars();
    void CreditStarsAtOnce(int count);

    Engine::Routine OpenStarImages();
    Engine::Routine AnimateStarCollect(bool isRW);

    Engine::Subscription rewarded;
    Engine::Subscription continued;
};

} // namespace Main::Scripts::UserInterface
