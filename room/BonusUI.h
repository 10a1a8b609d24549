#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "puzzle/PromptType.h"

#include <array>
#include <functional>
#include <string_view>

class BonusPrompt;
namespace Kiln::UI {
class AdventureUI;
class UIManager;
} // namespace Kiln::UI

// The room's bonus-level offer: one of six themed prompts (sock, plate,
// T-shirt, fabric, book, eye shadow), shown over the room while a bonus
// level is due. It takes the play button and the room's taps away while
// it is up; claiming it raises OnOfferResultCallback and runs the caller's
// callback, which starts the bonus level.
//
// OnPromptOpen and OnPromptClose tell the rest of the room's screen (the
// residents' buttons slide away under the prompt and come back after it).
class BonusUI final : public Engine::Component {
public:
    using PromptType = Main::Scripts::GamePlay::PromptType;
    // Seconds between the call and the prompt's appearance.
    static constexpr float ShowDelay = 0.5f;

    Engine::Ref<BonusPrompt> eyeShadowPrompt;
    Engine::Ref<BonusPrompt> platePrompt;
    Engine::Ref<BonusPrompt> fabricPrompt;
    Engine::Ref<BonusPrompt> bookPrompt;
    Engine::Ref<BonusPrompt> tshirtPrompt;
    Engine::Ref<BonusPrompt> sockPrompt;
    // Wired by the scene: the play button it closes and the flag that stops the room's taps.
    Engine::Ref<Kiln::UI::AdventureUI> adventureUI;
    Engine::Ref<Kiln::UI::UIManager> ui;

    // A prompt was claimed, with its type.
    Engine::Event<PromptType> OnOfferResultCallback;
    Engine::Event<> OnPromptOpen;
    Engine::Event<> OnPromptClose;
    bool isPromptOnShow = false;
    PromptType lastCalledPrompt = PromptType::None;

    // Shows the prompt of `type` (Sock..EyeShadow; others are out of range)
    // after a short delay; a claim runs OnPromptCallback. An id other than
    // 0 is remembered as shown. Ignored while a prompt is up or the room
    // tutorial runs.
    void ShowPrompt(int id, PromptType type, std::function<void()> OnPromptCallback);
    // The same with the type's value, as the room's items pass it.
    void ShowPrompt(int id, int type, std::function<void()> OnPromptCallback);

    static void SetPromptShown(PromptType type, int id);
    [[nodiscard]] static bool GetPromptShown(PromptType type, int id);

    // The prompt of a type; out of range for None and values past EyeShadow.
    [[nodiscard]] BonusPrompt* PromptOf(PromptType type) const;
    [[nodiscard]] static std::string_view PromptTypeName(PromptType type);

private:
    void Claimed();
    Engine::Routine ShowAfterDelay(Engine::Ref<BonusPrompt> prompt);

    Engine::Subscription claim;
    Engine::RoutineHandle showing;
    std::function<void()> onClaim;
};
