/*
 * Runs one bonus offer at a time. ShowPrompt takes the slot, starts a delayed reveal and keeps the
 * caller's callback; Claimed announces the result, frees the slot and runs that callback. The flag
 * isPromptOnShow guards the slot from the moment an offer is accepted, before the prompt can be
 * seen, until it is claimed. Static helpers keep a shown flag for each type and id in the
 * preferences.
 */
#include "room/BonusUI.h"

#include "room/BonusPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "framework/UIManager.h"
#include "map/AdventureUI.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/PrefKeyFormats.h"

#include <stdexcept>
#include <string>
#include <utility>

std::string_view BonusUI::PromptTypeName(PromptType type) {
    const std::string_view name = Main::Scripts::GamePlay::PromptTypeName(type);
    if (!name.empty()) return name;
    throw std::out_of_range("bonus prompt type out of range: " + std::to_string(static_cast<int>(type)));
}

BonusPrompt* BonusUI::PromptOf(PromptType type) const {
    switch (type) {
    case PromptType::Sock: return sockPrompt.Get();
    case PromptType::Plate: return platePrompt.Get();
    case PromptType::Tshirt: return tshirtPrompt.Get();
    case PromptType::Fabric: return fabricPrompt.Get();
    case PromptType::Book: return bookPrompt.Get();
    case PromptType::EyeShadow: return eyeShadowPrompt.Get();
    case PromptType::None: break;
    }
    throw std::out_of_range("bonus prompt type out of range: " + std::to_string(static_cast<int>(type)));
}

void BonusUI::SetPromptShown(PromptType type, int id) {
    Engine::Preferences().SetInt(Main::Scripts::PrefKeyFormats::PromptShown(PromptTypeName(type), id), 1);
}

bool BonusUI::GetPromptShown(PromptType type, int id) {
    return Engine::Preferences().GetInt(Main::Scripts::PrefKeyFormats::PromptShown(PromptTypeName(type), id), 0) == 1;
}

// The cast checks no range; PromptOf in the other overload throws for a value that names no
// prompt.
void BonusUI::ShowPrompt(int id, int type, std::function<void()> OnPromptCallback) {
    ShowPrompt(id, static_cast<PromptType>(type), std::move(OnPromptCallback));
}

void BonusUI::ShowPrompt(int id, PromptType type, std::function<void()> OnPromptCallback) {
    // The type is checked first: a bad one leaves the room as it was.
    BonusPrompt* prompt = PromptOf(type);
    if (prompt == nullptr) return;
    // A second call while one is up would answer one claim twice; the
    // tutorial keeps the room to itself.
    if (isPromptOnShow || Main::Scripts::PlayerPrefKeys::IsRoomFTUE() == 1) return;
    if (Kiln::UI::AdventureUI* adventure = adventureUI.Get()) adventure->ClosePlayButton();
    if (Kiln::UI::UIManager* root = ui.Get()) root->promptOpen = true;
    lastCalledPrompt = type;
    showing.Stop();
    showing = StartRoutine(ShowAfterDelay(prompt));
    // Set before OnPromptOpen is raised, so a listener that calls ShowPrompt again is turned away.
    isPromptOnShow = true;
    OnPromptOpen.Invoke();
    // Stored when the offer is accepted, so the id counts as shown even before ShowDelay has
    // passed.
    if (id != 0) SetPromptShown(type, id);
    onClaim = std::move(OnPromptCallback);
    claim = prompt->OnOfferResultCallback.Subscribe([this] { Claimed(); });
}

Engine::Routine BonusUI::ShowAfterDelay(Engine::Ref<BonusPrompt> prompt) {
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(ShowDelay);
    // The prompt may have gone during the wait, so the reference is tested again before use.
    if (!prompt) co_return;
    prompt->GetGameObject().SetActive(true);
    prompt->Setup();
}

void BonusUI::Claimed() {
    // Raised first, while lastCalledPrompt still holds the claimed type.
    OnOfferResultCallback.Invoke(lastCalledPrompt);
    lastCalledPrompt = PromptType::None;
    // One listener at a time is all a prompt ever has: the one just heard.
    claim.Reset();
    isPromptOnShow = false;
    OnPromptClose.Invoke();
    // The callback is moved to a local and the field emptied before the call, so a callback that
    // offers another prompt can store a new one without losing it afterwards.
    const std::function<void()> play = std::move(onClaim);
    onClaim = nullptr;
    if (play) play();
}
