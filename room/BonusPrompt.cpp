/*
 * Runs a bonus offer that can be shown repeatedly: Setup rearms the claim and animates the panel
 * and backdrop in, and the button's click, subscribed in Awake, reaches listeners through
 * OnOfferResultCallback at most once until the next Setup. A separate component writes the remote
 * reward amount into a label whenever it is enabled.
 */
#include "room/BonusPrompt.h"

#include "engine/tweens/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/BouncyButton.h"
#include "shell/RemoteConfigsManager.h"

#include <string>

void BonusPrompt::Awake() {
    if (Kiln::UI::BouncyButton* button = claimBtn.Get()) {
        claimClicked = button->OnClick.Subscribe([this] { ClaimBtnClicked(); });
    }
}

void BonusPrompt::Setup() {
    isClaimClicked = false;
    if (Engine::GameObject* panel = panelHolder.Get()) {
        Engine::Transform& grown = panel->GetTransform();
        grown.SetLocalScale(Engine::Vector3::Zero());
        Engine::Tweens::Scale(grown, 1.0f, scaleDuration);
    }
    if (Engine::Image* overlay = blackOverlay.Get()) {
        Engine::Color clear = overlay->GetColor();
        // Only the alpha is reset, so the backdrop keeps its tint and fades from clear to 0.65.
        clear.a = 0.0f;
        overlay->SetColor(clear);
        Engine::Tweens::Fade([overlay] { return overlay->GetColor(); }, [overlay](const Engine::Color& color) { overlay->SetColor(color); },
                             overlayAlpha, scaleDuration)
            .SetTarget(overlay->GetGameObject());
    }
}

void BonusPrompt::ClaimBtnClicked() {
    if (isClaimClicked) return;
    isClaimClicked = true;
    OnOfferResultCallback.Invoke();
}

std::string BonusStarLevelSetter::RewardText() {
    return "EARN x" + std::to_string(RemoteConfigsManager::Values().BonusLevelEarnedStar) + " STARS!";
}

void BonusStarLevelSetter::OnEnable() {
    if (Engine::Text* text = starText.Get()) text->SetText(RewardText());
}
