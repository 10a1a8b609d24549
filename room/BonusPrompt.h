#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kiln::UI {
class BouncyButton;
}

// One themed bonus-level offer of the room: a panel that grows in over a
// darkening backdrop, with a claim button that answers once per showing.
class BonusPrompt final : public Engine::Component {
public:
    static constexpr float scaleDuration = 0.35f;
    // How dark the backdrop gets.
    static constexpr float overlayAlpha = 0.65f;

    Engine::Ref<Kiln::UI::BouncyButton> claimBtn;
    Engine::Ref<Engine::GameObject> panelHolder;
    // The full-screen dimming image behind the panel.
    Engine::Ref<Engine::Image> blackOverlay;
    // Raised when the claim button is pressed, once per Setup.
    Engine::Event<> OnOfferResultCallback;
    bool isClaimClicked = false;

    [[nodiscard]] Engine::GameObject* PanelHolder() const { return panelHolder.Get(); }

    // Opens the prompt anew: the claim answers again, the panel grows in and the backdrop darkens.
    void Setup();
    void ClaimBtnClicked();

protected:
    void Awake() override;

private:
    Engine::Subscription claimClicked;
};

// The reward line of a bonus prompt, "EARN x{0} STARS!", from the remote star count.
class BonusStarLevelSetter final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> starText;

    [[nodiscard]] static std::string RewardText();

protected:
    void OnEnable() override;
};
