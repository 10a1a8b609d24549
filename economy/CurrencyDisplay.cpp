/*
 * Builds the currency display object by object in code and hands each component the parts it works
 * with. The order follows those links: the burst needs the money icon made with the counters, and
 * the timer and the prompt need the energy bar. The bar in turn needs the prompt, so that link is
 * closed last. CurrencyUI is the hub: it receives the counters' texts, icons and templates, and
 * the burst coins and the prompt point back to it.
 */
#include "economy/CurrencyDisplay.h"

#include "ads/RewardedChoice.h"
#include "economy/CurrencyUI.h"
#include "economy/EnergyBar.h"
#include "economy/EnergyBarTimer.h"
#include "economy/MoneyIconAnimations.h"
#include "economy/MoneyIconGroup.h"
#include "economy/NegativeOneIcon.h"
#include "economy/OutOfEnergyPrompt.h"
#include "engine/core/GameObject.h"
#include "framework/BouncyButton.h"
#include "framework/InterfaceParts.h"
#include "framework/ObjectPooler.h"
#include "framework/UIManager.h"
#include "shell/SoundOnShow.h"

#include <cmath>
#include <string>

namespace Kiln::UI::Currency {

namespace {
using namespace Parts;
using Main::Scripts::UserInterface::EnergyBar;
using Main::Scripts::UserInterface::EnergyBarTimer;
using Main::Scripts::UserInterface::NegativeOneIcon;
using Main::Scripts::UserInterface::OutOfEnergyPrompt;

constexpr Engine::Color EnergyGreen{0.36f, 0.86f, 0.42f, 1.0f};
constexpr Engine::Color EnergyYellow{1.0f, 0.9f, 0.25f, 1.0f};
constexpr Engine::Color TankBlue{0.35f, 0.62f, 1.0f, 1.0f};
constexpr Engine::Color MinusRed{1.0f, 0.35f, 0.3f, 1.0f};
// Anchor points as fractions of the parent's size: x is 0 at the left edge and 1 at the right, and
// y is 0.5 at mid-height.
constexpr Engine::Vector2 LeftMiddle{0.0f, 0.5f};
constexpr Engine::Vector2 RightMiddle{1.0f, 0.5f};
// The meter is authored at its full width and shown smaller in the strip.
constexpr float MeterScale = 0.66f;
constexpr int BurstCoins = 8;

// A template of a plain icon: one shape of the given size that takes no touches.
Engine::Prefab IconTemplate(std::string name, Engine::Vector2 size, Engine::Color color, std::string sprite) {
    // The builder keeps its own copies of the name, size, colour and sprite, because it may run
    // long after this call has returned.
    return {name, [name, size, color, sprite](Engine::World& world) -> Engine::GameObject& {
                Engine::GameObject& icon = world.CreateObject(name);
                Engine::RectTransform& rect = icon.AddComponent<Engine::RectTransform>();
                rect.SetSize(size);
                Paint(rect, color, false, sprite);
                return icon;
            }};
}

// A counter of the strip: a panel with its icon at the left and its balance text.
struct Counter {
    // Both objects belong to the world. The struct only carries their addresses to BuildCounters,
    // which stores them in the display.
    Engine::GameObject* icon;
    Engine::Text* text;
};

Counter BuildCounter(Engine::World& world, CurrencyUI& display, const std::string& name, float x, float width,
                     const std::string& sprite) {
    Engine::RectTransform& counter = Place(world, name + "Counter", display.GetTransform(), TopLeft, {x, -80.0f}, {width, 96.0f});
    Paint(counter, PanelColor, false);
    Engine::RectTransform& icon = Place(world, name + "Icon", counter.GetTransform(), LeftMiddle, {44.0f, 0.0f}, {92.0f, 92.0f});
    Paint(icon, IconWhite, false, sprite).SetPreserveAspect(true);
    // The text is 100 narrower than the panel and sits 40 right of its middle, which leaves the
    // left end to the icon. The money panel, 280 wide, gets a text 180 wide.
    Engine::RectTransform& text = Place(world, name + "Text", counter.GetTransform(), Centre, {40.0f, 0.0f}, {width - 100.0f, 90.0f});
    return {&icon.GetGameObject(), &Label(text, "", Type::Label * 0.82f)};
}

void BuildCounters(Engine::World& world, CurrencyUI& display) {
    const Counter money = BuildCounter(world, display, "Money", 165.0f, 280.0f, "Coin");
    // The icon, not the panel, is the target: CurrencyUI pulses it when the balance changes and
    // spawns the falling coins under it.
    display.moneyTarget = money.icon;
    display.moneyText = money.text;
    display.moneyIconTemplate = CoinIconTemplate();
    const Counter stars = BuildCounter(world, display, "Star", 425.0f, 210.0f, "StarGold");
    display.starTarget = stars.icon;
    display.starText = stars.text;
    display.starIconTemplate = StarIconTemplate();
}

// Coins in a ring round the middle of the screen, hidden until a burst shows them.
void BuildMoneyBurst(Engine::World& world, CurrencyUI& display) {
    Engine::RectTransform& group = Place(world, "MoneyBurst", display.GetTransform(), Centre, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto& burst = group.GetGameObject().AddComponent<MoneyIconGroup>();
    // Copies the link that BuildCounters set, so the counters have to be built before the burst.
    burst.target = display.moneyTarget;
    for (int i = 0; i < BurstCoins; ++i) {
        // A full turn in radians shared out over the coins, 45 degrees apart for eight. Coin 0
        // lies at (140, 0) and coin 2 at about (0, 140). The index becomes a float before the
        // division, so the fraction is not cut to zero.
        const float angle = 6.2831853f * static_cast<float>(i) / BurstCoins;
        Engine::RectTransform& coin = Place(world, "BurstCoin" + std::to_string(i), group.GetTransform(), Centre,
                                            {140.0f * std::cos(angle), 140.0f * std::sin(angle)}, {90.0f, 90.0f});
        Paint(coin, IconWhite, false, "Coin");
        coin.GetGameObject().AddComponent<MoneyIconAnimations>().currency = &display;
        coin.GetGameObject().SetActive(false);
    }
    display.moneyIconGroup = &burst;
}

EnergyBar& BuildEnergyBar(Engine::World& world, CurrencyUI& display, Utilities::ObjectPooler& pooler) {
    // The button resets its own scale to 1 whenever it is shown, so the
    // shrink that fits the meter beside the counters sits on a holder.
    Engine::RectTransform& holder =
        Place(world, "EnergyBarHolder", display.GetTransform(), TopRight, {-290.0f, -80.0f}, {700.0f, 100.0f});
    // At 0.66 the holder's 700 by 100 appears as 462 by 66, while the children below keep their
    // full-size measures.
    holder.GetTransform().SetLocalScale({MeterScale, MeterScale, 1.0f});
    Engine::RectTransform& meter = Cover(world, "EnergyBar", holder.GetTransform());
    // The whole meter takes the tap, under a clear face.
    Paint(meter, Engine::Color::Clear(), true, "Rect");
    auto& button = meter.GetGameObject().AddComponent<BouncyButton>();
    auto& bar = meter.GetGameObject().AddComponent<EnergyBar>();
    bar.energyButton = &button;
    bar.pooler = &pooler;
    Engine::Transform& root = meter.GetTransform();

    // The parts are created from the back to the front: panel, fill, marker, badge, then the text
    // and the plus. Sibling order decides what lies on top, so a new part belongs at its layer in
    // this sequence.
    Engine::RectTransform& back = Cover(world, "EnergyBack", root);
    Paint(back, PanelColor, false);
    bar.backGround = &back.GetGameObject();
    Engine::RectTransform& fill = Place(world, "EnergyFill", root, LeftMiddle, {0.0f, 0.0f}, {EnergyBar::MaxWidth, 60.0f});
    // The pivot moves to the left edge before the position is set, so 30 is the inset of that edge
    // and a change of width moves only the right end.
    fill.SetPivot(LeftMiddle);
    fill.SetAnchoredPosition({30.0f, 0.0f});
    Paint(fill, EnergyGreen, false);
    bar.barMaskRectTransform = &fill;
    Engine::RectTransform& marker = Place(world, "EnergyMarker", root, Centre, {0.0f, 0.0f}, {14.0f, 74.0f});
    Paint(marker, TextColor, false);
    bar.target = &marker.GetGameObject();
    Engine::RectTransform& icon = Place(world, "EnergyBadge", root, LeftMiddle, {0.0f, 0.0f}, {130.0f, 130.0f});
    Paint(icon, Ink, false, "Circle");
    bar.targetIcon = &icon.GetGameObject();
    bar.energyImage = &Icon(world, "Bolt", icon.GetTransform(), Centre, {0.0f, 0.0f}, 112.0f, "Bolt").GetGameObject();
    bar.energyText = &Label(Place(world, "EnergyText", root, Centre, {30.0f, 0.0f}, {320.0f, 90.0f}), "", 60.0f);
    Engine::RectTransform& plus = Place(world, "EnergyPlus", root, RightMiddle, {0.0f, 0.0f}, {90.0f, 90.0f});
    Paint(plus, EnergyGreen, false, "Circle");
    Label(Cover(world, "Plus", plus.GetTransform()), "+", 72.0f);
    bar.plusHolder = &plus.GetGameObject();
    // These are templates, not objects of the strip: the bar holds them together with the pooler,
    // and an icon exists only once a template's builder runs.
    bar.energyIcon = EnergyIconTemplate();
    bar.negativeOneIcon = NegativeIconTemplate();
    bar.tankUpIcon = TankUpIconTemplate();
    return bar;
}

void BuildEnergyTimer(Engine::World& world, CurrencyUI& display, EnergyBar& bar) {
    // A child of the display and not of the scaled holder, so its measures are not shrunk by
    // MeterScale. It shares the holder's x of -290 and sits 65 units lower.
    Engine::RectTransform& row = Place(world, "EnergyTimer", display.GetTransform(), TopRight, {-290.0f, -145.0f}, {532.0f, 40.0f});
    auto& timer = row.GetGameObject().AddComponent<EnergyBarTimer>();
    timer.energyBar = &bar;
    // The row stands on the table or the room's picture, so its lettering is outlined.
    timer.timerTMP =
        &OutlinedLabel(Place(world, "EnergyCountdown", row.GetTransform(), Centre, {70.0f, 0.0f}, {220.0f, 40.0f}), "", 34.0f);
    Engine::RectTransform& counting = Place(world, "EnergyCounting", row.GetTransform(), Centre, {-120.0f, 0.0f}, {160.0f, 40.0f});
    timer.energyAmountTMP = &OutlinedLabel(counting, "", 34.0f, EnergyYellow);
    timer.counterParent = &counting.GetGameObject();
    // This badge takes the same place and size as the counting text above. The timer gets the two
    // as separate objects, since their lettering would overlap if both were visible.
    Engine::RectTransform& full = Place(world, "EnergyFullBadge", row.GetTransform(), Centre, {-120.0f, 0.0f}, {160.0f, 40.0f});
    OutlinedLabel(full, "ENERGY", 34.0f, EnergyYellow);
    timer.fullParent = &full.GetGameObject();
}

// Builds the prompt closed. The component sits on a root that stays active, and only the backdrop
// and the panel under it are hidden at the end, so the prompt itself is not switched off with
// them. The interface root may be null and is passed on as it is.
OutOfEnergyPrompt& BuildOutOfEnergyPrompt(Engine::World& world, CurrencyUI& display, EnergyBar& bar, UIManager* interfaceRoot) {
    Engine::RectTransform& root = Cover(world, "OutOfEnergyPrompt", display.GetTransform());
    auto& prompt = root.GetGameObject().AddComponent<OutOfEnergyPrompt>();
    prompt.energyBar = &bar;
    prompt.currency = &display;
    prompt.root = interfaceRoot;
    Engine::RectTransform& backdrop = Cover(world, "EnergyPromptBackdrop", root.GetTransform());
    // Unlike the decorative shapes, the backdrop takes touches, so that a tap beside the panel
    // lands on it and not on the interface behind.
    Paint(backdrop, Dim, true, "Rect");
    prompt.mainBackground = &backdrop.GetGameObject();
    // The frame is what a screen layout scales: the prompt grows the panel itself as it opens.
    Engine::RectTransform& frame = Place(world, "EnergyPromptFrame", root.GetTransform(), Centre, {0.0f, 0.0f}, {900.0f, 1000.0f});
    Engine::RectTransform& panel = Cover(world, "EnergyPromptPanel", frame.GetTransform());
    Paint(panel, PanelColor, true);
    prompt.panelHolder = &panel.GetGameObject();
    Engine::Transform& face = panel.GetTransform();
    OutlinedLabel(Place(world, "EnergyPromptTitle", face, Top, {0.0f, -130.0f}, {760.0f, 130.0f}), "MORE ENERGY", Type::Title * 0.8f);
    Icon(world, "EnergyPromptIcon", face, Centre, {0.0f, 130.0f}, 240.0f, "Bolt");
    prompt.energyAmount =
        &OutlinedLabel(Place(world, "EnergyPromptAmount", face, Centre, {0.0f, -70.0f}, {500.0f, 130.0f}), "", Type::Title);
    Engine::RectTransform& buyKey = Place(world, "EnergyBuyButton", face, Bottom, {-200.0f, 170.0f}, {340.0f, 150.0f});
    // The caption starts empty because it is the price: the prompt keeps the button's own text as
    // energyPrice, and the coin is then set beside that same text.
    BouncyButton& buy = Bouncy(world, buyKey, "", Type::Button);
    prompt.currencyButton = &buy;
    prompt.energyPrice = &CaptionOf(buy);
    CoinCaption(world, buyKey, *prompt.energyPrice);
    Engine::RectTransform& videoKey = Place(world, "EnergyVideoButton", face, Bottom, {200.0f, 170.0f}, {340.0f, 150.0f});
    BouncyButton& video = Bouncy(world, videoKey, "FREE", Type::Button, VideoColor);
    prompt.rewardedButton = &video;
    // The rewarded choice has to exist before the next line, which reaches through it to its
    // spinner and gives that the video icon as adsIcon.
    prompt.rewardedChoice = &AddRewardedChoice(world, video, prompt.energyRewardedKey);
    prompt.rewardedChoice->spinner->adsIcon = &VideoCaption(world, videoKey, CaptionOf(video), "FREE");
    // In the corner, as on the settings panel, clear of the title.
    Engine::RectTransform& closeKey = Place(world, "EnergyCloseButton", face, TopRight, {-30.0f, -30.0f}, {110.0f, 110.0f});
    // The button has no caption, so the cross drawn over it is its only sign.
    prompt.closeButton = &Bouncy(world, closeKey, "", Type::Button, Grey);
    Icon(world, "CloseIcon", closeKey.GetTransform(), Centre, {}, 60.0f, "Close");
    backdrop.GetGameObject().SetActive(false);
    panel.GetGameObject().SetActive(false);
    // Added once hidden, so that it sounds when the prompt opens and not as it is built.
    panel.GetGameObject().AddComponent<Kiln::Audio::SoundOnShow>().effect = Engine::SoundEffect::EnergyLow;
    return prompt;
}

} // namespace

// The coin and star templates show the same sprites as the counters' icons, so what flies matches
// what it flies to. Their names are also the ones under which CurrencyUI registers its pools.
Engine::Prefab CoinIconTemplate() { return IconTemplate("MoneyIcon", {80.0f, 80.0f}, IconWhite, "Coin"); }
Engine::Prefab StarIconTemplate() { return IconTemplate("StarIcon", {90.0f, 90.0f}, IconWhite, "StarGold"); }
Engine::Prefab EnergyIconTemplate() { return IconTemplate("EnergyIcon", {80.0f, 80.0f}, IconWhite, "Bolt"); }
Engine::Prefab TankUpIconTemplate() { return IconTemplate("TankUpIcon", {90.0f, 90.0f}, TankBlue, "Circle"); }

// Built apart from IconTemplate because this icon is lettering and not a sprite. The label comes
// first, since the NegativeOneIcon component is given its address in graphicsList.
Engine::Prefab NegativeIconTemplate() {
    return {"NegativeIcon", [](Engine::World& world) -> Engine::GameObject& {
                Engine::GameObject& icon = world.CreateObject("NegativeIcon");
                Engine::RectTransform& rect = icon.AddComponent<Engine::RectTransform>();
                rect.SetSize({120.0f, 80.0f});
                Engine::Text& text = Label(rect, "-1", 64.0f, MinusRed);
                icon.AddComponent<NegativeOneIcon>().graphicsList = {&text};
                return icon;
            }};
}

CurrencyUI& BuildCurrencyDisplay(Engine::World& world, Engine::Transform& canvas, Utilities::ObjectPooler& pooler,
                                 UIManager* root) {
    // Lives until the function returns, so the whole display falls into one batch. That includes
    // the links filled in after AddComponent, some of which CurrencyUI::Awake reads.
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& holder = Cover(world, "CurrencyUI", canvas);
    auto& display = holder.GetGameObject().AddComponent<CurrencyUI>();
    display.pooler = &pooler;
    BuildCounters(world, display);
    BuildMoneyBurst(world, display);
    EnergyBar& bar = BuildEnergyBar(world, display, pooler);
    display.EnergyBar = &bar;
    BuildEnergyTimer(world, display, bar);
    display.OutOfEnergyPrompt = &BuildOutOfEnergyPrompt(world, display, bar, root);
    // The prompt already points at the bar, so the opposite link can be made only now that both
    // exist.
    bar.prompt = display.OutOfEnergyPrompt;
    return display;
}

} // namespace Kiln::UI::Currency
