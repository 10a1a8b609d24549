/*
 * Runs the prompt from opening to closing and turns a payment or a watched video into energy. Two
 * flags guard it: open is set from the first frame until the shrink has ended, and closing marks
 * the shrink itself, when purchases and new video requests are refused. Both ways of paying end in
 * the meter's AddEnergy and then in ClosePanelHolder, which also gives back the interface root's
 * promptOpen.
 */
#include "economy/OutOfEnergyPrompt.h"

#include "ads/AnalyticsManager.h"
#include "ads/RWManager.h"
#include "ads/RewardedChoice.h"
#include "economy/CurrencyUI.h"
#include "economy/EnergyBar.h"
#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "framework/UIManager.h"
#include "shell/GlobalSettings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Economy::GameEconomy;
using Kiln::UI::Currency::CurrencyUI;
using Settings = GlobalSettings::GlobalSettings;
} // namespace

void OutOfEnergyPrompt::Awake() {
    if (auto* button = closeButton.Get()) closeClicked = button->OnClick.Subscribe([this] { ClosePanelHolder(); });
    if (auto* button = rewardedButton.Get()) rewardedClicked = button->OnClick.Subscribe([this] { WatchVideo(); });
    if (auto* button = currencyButton.Get()) currencyClicked = button->OnClick.Subscribe([this] { BuyWithMoney(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewardedResult = choice->OnResult.Subscribe([this](RWCallback result) { VideoResult(result); });
    }
}

void OutOfEnergyPrompt::OpenPanelHolder() {
    Kiln::UI::UIManager* interfaceRoot = root.Get();
    if (open || (interfaceRoot != nullptr && interfaceRoot->promptOpen)) return;
    if (interfaceRoot != nullptr) interfaceRoot->promptOpen = true;
    open = true;
    closing = false;
    // The offer shows what fits in the tank: at 65 of 70 the room is 5, so a buying amount of 20
    // reads "+5". The room stops at 0 because the current energy can exceed the tank size.
    const int room = std::max(GameEconomy::MaxEnergy() - GameEconomy::CurrentEnergy(), 0);
    if (auto* text = energyAmount.Get()) text->SetText("+" + std::to_string(std::min(Settings::Current().EnergyBuyingAmount, room)));
    if (auto* text = energyPrice.Get()) text->SetText(std::to_string(Settings::Current().EnergyBuyingCost));
    if (auto* backdrop = mainBackground.Get()) backdrop->SetActive(true);
    RefreshCurrencyButton();
    // Each opening offers the video afresh.
    rewardedButtonCanPressed = true;
    if (RewardedChoice* choice = rewardedChoice.Get()) choice->Release();
    Engine::GameObject* panel = panelHolder.Get();
    if (panel == nullptr) return;
    panel->SetActive(true);
    // Starts from nothing, so that the tween grows the panel to full size.
    panel->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(panel->GetTransform(), 1.0f, openDuration).SetEase(openTween);
}

void OutOfEnergyPrompt::RefreshCurrencyButton() const {
    if (auto* button = currencyButton.Get()) button->SetInteractable(GameEconomy::HasPlayerEnoughMoney(Settings::Current().EnergyBuyingCost));
}

Engine::Vector3 OutOfEnergyPrompt::CurrencyButtonPosition() const {
    const auto* button = currencyButton.Get();
    return button != nullptr ? button->GetTransform().Position() : GetTransform().Position();
}

void OutOfEnergyPrompt::BuyWithMoney() {
    // A press while the prompt shrinks away would pay a second time.
    if (!open || closing) return;
    // The button shows the balance as it was at the last refresh, so the price is checked again at
    // the moment of paying.
    if (!GameEconomy::HasPlayerEnoughMoney(Settings::Current().EnergyBuyingCost)) return;
    Kiln::Analytics::AnalyticsManager::LogEnergyBought(false);
    // The energy and its price land together: a kill between two writes
    // would give the energy for nothing or take the money for nothing.
    Engine::PreferenceTransaction purchase;
    if (EnergyBar* bar = Bar()) bar->AddEnergy(CurrencyButtonPosition());
    if (CurrencyUI* display = currency.Get()) display->SpendMoney(Settings::Current().EnergyBuyingCost, true);
    purchase.Commit();
    ClosePanelHolder();
    RefreshCurrencyButton();
}

void OutOfEnergyPrompt::WatchVideo() {
    if (!open || closing || !rewardedButtonCanPressed) return;
    RewardedChoice* choice = rewardedChoice.Get();
    if (choice == nullptr || RWManager::Instance() == nullptr) return;
    // Cleared first: in test mode the result comes before the request returns.
    rewardedButtonCanPressed = false;
    // When the request is refused no result will follow to free the button, so it is freed here.
    if (!choice->Request()) rewardedButtonCanPressed = true;
}

void OutOfEnergyPrompt::VideoResult(RWCallback result) {
    // Success or failure, the request is over, so the button is freed before the result is looked
    // at.
    rewardedButtonCanPressed = true;
    switch (result) {
    case RWCallback::Fail:
        return;
    case RWCallback::Success:
        Engine::Log::Info("Get rewarded");
        Kiln::Analytics::AnalyticsManager::LogEnergyBought(true);
        // Neither open nor closing is tested, so a reward that comes in after the player has
        // closed the prompt is still paid out; ClosePanelHolder then simply returns.
        if (EnergyBar* bar = Bar()) bar->AddEnergy(CurrencyButtonPosition());
        ClosePanelHolder();
        return;
    }
    // Reached only by a value that matches neither case, since both return.
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

void OutOfEnergyPrompt::ClosePanelHolder() {
    if (!open || closing) return;
    closing = true;
    if (auto* backdrop = mainBackground.Get()) backdrop->SetActive(false);
    // Runs once the panel is out of sight. Until then open stays true, so OpenPanelHolder cannot
    // start a second showing in the middle of the shrink.
    const auto finish = [this] {
        if (Engine::GameObject* panel = panelHolder.Get()) {
            panel->SetActive(false);
            panel->GetTransform().SetLocalScale(Engine::Vector3::One());
        }
        open = false;
        closing = false;
        if (Kiln::UI::UIManager* interfaceRoot = root.Get()) interfaceRoot->promptOpen = false;
    };
    Engine::GameObject* panel = panelHolder.Get();
    // With no panel there is no tween to wait for, and promptOpen must still be cleared or other
    // prompts would stay blocked.
    if (panel == nullptr) {
        finish();
        return;
    }
    Engine::Tweens::Scale(panel->GetTransform(), 0.0f, closeDuration).SetEase(closeTween).OnComplete(finish);
}

} // namespace Main::Scripts::UserInterface
