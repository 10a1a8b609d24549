#include "rewards/SuccessPanelHandler.h"

#include "engine/core/GameObject.h"
#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "puzzle/GameStates.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

#include <algorithm>
#include <string>

namespace Main::Scripts::UserInterface {

namespace {

constexpr const char* kEarnedStarCount = "earned_star_count";

// Moves the pending stars into the balance. Saved values are outside input:
// a negative pending count counts as none.
void CreditEarnedStars() {
    Engine::PreferenceStore& store = Engine::Preferences();
    Kiln::Economy::GameEconomy::AdjustPlayerStar(std::max(0, store.GetInt(kEarnedStarCount, 0)));
    store.SetInt(kEarnedStarCount, 0);
}

} // namespace

void SuccessPanelHandler::OpenPanel() {
    GetGameObject().SetActive(true);
    Engine::Text* heading = levelTMP.Get();
    if (heading == nullptr) return;
    // The level was reported complete before the panel opens, so CurrentLevel already names the next one.
    heading->SetText(ProgressionMap::ItemPrefKeys::BonusLevelReady()
                         ? std::string("BONUS LEVEL COMPLETED!")
                         : "LEVEL " + std::to_string(PlayerPrefKeys::CurrentLevel() - 1) + " COMPLETED!");
}

void SuccessPanelHandler::OpenStars(int starCount) {
    if (isAlreadySucceed) return;
    isAlreadySucceed = true;
    _starCount = starCount;
}

void SuccessPanelHandler::OnEnable() {
    if (Engine::Button* button = continueBtn.Get()) {
        continueClicked = button->OnClick.Subscribe([this] { OnContinueClicked(); });
    }
}

void SuccessPanelHandler::OnDisable() { continueClicked.Reset(); }

void SuccessPanelHandler::OnContinueClicked() {
    if (alreadyClicked) return;
    alreadyClicked = true;
    if (Engine::Button* button = continueBtn.Get()) button->SetInteractable(false);
    CreditEarnedStars();
    if (auto* states = Managers::GameStates::Instance()) states->LoadAdventureScene();
}

} // namespace Main::Scripts::UserInterface
