#pragma once

#include "ads/RWCallback.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <array>
#include <string_view>

class BonusUI;
class RewardedChoice;
class RewardedVideoSpinner;
namespace Engine {
class GameObject;
class Text;
} // namespace Engine
namespace Kiln::UI {
class BouncyButton;
}
namespace Main::Scripts::Managers {
class SimsManager;
}
namespace Main::Scripts::RoomNavMeshSystem {
class WaitingPlaceHolder;
namespace Sims {
class Sim;
}
} // namespace Main::Scripts::RoomNavMeshSystem

namespace Main::Scripts::UserInterface {

class SimButtonsAnimationHandler;

// The room screen's buttons of the three residents. A locked resident's
// button is an unlock offer: a tap asks for a rewarded video and a video
// watched to its end unlocks the resident for good. An unlocked one's
// opens its upgrade screen: the resident goes to the upgrade place, the
// buttons slide away and an exit button brings everything back. A resident
// whose items are all at their top level shows "MAX" on its button.
class SimUpgradeButtonsHandler final : public Engine::Component {
public:
    static constexpr std::string_view WomanUnlockReward = "WomanUnlock";
    static constexpr std::string_view ManUnlockReward = "ManUnlock";
    static constexpr std::string_view PetUnlockReward = "PetUnlock";
    static constexpr std::string_view MaxText = "MAX";

    Engine::Ref<Kiln::UI::BouncyButton> womanUnlockButton;
    Engine::Ref<Kiln::UI::BouncyButton> petUnlockButton;
    Engine::Ref<Kiln::UI::BouncyButton> manUnlockButton;
    Engine::Ref<Kiln::UI::BouncyButton> womanUpgradeButton;
    Engine::Ref<Kiln::UI::BouncyButton> petUpgradeButton;
    Engine::Ref<Kiln::UI::BouncyButton> manUpgradeButton;
    Engine::Ref<SimButtonsAnimationHandler> simButtonsAnimationHandler;
    Engine::Ref<Kiln::UI::BouncyButton> exitButton;
    // The rewarded offer on each unlock button, with its availability spinner.
    Engine::Ref<RewardedChoice> womanUnlockChoice;
    Engine::Ref<RewardedChoice> manUnlockChoice;
    Engine::Ref<RewardedChoice> petUnlockChoice;
    Engine::Ref<RewardedVideoSpinner> spinnerMan;
    Engine::Ref<RewardedVideoSpinner> spinnerWoman;
    Engine::Ref<RewardedVideoSpinner> spinnerPet;
    Engine::Ref<Engine::Text> womanUpgradeTMP;
    Engine::Ref<Engine::Text> manUpgradeTMP;
    Engine::Ref<Engine::Text> petUpgradeTMP;
    Engine::Ref<Engine::GameObject> manUpgradeArrow;
    Engine::Ref<Engine::GameObject> womanUpgradeArrow;
    Engine::Ref<Engine::GameObject> petUpgradeArrow;
    Engine::Ref<Engine::GameObject> manUpgradeArrowBG;
    Engine::Ref<Engine::GameObject> womanUpgradeArrowBG;
    Engine::Ref<Engine::GameObject> petUpgradeArrowBG;
    // Handed over by the scene: the residents and their places.
    Engine::Ref<Managers::SimsManager> sims;
    Engine::Ref<RoomNavMeshSystem::WaitingPlaceHolder> waitingPlaces;
    // The bonus offer: while it is up the buttons are away (down, no exit
    // button) until the scene changes, as its claim starts the bonus level.
    Engine::Ref<BonusUI> bonusUI;
    // The unlock offer of that resident accepts a tap.
    bool womanClickable = true;
    bool manClickable = true;
    bool petClickable = true;

    // Checks the "MAX" labels, slides the buttons (down: away, with the exit
    // button unless for the bonus prompt) and lets the six resident buttons
    // take taps or not.
    void ChangeActiveAllButtons(bool willActive, bool isBonusUI);
    // "MAX" on the button of each resident whose items are all at the top
    // level (the pet's first item alone decides), without its arrow. Labels
    // are never changed back.
    void ControlMaxText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    enum class Resident { Woman, Man, Pet };
    struct Buttons;

    [[nodiscard]] Buttons Of(Resident resident);
    [[nodiscard]] RoomNavMeshSystem::Sims::Sim* SimOf(Resident resident) const;
    void OpenButtons();
    void ShowUnlocked(Resident resident, bool unlocked);
    void OnUnlockClicked(Resident resident);
    void GiveRewarded(RWCallback result, Resident resident);
    void OnUpgradeClicked(Resident resident);
    void OnExitClicked();
    void MarkMax(Resident resident);

    std::array<Engine::Subscription, 7> clicks;
    std::array<Engine::Subscription, 3> results;
    Engine::Subscription bonusOpened;
};

} // namespace Main::Scripts::UserInterface
