#include "rewards/SuccessPanelHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "puzzle/GameStates.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Main::Scripts::UserInterface {

namespace {

constexpr const char* kEarnedStarCount = "earned_star_count";
constexpr const char* kPlayerStar = "PlayerStar";

// Moves the pending stars into the balance. Saved values are outside input:
// a negative balance or pending count counts as none, and the sum stops at
// the largest balance there is.
void CreditEarnedStars() {
    Engine::PreferenceStore& store = Engine::Preferences();
    const std::int64_t balance = std::max(0, store.GetInt(kPlayerStar, 0));
    const std::int64_t earned = std::max(0, store.GetInt(kEarnedStarCount, 0));
    const std::int64_t credited = std::min<std::int64_t>(balance + earned, std::numeric_limits<std::int32_t>::max());
    store.SetInt(kPlayerStar, static_cast<std::int32_t>(credited));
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
