#include "puzzle/PowerUpButtons.h"

#include "ads/RewardedChoice.h"
#include "engine/core/GameObject.h"
#include "framework/BouncyButton.h"
#include "framework/BouncyButtonSettings.h"
#include "framework/InterfaceParts.h"
#include "puzzle/HelpButton.h"
#include "puzzle/HintHelper.h"
#include "puzzle/UndoButton.h"

#include <string>

namespace Main::Scripts::UserInterface {

namespace {
using namespace Kiln::UI::Parts;

constexpr Engine::Vector2 BottomLeft{0.0f, 0.0f};
// Above the banner strip along the bottom edge.
constexpr float ButtonsY = 330.0f;
constexpr float ButtonSize = 200.0f;

// The faces, panels and padlock of one power-up button on its object: its
// icon over its caption, a price tag or a video tag along the bottom, and
// while locked a greyed face with the padlock badge in its corner, under
// the caption so that the caption stays readable.
void Dress(Engine::World& world, PowerUpButton& power, const std::string& name, const std::string& caption,
           const std::string& sprite) {
    Engine::RectTransform& face = *Engine::RectTransform::Of(power.GetGameObject());
    Paint(face, ButtonColor, true);
    auto& button = face.GetGameObject().AddComponent<Kiln::UI::BouncyButton>();
    const Kiln::UI::BouncyButtonSettings& settings = Kiln::UI::ButtonSettings();
    button.duration = settings.duration;
    button.strech = settings.stretch;
    button.bump = settings.bump;
    button.playAnimOnEnable = true;
    power.btn = &button;
    Engine::Transform& root = face.GetTransform();

    Engine::RectTransform& lock = Cover(world, name + "Lock", root);
    Paint(lock, Grey.WithAlpha(0.8f), false);
    power.lockOverlay = &lock.GetGameObject();
    lock.GetGameObject().SetActive(false);

    Icon(world, name + "Icon", root, Centre, {0.0f, 42.0f}, 84.0f, sprite);
    OutlinedLabel(Place(world, name + "Caption", root, Centre, {0.0f, -14.0f}, {ButtonSize - 16.0f, 56.0f}), caption, 42.0f);

    Engine::RectTransform& coins = Place(world, name + "CoinPanel", root, Bottom, {0.0f, 34.0f}, {168.0f, 54.0f});
    Paint(coins, PanelColor, false);
    power.priceTMP = &Label(Cover(world, "Price", coins.GetTransform()), "", 38.0f);
    CoinCaption(world, coins, *power.priceTMP, "400");
    power.coinPanel = &coins.GetGameObject();

    Engine::RectTransform& video = Place(world, name + "VideoPanel", root, Bottom, {0.0f, 34.0f}, {168.0f, 54.0f});
    Paint(video, VideoColor, false);
    Engine::Text& free = Label(Cover(world, "Video", video.GetTransform()), "FREE", 38.0f);
    power.rewardedChoice = &AddRewardedChoice(world, power.GetGameObject(), video.GetTransform(), power.RewardKey());
    power.rewardedChoice->spinner->adsIcon = &VideoCaption(world, video, free, "FREE");
    power.rwPanel = &video.GetGameObject();

    // The badge sits on the lock's corner, half outside the face, as a sticker would.
    Engine::RectTransform& padlock = Place(world, "Padlock", lock.GetTransform(), TopRight, {-6.0f, -6.0f}, {92.0f, 92.0f});
    Paint(padlock, IconWhite, false, "PadlockBadge").SetPreserveAspect(true);
    power.padlock = &padlock.GetGameObject();
}

template <class Power>
Power& BuildButton(Engine::World& world, Engine::Transform& screen, const std::string& name, float x, const std::string& caption,
                   const std::string& sprite) {
    Engine::RectTransform& holder = Place(world, name, screen, BottomLeft, {x, ButtonsY}, {ButtonSize, ButtonSize});
    auto& power = holder.GetGameObject().AddComponent<Power>();
    Dress(world, power, name, caption, sprite);
    return power;
}
} // namespace

PowerUpButtons BuildPowerUpButtons(Engine::World& world, Engine::Transform& screen) {
    const Engine::World::ConstructionBatch batch(world);
    PowerUpButtons buttons;
    buttons.hintHelper = &world.CreateObject("HintHelper").AddComponent<GamePlay::HintHelper>();
    buttons.undo = &BuildButton<UndoButton>(world, screen, "UndoButton", 150.0f, "UNDO", "Undo");
    buttons.hint = &BuildButton<HelpButton>(world, screen, "HintButton", 380.0f, "HINT", "Bulb");
    // The tutorial level shows neither.
    buttons.undo->SetButton(true);
    buttons.hint->SetButton(true);
    return buttons;
}

} // namespace Main::Scripts::UserInterface
