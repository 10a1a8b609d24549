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

// The faces, panels and padlock of one power-up button on its object.
void Dress(Engine::World& world, PowerUpButton& power, const std::string& name, const std::string& caption) {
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
    Label(Place(world, name + "Caption", root, Centre, {0.0f, 20.0f}, {ButtonSize, 80.0f}), caption, 46.0f);

    Engine::RectTransform& coins = Place(world, name + "CoinPanel", root, Bottom, {0.0f, 0.0f}, {170.0f, 60.0f});
    Paint(coins, PanelColor, false);
    Paint(Place(world, "Coin", coins.GetTransform(), {0.0f, 0.5f}, {28.0f, 0.0f}, {44.0f, 44.0f}), Gold, false, "Circle");
    power.priceTMP = &Label(Place(world, "Price", coins.GetTransform(), Centre, {22.0f, 0.0f}, {110.0f, 56.0f}), "", 40.0f);
    power.coinPanel = &coins.GetGameObject();

    Engine::RectTransform& video = Place(world, name + "VideoPanel", root, Bottom, {0.0f, 0.0f}, {170.0f, 60.0f});
    Paint(video, VideoColor, false);
    Label(Cover(world, "Video", video.GetTransform()), "FREE", 40.0f);
    power.rewardedChoice = &AddRewardedChoice(world, power.GetGameObject(), video.GetTransform(), power.RewardKey());
    power.rwPanel = &video.GetGameObject();

    Engine::RectTransform& lock = Cover(world, name + "Lock", root);
    Paint(lock, Dim, false);
    Engine::RectTransform& padlock = Place(world, "Padlock", lock.GetTransform(), Centre, {0.0f, 0.0f}, {90.0f, 110.0f});
    Paint(padlock, Grey, false);
    power.lockOverlay = &lock.GetGameObject();
    power.padlock = &padlock.GetGameObject();
    lock.GetGameObject().SetActive(false);
}

template <class Power>
Power& BuildButton(Engine::World& world, Engine::Transform& screen, const std::string& name, float x, const std::string& caption) {
    Engine::RectTransform& holder = Place(world, name, screen, BottomLeft, {x, ButtonsY}, {ButtonSize, ButtonSize});
    auto& power = holder.GetGameObject().AddComponent<Power>();
    Dress(world, power, name, caption);
    return power;
}
} // namespace

PowerUpButtons BuildPowerUpButtons(Engine::World& world, Engine::Transform& screen) {
    const Engine::World::ConstructionBatch batch(world);
    PowerUpButtons buttons;
    buttons.hintHelper = &world.CreateObject("HintHelper").AddComponent<GamePlay::HintHelper>();
    buttons.undo = &BuildButton<UndoButton>(world, screen, "UndoButton", 150.0f, "UNDO");
    buttons.hint = &BuildButton<HelpButton>(world, screen, "HintButton", 380.0f, "HINT");
    // The tutorial level shows neither.
    buttons.undo->SetButton(true);
    buttons.hint->SetButton(true);
    return buttons;
}

} // namespace Main::Scripts::UserInterface
