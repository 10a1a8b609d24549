#include "scenes/GameScreen.h"

#include "scenes/DebugControls.h"
#include "scenes/InterfaceParts.h"

#include "ads/RewardedChoice.h"
#include "economy/CurrencyDisplay.h"
#include "economy/CurrencyUI.h"
#include "engine/ui/InterfaceBuilder.h"
#include "framework/BouncyButton.h"
#include "framework/ObjectPooler.h"
#include "framework/ScreenLayout.h"
#include "framework/SettingsPanel.h"
#include "framework/UIManager.h"
#include "puzzle/InGameUI.h"
#include "puzzle/PowerUpButtons.h"
#include "puzzle/SkipButton.h"
#include "puzzle/StarPanelHandler.h"
#include "economy/CurrencyUI.h"
#include "puzzle/FirstLevelTutorial.h"
#include "rewards/DailyRewardButton.h"
#include "puzzle/UndoButton.h"
#include "puzzle/HelpButton.h"
#include "rewards/BonusSuccessPromptHandler.h"
#include "rewards/OutOfMovesPromptHandler.h"
#include "rewards/SuccessPanelHandler.h"
#include "rewards/RewardPanels.h"
#include "shell/ItemPrefKeys.h"
#include "tutorials/FtueHandlerUI.h"

#include <string>

