/*
 * Connects the taps, advert results and bonus prompt of the room screen to the three residents. Of
 * gathers one resident's widgets and tap flag, so the same code serves all three. An unlock tap
 * asks for an advert and GiveRewarded finishes the job when the result arrives; an upgrade tap
 * sends the resident into its upgrade state, and the exit tap brings back whoever stands on the
 * upgrade place. ChangeActiveAllButtons is the common way to clear or restore the screen, and it
 * refreshes the "MAX" labels each time.
 */
#include "room/ui/SimUpgradeButtonsHandler.h"

#include "room/BonusUI.h"
#include "room/Item.h"
#include "room/ItemLevelHandler.h"
#include "room/SimsManager.h"
#include "room/sims/Sim.h"
#include "room/sims/SimStateManager.h"
#include "room/sims/UpgradeState.h"
#include "room/sims/WaitingPlaceHolder.h"
#include "room/ui/SimButtonsAnimationHandler.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "shell/HapticManager.h"
#include "shell/PlayerPrefKeys.h"

#include <stdexcept>
#include <string>

namespace Main::Scripts::UserInterface {

namespace {

using Kiln::Haptic::HapticManager;
using Kiln::Haptic::HapticType;
using RoomNavMeshSystem::Sims::Sim;

// A missing item or level handler counts as not at the top, so an incomplete resident is not
// marked "MAX".
bool AtTop(const Engine::Ref<Room::Item>& entry) {
    Room::Item* item = entry.Get();
    Room::ItemLevelHandler* levels = item != nullptr ? item->itemLevelHandler.Get() : nullptr;
    return levels != nullptr && levels->IsItemLevelMax();
}

// Buttons the scene has not set are skipped, here and in SetInteractable, so callers need no check
// of their own.
void SetShown(const Engine::Ref<Kiln::UI::BouncyButton>& button, bool shown) {
    if (Kiln::UI::BouncyButton* target = button.Get()) target->GetGameObject().SetActive(shown);
}

void SetInteractable(const Engine::Ref<Kiln::UI::BouncyButton>& button, bool value) {
    if (Kiln::UI::BouncyButton* target = button.Get()) target->SetInteractable(value);
}

} // namespace

// One resident's share of the screen.
struct SimUpgradeButtonsHandler::Buttons {
    Engine::Ref<Kiln::UI::BouncyButton> unlock;
    Engine::Ref<Kiln::UI::BouncyButton> upgrade;
    Engine::Ref<RewardedChoice> choice;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::GameObject> arrow;
    Engine::Ref<Engine::GameObject> arrowBackground;
    // Points at the handler's own flag, so a write through a temporary Buttons value changes the
    // handler's state. Of sets it for each resident, and the tap code dereferences it unchecked.
    bool* clickable = nullptr;
    // Its name in the upgrade button's analytics event.
    const char* name = "";
};

// Builds a new value on each call from the public fields, so it reflects what they hold at that
// moment. The order of the values must match the order of the fields in Buttons.
SimUpgradeButtonsHandler::Buttons SimUpgradeButtonsHandler::Of(Resident resident) {
    switch (resident) {
    case Resident::Woman:
        return {womanUnlockButton, womanUpgradeButton, womanUnlockChoice, womanUpgradeTMP, womanUpgradeArrow, womanUpgradeArrowBG,
                &womanClickable, "woman"};
    case Resident::Man:
        return {manUnlockButton, manUpgradeButton, manUnlockChoice, manUpgradeTMP, manUpgradeArrow, manUpgradeArrowBG, &manClickable, "man"};
    case Resident::Pet:
        return {petUnlockButton, petUpgradeButton, petUnlockChoice, petUpgradeTMP, petUpgradeArrow, petUpgradeArrowBG, &petClickable, "pet"};
    }
    throw std::out_of_range("no such resident");
}

// Gives nullptr when the manager or that resident is missing; callers must check.
Sim* SimUpgradeButtonsHandler::SimOf(Resident resident) const {
    const Managers::SimsManager* residents = sims.Get();
    if (residents == nullptr) return nullptr;
    switch (resident) {
    case Resident::Woman: return residents->SimWoman.Get();
    case Resident::Man: return residents->SimMan.Get();
    case Resident::Pet: return residents->SimPet.Get();
    }
    return nullptr;
}

void SimUpgradeButtonsHandler::Awake() {
    // Each resident takes two slots, unlock then upgrade: woman 0 and 1, man 2 and 3, pet 4 and 5.
    // The slot moves on even when a button is missing, so the exit button has slot 6, the last of
    // the seven.
    std::size_t slot = 0;
    for (const Resident resident : {Resident::Woman, Resident::Man, Resident::Pet}) {
        const Buttons buttons = Of(resident);
        if (Kiln::UI::BouncyButton* unlock = buttons.unlock.Get()) {
            clicks[slot] = unlock->OnClick.Subscribe([this, resident] { OnUnlockClicked(resident); });
        }
        ++slot;
        if (Kiln::UI::BouncyButton* upgrade = buttons.upgrade.Get()) {
            clicks[slot] = upgrade->OnClick.Subscribe([this, resident] { OnUpgradeClicked(resident); });
        }
        ++slot;
    }
    if (Kiln::UI::BouncyButton* exit = exitButton.Get()) clicks[slot] = exit->OnClick.Subscribe([this] { OnExitClicked(); });
}

void SimUpgradeButtonsHandler::OnEnable() {
    std::size_t slot = 0;
    for (const Resident resident : {Resident::Woman, Resident::Man, Resident::Pet}) {
        // Advert results and the bonus prompt are listened to only while the handler is enabled;
        // OnDisable drops them and the next OnEnable subscribes again. The taps, subscribed once
        // in Awake, are not part of this.
        if (RewardedChoice* choice = Of(resident).choice.Get()) {
            results[slot] = choice->OnResult.Subscribe([this, resident](RWCallback result) { GiveRewarded(result, resident); });
        }
        ++slot;
    }
    if (BonusUI* bonus = bonusUI.Get()) bonusOpened = bonus->OnPromptOpen.Subscribe([this] { ChangeActiveAllButtons(false, true); });
}

void SimUpgradeButtonsHandler::OnDisable() {
    for (Engine::Subscription& result : results) result.Reset();
    bonusOpened.Reset();
}

void SimUpgradeButtonsHandler::Start() { OpenButtons(); }

void SimUpgradeButtonsHandler::OpenButtons() {
    ControlMaxText();
    if (SimButtonsAnimationHandler* animation = simButtonsAnimationHandler.Get()) animation->MoveObjects(true, false);
    for (const Resident resident : {Resident::Woman, Resident::Man, Resident::Pet}) {
        const Sim* sim = SimOf(resident);
        // A resident that cannot be found is shown as locked.
        ShowUnlocked(resident, sim != nullptr && PlayerPrefKeys::GetIsSimUnlocked(sim->id));
    }
}

void SimUpgradeButtonsHandler::ShowUnlocked(Resident resident, bool unlocked) {
    const Buttons buttons = Of(resident);
    // One of the two buttons is shown and the other hidden, so a resident never offers both an
    // unlock and an upgrade.
    SetShown(buttons.upgrade, unlocked);
    SetShown(buttons.unlock, !unlocked);
}

void SimUpgradeButtonsHandler::OnUnlockClicked(Resident resident) {
    const Buttons buttons = Of(resident);
    // The flag goes down before the request, so a second tap while the advert is pending is
    // dropped. It comes up again in GiveRewarded, or just below when nothing was asked.
    if (!*buttons.clickable) return;
    *buttons.clickable = false;
    HapticManager::Haptic(HapticType::Success);
    RewardedChoice* choice = buttons.choice.Get();
    // A true answer means the result comes later through OnResult, so the flag stays down on this
    // path.
    if (choice != nullptr && choice->Request()) return;
    // Nothing was asked (no video to show, no ad manager): the offer stays usable.
    *buttons.clickable = true;
    if (choice != nullptr) choice->Release();
}

void SimUpgradeButtonsHandler::GiveRewarded(RWCallback result, Resident resident) {
    // Every result has re-armed the three spinners already (each choice listens for all results).
    const Buttons buttons = Of(resident);
    *buttons.clickable = true;
    // The flag is already up again at this point, so after Fail the unlock button stays and can be
    // tapped once more. A value other than the two known ones throws instead of unlocking
    // anything.
    switch (result) {
    case RWCallback::Fail: return;
    case RWCallback::Success: break;
    default: throw std::out_of_range("rewarded result " + std::to_string(static_cast<int>(result)) + " is neither Success nor Fail");
    }
    if (Managers::SimsManager* residents = sims.Get()) {
        switch (resident) {
        case Resident::Woman: residents->UnlockSimWoman(); break;
        case Resident::Man: residents->UnlockSimMan(); break;
        case Resident::Pet: residents->UnlockSimPet(); break;
        }
    }
    // Swaps the buttons at once, without waiting for the next OpenButtons to read the stored
    // unlock.
    ShowUnlocked(resident, true);
}

void SimUpgradeButtonsHandler::OnUpgradeClicked(Resident resident) {
    // Taps are switched off first, so no second resident can be sent off by these buttons while
    // this one is being dressed. The second argument is false, so the exit button comes in as the
    // way back.
    ChangeActiveAllButtons(false, false);
    HapticManager::Haptic(HapticType::LightImpact);
    const Sim* sim = SimOf(resident);
    Sims::StateMachine::SimStateManager* states = sim != nullptr ? sim->simStateManager.Get() : nullptr;
    Sims::StateMachine::UpgradeState* upgrade = states != nullptr ? states->upgradeState.Get() : nullptr;
    // The state is only changed when the resident, its state manager and its upgrade state are all
    // there.
    if (upgrade != nullptr) states->ChangeState(*upgrade, nullptr);
    Kiln::Analytics::AnalyticsManager::LogCharUpgradeClicked(Of(resident).name);
}

void SimUpgradeButtonsHandler::OnExitClicked() {
    const RoomNavMeshSystem::WaitingPlaceHolder* places = waitingPlaces.Get();
    const Sims::WaitingPlace* place = places != nullptr ? places->upgradePlace.Get() : nullptr;
    // The resident is found by the place it occupies and is not remembered from the upgrade tap,
    // so the place is the single source for who is being dressed.
    const Sim* dressed = place != nullptr ? place->CurrentSim().Get() : nullptr;
    // A second tap while the exit button shrinks away finds nobody left on the place.
    if (dressed == nullptr) return;
    ChangeActiveAllButtons(true, false);
    HapticManager::Haptic(HapticType::LightImpact);
    Sims::StateMachine::SimStateManager* states = dressed->simStateManager.Get();
    Sims::StateMachine::UpgradeState* upgrade = states != nullptr ? states->upgradeState.Get() : nullptr;
    // Leaves through the upgrade state's own ExitState, called directly and not by way of
    // ChangeState.
    if (upgrade != nullptr) upgrade->ExitState(*states);
}

void SimUpgradeButtonsHandler::ChangeActiveAllButtons(bool willActive, bool isBonusUI) {
    // Comes before the slide, so a resident whose last item reached its top level during dressing
    // returns with "MAX" already on its button.
    ControlMaxText();
    if (SimButtonsAnimationHandler* animation = simButtonsAnimationHandler.Get()) animation->MoveObjects(willActive, isBonusUI);
    for (const Resident resident : {Resident::Woman, Resident::Man, Resident::Pet}) {
        const Buttons buttons = Of(resident);
        // Both buttons are set, the hidden one included, so the right setting is in place when
        // ShowUnlocked swaps them.
        SetInteractable(buttons.unlock, willActive);
        SetInteractable(buttons.upgrade, willActive);
    }
}

// Can be repeated without harm: ControlMaxText calls it again on each check for a resident already
// at the top.
void SimUpgradeButtonsHandler::MarkMax(Resident resident) {
    const Buttons buttons = Of(resident);
    if (Engine::Text* label = buttons.label.Get()) label->SetText(std::string(MaxText));
    if (Engine::GameObject* arrow = buttons.arrow.Get()) arrow->SetActive(false);
    if (Engine::GameObject* background = buttons.arrowBackground.Get()) background->SetActive(false);
}

void SimUpgradeButtonsHandler::ControlMaxText() {
    for (const Resident resident : {Resident::Man, Resident::Woman}) {
        const Sim* sim = SimOf(resident);
        // All three items must be at the top: with two at their last level and the third one below
        // it, the label stays as it was.
        if (sim != nullptr && AtTop(sim->item1) && AtTop(sim->item2) && AtTop(sim->item3)) MarkMax(resident);
    }
    const Sim* pet = SimOf(Resident::Pet);
    if (pet != nullptr && AtTop(pet->item1)) MarkMax(Resident::Pet);
}

} // namespace Main::Scripts::UserInterface
