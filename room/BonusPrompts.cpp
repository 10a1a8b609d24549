/*
 * Builds one hidden prompt for each row of a theme table and stores it in the matching field of a
 * single BonusUI component. BuildPrompt creates the objects of one prompt, wires the parts that
 * its components refer to and leaves the root inactive. BuildBonusUI runs it for each row and
 * picks the field by the row's type. Showing a prompt is left to BonusUI, which activates the root
 * later.
 */
#include "room/BonusPrompts.h"

#include "room/BonusPrompt.h"
#include "room/BonusPromptAnimationHandler.h"
#include "room/BonusUI.h"

#include "engine/core/GameObject.h"
#include "framework/BouncyButton.h"
#include "framework/InterfaceParts.h"
#include "rewards/CardSwapIllustration.h"
#include "rewards/RewardPanels.h"
#include "shell/SoundOnShow.h"

#include <string>

namespace Main::Scripts::Room {

namespace {
using namespace Kiln::UI::Parts;
namespace Screens = Main::Scripts::UserInterface;

// Each theme's title and the faces of its two cards, a lighter and a deeper
// step of one family, as a deck of the theme shows them.
struct Theme {
    BonusUI::PromptType type;
    const char* title;
    Engine::Color first;
    Engine::Color second;
};

// A row's type decides both the object names and the field that BuildBonusUI fills. A new type
// needs a row here and a case in that switch: with the row alone its prompt is built, but no field
// refers to it.
constexpr Theme Themes[] = {
    {BonusUI::PromptType::Sock, "SOCK BONUS", {0.96f, 0.55f, 0.62f, 1.0f}, {0.78f, 0.27f, 0.42f, 1.0f}},
    {BonusUI::PromptType::Plate, "PLATE BONUS", {0.62f, 0.84f, 0.98f, 1.0f}, {0.27f, 0.52f, 0.86f, 1.0f}},
    {BonusUI::PromptType::Tshirt, "T-SHIRT BONUS", {0.98f, 0.82f, 0.42f, 1.0f}, {0.93f, 0.56f, 0.18f, 1.0f}},
    {BonusUI::PromptType::Fabric, "FABRIC BONUS", {0.66f, 0.9f, 0.66f, 1.0f}, {0.27f, 0.65f, 0.4f, 1.0f}},
    {BonusUI::PromptType::Book, "BOOK BONUS", {0.8f, 0.66f, 0.96f, 1.0f}, {0.5f, 0.33f, 0.8f, 1.0f}},
    {BonusUI::PromptType::EyeShadow, "EYE SHADOW BONUS", {0.98f, 0.7f, 0.86f, 1.0f}, {0.72f, 0.35f, 0.7f, 1.0f}},
};

// The type's name is the stem of the other names: Sock gives the object "SockPrompt" and the card
// picture "CardSock". PromptTypeName throws for a type without a name, before any object has been
// created.
BonusPrompt& BuildPrompt(Engine::World& world, Engine::Transform& parent, const Theme& theme) {
    const std::string name(BonusUI::PromptTypeName(theme.type));
    Engine::RectTransform& root = Cover(world, name + "Prompt", parent);
    auto& prompt = root.GetGameObject().AddComponent<BonusPrompt>();
    root.GetGameObject().AddComponent<Kiln::Audio::SoundOnShow>().effect = Engine::SoundEffect::PromptOpen;
    // The overlay starts with zero alpha, so it darkens nothing until its colour is changed.
    prompt.blackOverlay = &Paint(Cover(world, "BlackOverlay", root.GetTransform()), {0.0f, 0.0f, 0.0f, 0.0f}, true, "Rect");

    // The heading, cards, reward line and button are children of this panel, so moving or scaling
    // it carries them along. The overlay is its sibling and stays put.
    Engine::RectTransform& panel = Place(world, "PanelHolder", root.GetTransform(), Centre, {0.0f, 60.0f}, {960.0f, 1320.0f});
    Paint(panel, PanelColor, true);
    prompt.panelHolder = &panel.GetGameObject();
    Engine::Transform& face = panel.GetTransform();
    Label(Place(world, "Heading", face, Top, {0.0f, -120.0f}, {900.0f, 140.0f}), theme.title, 88.0f);

    // The cards wear the theme's picture, as the bonus level's cards do.
    const std::string sprite = "Card" + name;
    Screens::CardSwapIllustration& cards =
        Screens::BuildCardSwapIllustration(world, face, {0.0f, 160.0f}, {theme.first, sprite}, {theme.second, sprite});
    // The reference is assigned after the component is added; the handler's OnEnable does nothing
    // while it is null.
    cards.GetGameObject().AddComponent<Screens::BonusPromptAnimationHandler>().animation = &cards;

    Engine::Text& reward = Label(Place(world, "Reward", face, Centre, {0.0f, -200.0f}, {900.0f, 110.0f}), "", 64.0f, Gold);
    root.GetGameObject().AddComponent<BonusStarLevelSetter>().starText = &reward;
    prompt.claimBtn = &Bouncy(world, Place(world, "ClaimButton", face, Centre, {0.0f, -420.0f}, {560.0f, 180.0f}), "PLAY", 88.0f);
    // BonusUI::ShowAfterDelay activates this root and then calls Setup on the prompt.
    root.GetGameObject().SetActive(false);
    return prompt;
}
} // namespace

// Fills the six prompt references but leaves adventureUI and ui unset; BonusUI::ShowPrompt skips
// either of them while it is null.
BonusUI& BuildBonusUI(Engine::World& world, Engine::Transform& screen) {
    // A named local, so the batch lasts until the function returns and spans the whole tree. An
    // unnamed temporary would end on this line.
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& holder = Cover(world, "BonusUI", screen);
    auto& bonus = holder.GetGameObject().AddComponent<BonusUI>();
    for (const Theme& theme : Themes) {
        BonusPrompt& prompt = BuildPrompt(world, holder.GetTransform(), theme);
        switch (theme.type) {
        case BonusUI::PromptType::Sock: bonus.sockPrompt = &prompt; break;
        case BonusUI::PromptType::Plate: bonus.platePrompt = &prompt; break;
        case BonusUI::PromptType::Tshirt: bonus.tshirtPrompt = &prompt; break;
        case BonusUI::PromptType::Fabric: bonus.fabricPrompt = &prompt; break;
        case BonusUI::PromptType::Book: bonus.bookPrompt = &prompt; break;
        case BonusUI::PromptType::EyeShadow: bonus.eyeShadowPrompt = &prompt; break;
        // No row has this type; the case completes the switch.
        case BonusUI::PromptType::None: break;
        }
    }
    return bonus;
}

} // namespace Main::Scripts::Room