namespace Huedeck::GameScreen {

namespace {

using namespace InterfaceParts;
using Kiln::UI::LayoutEdge;
using Kiln::UI::LayoutSpot;
namespace Look = Kiln::UI::Parts;
namespace Screens = Main::Scripts::UserInterface;

constexpr Engine::Vector2 kTop{0.5f, 1.0f};
constexpr Engine::Vector2 kTopLeft{0.0f, 1.0f};
constexpr Engine::Vector2 kTopRight{1.0f, 1.0f};
constexpr Engine::Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Engine::Vector2 kBottomRight{1.0f, 0.0f};
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Color kOverlay{0.0f, 0.0f, 0.0f, 0.35f};

// The fill bar is 600 units long from x = -298 of its track, which the star
// panel's cursor assumes; the track's origin is where the cursor's y of -55
// puts it on the bar.
constexpr float kBarLength = 600.0f;
constexpr float kBarStart = -298.0f;
constexpr float kCursorY = -55.0f;
constexpr Engine::Vector2 kTrackAt{95.0f, 40.0f};
constexpr float kStarSize = 88.0f;
// Where the three stars sit on the bar: at the fills below which each is lost.
constexpr float kStarFills[] = {0.05f, 0.402f, 0.76f};

// The portrait rows from the top of the screen, and the power-up row's
// height above the banner.
constexpr float kLevelRowY = -217.0f;
constexpr float kStarPanelY = -355.0f;
constexpr float kBottomRowAboveBanner = 130.0f;
// The wide layout's right-hand column, centred this far from the right edge.
constexpr float kColumnX = -170.0f;

Engine::RectTransform& Named(Engine::Transform& under, const char* path) {
    return *Engine::RectTransform::Of(under.Find(path)->GetGameObject());
}

// One star of the star panel on the bar: child 0 the lost (empty) look, child 1 the gold look.
Engine::GameObject& BuildStar(Engine::World& world, Engine::Transform& track, int slot, float fill) {
    Engine::RectTransform& star = Place(world, "Star" + std::to_string(slot), track, kCentre,
                                        {kBarStart + kBarLength * fill, kCursorY + 4.0f}, {kStarSize, kStarSize});
    Engine::RectTransform& lost = Cover(world, "Lost", star.GetTransform());
    Paint(lost, Look::IconWhite, false, "StarEmpty").SetPreserveAspect(true);
    lost.GetGameObject().SetActive(false);
    Paint(Cover(world, "Gold", star.GetTransform()), Look::IconWhite, false, "StarGold").SetPreserveAspect(true);
    return star.GetGameObject();
}

Screens::StarPanelHandler& BuildStarPanel(Engine::World& world, Engine::Transform& screen) {
    Engine::RectTransform& panel = Place(world, "StarPanel", screen, kTop, {0.0f, kStarPanelY}, {980.0f, 170.0f});
    Paint(panel, kPanelColor, false);
    auto& handler = panel.GetGameObject().AddComponent<Screens::StarPanelHandler>();
    // The moves left, big, over their caption.
    handler.moveCountTMP = &OutlinedLabel(Place(world, "MovesLeft", panel.GetTransform(), kCentre, {-370.0f, 14.0f},
                                                {190.0f, 110.0f}),
                                          "0", Look::Type::Heading);
    Label(Place(world, "MovesCaption", panel.GetTransform(), kCentre, {-370.0f, -52.0f}, {190.0f, 44.0f}), "MOVES",
          Look::Type::Caption, kGold);

    Engine::RectTransform& track = Place(world, "Track", panel.GetTransform(), kCentre, kTrackAt, {10.0f, 10.0f});
    const float barCentre = kBarStart + kBarLength * 0.5f;
    Paint(Place(world, "FillBack", track.GetTransform(), kCentre, {barCentre, kCursorY}, {kBarLength + 12.0f, 46.0f}),
          Look::Ink, false);
    Engine::Image& fill = Paint(Place(world, "Fill", track.GetTransform(), kCentre, {barCentre, kCursorY}, {kBarLength, 34.0f}),
                                kGold, false);
    fill.SetType(Engine::ImageType::Filled);
    fill.SetFillMethod(Engine::FillMethod::Horizontal);
    handler.fillImage = &fill;
    // Lost from the right: the third star goes first, as the cursor passes it.
    handler.stars = {&BuildStar(world, track.GetTransform(), 3, kStarFills[2]),
                     &BuildStar(world, track.GetTransform(), 2, kStarFills[1]),
                     &BuildStar(world, track.GetTransform(), 1, kStarFills[0])};
    // The cursor rides on the bar, over the stars, a needle its wiggle turns.
    Engine::RectTransform& cursor =
        Place(world, "Cursor", track.GetTransform(), kCentre, {kBarStart + kBarLength, kCursorY}, {18.0f, 64.0f});
    Paint(cursor, kTextColor, false);
    handler.cursor = &cursor.GetGameObject();
    return handler;
}

// The skip key: the video sign (bar1) before its caption and the skip
// arrows (bar2) after it on a rewarded skip; the arrows (bar1) and a "FREE"
// tag (bar2) on a bonus level's free one. The two decorations show and hide
// with the button.
Screens::SkipButton& BuildSkipButton(Engine::World& world, Engine::Transform& screen, const std::string& name, bool free) {
    Engine::RectTransform& holder = Place(world, name, screen, kBottomRight, {-190.0f, 330.0f}, {280.0f, 130.0f});
    auto& skip = holder.GetGameObject().AddComponent<Screens::SkipButton>();
    Engine::RectTransform& face = Cover(world, "Button", holder.GetTransform());
    constexpr float kCaptionSize = 54.0f;
    skip.btn = &PushButton(world, face, "SKIP", kCaptionSize);
    Engine::RectTransform& caption = Named(face.GetTransform(), "Caption");
    // Bold capitals run about 0.68 of their size wide: the caption and its
    // icons are laid out as one centred row.
    constexpr float kCaptionWidth = 4.0f * 0.68f * kCaptionSize;
    constexpr float kArrows = 40.0f;
    constexpr float kGap = 10.0f;
    caption.SetAnchor(kCentre);
    caption.SetSize({kCaptionWidth + 20.0f, 110.0f});
    if (free) {
        const float row = kCaptionWidth + kGap + kArrows;
        caption.SetAnchoredPosition({-row * 0.5f + kCaptionWidth * 0.5f, 0.0f});
        skip.bar1 = &Look::Icon(world, "SkipIcon", face.GetTransform(), kCentre, {row * 0.5f - kArrows * 0.5f, 0.0f}, kArrows,
                                 "Skip")
                         .GetGameObject();
        Engine::RectTransform& tag = Place(world, "FreeTag", holder.GetTransform(), kTopRight, {-34.0f, 0.0f}, {120.0f, 50.0f});
        Paint(tag, kGold, false);
        Label(Cover(world, "Free", tag.GetTransform()), "FREE", Look::Type::Caption, Look::Ink);
        skip.bar2 = &tag.GetGameObject();
    } else {
        constexpr float kSign = 58.0f;
        const float row = kSign + kGap + kCaptionWidth + kGap * 0.6f + kArrows;
        const float left = -row * 0.5f;
        Engine::GameObject& video =
            Look::Icon(world, "VideoIcon", face.GetTransform(), kCentre, {left + kSign * 0.5f, 0.0f}, kSign, "Video").GetGameObject();
        skip.bar1 = &video;
        caption.SetAnchoredPosition({left + kSign + kGap + kCaptionWidth * 0.5f, 0.0f});
        skip.bar2 = &Look::Icon(world, "SkipIcon", face.GetTransform(), kCentre, {row * 0.5f - kArrows * 0.5f, 0.0f}, kArrows,
                                 "Skip")
                         .GetGameObject();
        skip.rewardedChoice = &AddRewardedChoice(world, *skip.btn, "skipped_level");
        // The sign is the spinner's too, as on every other rewarded button, so it shows once a video can play.
        skip.rewardedChoice->spinner->adsIcon = &video;
    }
    // A regular level's skip shows when the level starts; the bonus level's free skip when its panel says.
    skip.SetButton(false);
    return skip;
}

// The overlay a press anywhere on starts the level from, with the big level
// title; the scene places the title clear of the face-down decks.
void BuildTapToStart(Engine::World& world, Kiln::UI::InGame::InGameUI& screen) {
    Engine::RectTransform& area = Cover(world, "FullscreenTapToStart", screen.GetTransform());
    Paint(area, kOverlay, true, "Rect");
    Engine::RectTransform& panel = Place(world, "LevelPanel", area.GetTransform(), kCentre, {0.0f, 220.0f}, {1000.0f, 190.0f});
    screen.levelPanel = &panel.GetGameObject();
    screen.levelTMP = &OutlinedLabel(panel, "LEVEL", Look::Type::Display);
    OutlinedLabel(Place(world, "TapToStartText", area.GetTransform(), kCentre, {0.0f, -120.0f}, {800.0f, 100.0f}),
                  "TAP TO START", Look::Type::Button, kGold);
}

// Where each piece of the game screen stands in the two arrangements.
void LayOut(Kiln::UI::ScreenLayout& layout, const Parts& parts, Engine::RectTransform& levelBar,
            Engine::RectTransform& bonusHeader, Engine::RectTransform& gear) {
    const auto rect = [](const Engine::Component* component) -> Engine::RectTransform& {
        return *Engine::RectTransform::Of(component->GetGameObject());
    };
    layout.Add(levelBar, {kTop, {0.0f, kLevelRowY}, 1.0f, false, LayoutEdge::Top},
               {kTopLeft, {240.0f, -250.0f}, 1.0f, false, LayoutEdge::Left});
    layout.Add(gear, {kTopRight, {-90.0f, kLevelRowY}, 1.0f, false, LayoutEdge::Top},
               {kTopRight, {kColumnX, -250.0f}, 1.0f, false, LayoutEdge::Right});
    const LayoutSpot panelPortrait{kTop, {0.0f, kStarPanelY}, 1.0f, false, LayoutEdge::Top};
    const LayoutSpot panelWide{kTop, {0.0f, -100.0f}, 0.8f, false, LayoutEdge::Top};
    layout.Add(rect(parts.starPanel), panelPortrait, panelWide);
    layout.Add(bonusHeader, panelPortrait, panelWide);
    layout.Add(rect(parts.skip), {kBottomRight, {-190.0f, kBottomRowAboveBanner}, 1.0f, true, LayoutEdge::Bottom},
               {kTopRight, {kColumnX, -880.0f}, 1.0f, false, LayoutEdge::Right});
    layout.Add(rect(parts.powerUps.undo), {kBottomLeft, {150.0f, kBottomRowAboveBanner}, 1.0f, true, LayoutEdge::Bottom},
               {kTopRight, {kColumnX, -440.0f}, 1.0f, false, LayoutEdge::Right});
    layout.Add(rect(parts.powerUps.hint), {kBottomLeft, {380.0f, kBottomRowAboveBanner}, 1.0f, true, LayoutEdge::Bottom},
               {kTopRight, {kColumnX, -670.0f}, 1.0f, false, LayoutEdge::Right});
    // Beside the undo and the hint it pays for; on a wide screen under the level label.
    if (parts.daily != nullptr) {
        layout.Add(rect(parts.daily), {kBottomLeft, {650.0f, kBottomRowAboveBanner}, 1.0f, true, LayoutEdge::Bottom},
                   {kTopLeft, {240.0f, -620.0f}, 1.0f, false, LayoutEdge::Left});
    }
}

// The tutorial's texts lie between the cards and the banner when the phone
// is upright; a wide screen has no room there, so they shrink into the left
// column, where they cover none of the cards they talk about.
void LayOutTutorialTexts(Kiln::UI::ScreenLayout& layout, const Main::Scripts::FTUE::FtueHandlerUI& ftue) {
    for (const auto& text : ftue.texts) {
        Engine::GameObject* panel = text.Get();
        if (panel == nullptr) continue;
        layout.Add(*Engine::RectTransform::Of(*panel), {{0.5f, 0.0f}, {0.0f, 330.0f}, 1.0f},
                   {kTopLeft, {245.0f, -640.0f}, 0.42f});
    }
}

// The prompts and panels over the table: each shrinks a little on a wide
// screen, which has fewer units of height.
void LayOutPrompts(Kiln::UI::ScreenLayout& layout, const Parts& parts) {
    // The two success panels share one card, so one spot.
    const LayoutSpot successWide{kCentre, {0.0f, -40.0f}, 0.6f};
    layout.Add(Named(parts.successPanel->GetTransform(), "SuccessContent"), {kCentre, {}, 1.0f}, successWide);
    layout.Add(Named(parts.bonusSuccessPanel->GetTransform(), "BonusSuccessContent"), {kCentre, {}, 1.0f}, successWide);
    layout.Add(Named(parts.outOfMovesPrompt->GetTransform(), "OutOfMovesPanel"), {kCentre, {}, 1.0f},
               {kCentre, {0.0f, -40.0f}, 0.58f});
    layout.Add(Named(parts.currency->GetTransform(), "OutOfEnergyPrompt/EnergyPromptFrame"), {kCentre, {}, 1.0f},
               Kiln::UI::ScreenLayout::WidePrompt);
    layout.Add(Named(parts.settings->GetTransform(), "SettingsPanelHolder"), {kCentre, {}, 1.0f},
               Kiln::UI::ScreenLayout::WidePrompt);
}

} // namespace

Parts Build(Engine::World& world) {
    Parts parts;
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Interface");
    parts.root = &canvas.GetGameObject().AddComponent<Kiln::UI::UIManager>();
    parts.layout = &canvas.GetGameObject().AddComponent<Kiln::UI::ScreenLayout>();
    parts.layout->canvas = &canvas;
    Engine::RectTransform& screenRect = Cover(world, "InGameUI", canvas.GetTransform());
    auto& screen = screenRect.GetGameObject().AddComponent<Kiln::UI::InGame::InGameUI>();
    parts.screen = &screen;
    Engine::Transform& root = screen.GetTransform();

    // The currency display takes the top strip; the level label and the star panel sit below it.
    Engine::RectTransform& levelBar = Place(world, "LevelBar", root, kTop, {0.0f, kLevelRowY}, {420.0f, 90.0f});
    Paint(levelBar, kPanelColor, false);
    Label(Cover(world, "Label", levelBar.GetTransform()), "LEVEL", Look::Type::Button);

    parts.starPanel = &BuildStarPanel(world, root);
    screen.SetStarPanelHandler(parts.starPanel);
    Engine::RectTransform& bonusHeader = Place(world, "BonusLevelHeader", root, kTop, {0.0f, kStarPanelY}, {980.0f, 170.0f});
    Paint(bonusHeader, kPanelColor, false);
    OutlinedLabel(Cover(world, "BonusTitle", bonusHeader.GetTransform()), "BONUS LEVEL", Look::Type::Heading, kGold);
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
    Engine::RectTransform& settingsCover = Cover(world, "Settings", canvas.GetTransform());
    parts.settings = &Kiln::UI::BuildSettingsPanel(world, settingsCover.GetTransform(), parts.root);
    Engine::RectTransform& gear = *Engine::RectTransform::Of(
        Kiln::UI::BuildSettingsButton(world, root, *parts.settings).GetGameObject());
    // Over the tap-to-start area, which would take its presses, and under the panels and prompts.
    gear.GetTransform().SetSiblingIndex(parts.successPanel->GetTransform().GetSiblingIndex());

    LayOut(*parts.layout, parts, levelBar, bonusHeader, gear);
    LayOutPrompts(*parts.layout, parts);
    parts.ftue = &Main::Scripts::FTUE::BuildFtueHandlerUI(world, canvas.GetTransform());
    LayOutTutorialTexts(*parts.layout, *parts.ftue);
    return parts;
}

} // namespace Huedeck::GameScreen
