#include "scenes/GameScreen.h"

#include "scenes/DebugControls.h"
#include "scenes/InterfaceParts.h"

#include "ads/RewardedChoice.h"
#include "economy/CurrencyDisplay.h"
#include "engine/ui/InterfaceBuilder.h"
#include "framework/ObjectPooler.h"
#include "framework/UIManager.h"
#include "puzzle/InGameUI.h"
#include "puzzle/PowerUpButtons.h"
#include "puzzle/SkipButton.h"
#include "puzzle/StarPanelHandler.h"
#include "economy/CurrencyUI.h"
#include "puzzle/FirstLevelTutorial.h"
#include "rewards/DailyRewardButton.h"
#include "rewards/RewardPanels.h"
#include "shell/ItemPrefKeys.h"
#include "tutorials/FtueHandlerUI.h"

#include <string>

namespace Huedeck::GameScreen {

namespace {

using namespace InterfaceParts;
namespace Screens = Main::Scripts::UserInterface;

constexpr Engine::Vector2 kTop{0.5f, 1.0f};
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Color kOverlay{0.0f, 0.0f, 0.0f, 0.35f};

// The fill bar is 600 units long from x = -298, which the star panel's cursor assumes.
constexpr float kBarLength = 600.0f;
constexpr float kBarStart = -298.0f;

// One star of the star panel: child 0 the lost (grey) look, child 1 the gold look.
Engine::GameObject& BuildStar(Engine::World& world, Engine::Transform& panel, int slot, float x) {
    Engine::RectTransform& star = Place(world, "Star" + std::to_string(slot), panel, kCentre, {x, 45.0f}, {70.0f, 70.0f});
    Engine::RectTransform& grey = Cover(world, "Lost", star.GetTransform());
    Paint(grey, kGrey, false, "Circle");
    grey.GetGameObject().SetActive(false);
    Paint(Cover(world, "Gold", star.GetTransform()), kGold, false, "Circle");
    return star.GetGameObject();
}

Screens::StarPanelHandler& BuildStarPanel(Engine::World& world, Engine::Transform& screen) {
    Engine::RectTransform& panel = Place(world, "StarPanel", screen, kTop, {0.0f, -355.0f}, {980.0f, 170.0f});
    Paint(panel, kPanelColor, false);
    auto& handler = panel.GetGameObject().AddComponent<Screens::StarPanelHandler>();
    const float barCentre = kBarStart + kBarLength * 0.5f;
    Paint(Place(world, "FillBack", panel.GetTransform(), kCentre, {barCentre, -15.0f}, {kBarLength, 34.0f}), kGrey, false);
    Engine::Image& fill = Paint(Place(world, "Fill", panel.GetTransform(), kCentre, {barCentre, -15.0f}, {kBarLength, 34.0f}),
                                kGold, false, "Rect");
    fill.SetType(Engine::ImageType::Filled);
    fill.SetFillMethod(Engine::FillMethod::Horizontal);
    handler.fillImage = &fill;
    Engine::RectTransform& cursor =
        Place(world, "Cursor", panel.GetTransform(), kCentre, {kBarStart + kBarLength, -55.0f}, {28.0f, 40.0f});
    Paint(cursor, kTextColor, false, "Rect");
    handler.cursor = &cursor.GetGameObject();
    handler.moveCountTMP = &Label(Place(world, "MovesLeft", panel.GetTransform(), kCentre, {-400.0f, 0.0f}, {150.0f, 120.0f}),
                                  "0", 72.0f);
    // Lost from the right: the third star goes first.
    handler.stars = {&BuildStar(world, panel.GetTransform(), 3, 150.0f), &BuildStar(world, panel.GetTransform(), 2, 0.0f),
                     &BuildStar(world, panel.GetTransform(), 1, -150.0f)};
    return handler;
}

Screens::SkipButton& BuildSkipButton(Engine::World& world, Engine::Transform& screen, const std::string& name, bool free) {
    Engine::RectTransform& holder = Place(world, name, screen, {1.0f, 0.0f}, {-190.0f, 330.0f}, {280.0f, 130.0f});
    auto& skip = holder.GetGameObject().AddComponent<Screens::SkipButton>();
    Engine::RectTransform& face = Cover(world, "Button", holder.GetTransform());
    skip.btn = &PushButton(world, face, "SKIP", 56.0f);
    Engine::RectTransform& bar1 = Place(world, "Bar1", holder.GetTransform(), {0.5f, 1.0f}, {0.0f, 12.0f}, {240.0f, 8.0f});
    Paint(bar1, kGold, false, "Rect");
    Engine::RectTransform& bar2 = Place(world, "Bar2", holder.GetTransform(), {0.5f, 0.0f}, {0.0f, -12.0f}, {240.0f, 8.0f});
    Paint(bar2, kGold, false, "Rect");
    skip.bar1 = &bar1.GetGameObject();
    skip.bar2 = &bar2.GetGameObject();
    // Only the rewarded skip waits for a video; the free one takes presses at once.
    if (!free) skip.rewardedChoice = &AddRewardedChoice(world, *skip.btn, "skipped_level");
    // A regular level's skip shows when the level starts; the bonus level's free skip when its panel says.
    skip.SetButton(false);
    return skip;
}

// The overlay a press anywhere on starts the level from, with the big level label.
void BuildTapToStart(Engine::World& world, Kiln::UI::InGame::InGameUI& screen) {
    Engine::RectTransform& area = Cover(world, "FullscreenTapToStart", screen.GetTransform());
    Paint(area, kOverlay, true, "Rect");
    Engine::RectTransform& panel = Place(world, "LevelPanel", area.GetTransform(), kCentre, {0.0f, 220.0f}, {800.0f, 200.0f});
    screen.levelPanel = &panel.GetGameObject();
    screen.levelTMP = &Label(panel, "LEVEL", 120.0f);
    Label(Place(world, "TapToStartText", area.GetTransform(), kCentre, {0.0f, -120.0f}, {800.0f, 120.0f}), "TAP TO START",
          64.0f);
}

} // namespace

Parts Build(Engine::World& world) {
    Parts parts;
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Interface");
    parts.root = &canvas.GetGameObject().AddComponent<Kiln::UI::UIManager>();
    Engine::RectTransform& screenRect = Cover(world, "InGameUI", canvas.GetTransform());
    auto& screen = screenRect.GetGameObject().AddComponent<Kiln::UI::InGame::InGameUI>();
    parts.screen = &screen;
    Engine::Transform& root = screen.GetTransform();

    // The currency display takes the top strip; the level label and the star panel sit below it.
    Engine::RectTransform& levelBar = Place(world, "LevelBar", root, kTop, {0.0f, -215.0f}, {420.0f, 90.0f});
    Paint(levelBar, kPanelColor, false);
    Label(Cover(world, "Label", levelBar.GetTransform()), "LEVEL", 56.0f);

    parts.starPanel = &BuildStarPanel(world, root);
    screen.SetStarPanelHandler(parts.starPanel);
    Engine::RectTransform& bonusHeader = Place(world, "BonusLevelHeader", root, kTop, {0.0f, -355.0f}, {980.0f, 170.0f});
    Label(bonusHeader, "BONUS LEVEL", 80.0f, kGold);
    bonusHeader.GetGameObject().SetActive(false);
    screen.SetBonusLevelHeader(&bonusHeader.GetGameObject());
    // One skip per level: a bonus level's is free, a regular level's costs a video.
    if (ProgressionMap::ItemPrefKeys::BonusLevelReady()) {
        parts.skip = &BuildSkipButton(world, root, "FreeSkipButton", true);
        screen.SetFreeSkipButton(parts.skip);
    } else {
        parts.skip = &BuildSkipButton(world, root, "SkipButton", false);
        screen.SetSkipButton(parts.skip);
    }

    parts.powerUps = Screens::BuildPowerUpButtons(world, root);
    // Where the money it pays is spent: beside the undo and the hint.
    if (!Main::Scripts::GamePlay::FirstLevelTutorialRuns()) {
        parts.daily = &Screens::BuildDailyRewardButton(world, root, {0.0f, 0.0f}, {637.0f, 330.0f}, nullptr);
    }

    // Later siblings lie on top and take touches first.
    BuildTapToStart(world, screen);
    parts.successPanel = &Screens::BuildSuccessPanel(world, root, *parts.starPanel);
    parts.outOfMovesPrompt = &Screens::BuildOutOfMovesPrompt(world, root);
    parts.bonusSuccessPanel = &Screens::BuildBonusSuccessPanel(world, root);
    auto& pooler = world.CreateObject("ObjectPooler").AddComponent<Kiln::Utilities::ObjectPooler>();
    parts.currency = &Kiln::UI::Currency::BuildCurrencyDisplay(world, canvas.GetTransform(), pooler, parts.root);
    parts.root->debugActions = GameDebugActions(world, parts.currency);
    if (parts.daily != nullptr) parts.daily->currency = parts.currency;
    parts.ftue = &Main::Scripts::FTUE::BuildFtueHandlerUI(world, canvas.GetTransform());
    return parts;
}

} // namespace Huedeck::GameScreen
