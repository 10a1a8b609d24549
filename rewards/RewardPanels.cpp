/*
 * Builds the level-end panels, the out-of-stars and out-of-moves prompts and the card-swap picture
 * in code, and hands each handler component references to the widgets it will drive. The four
 * panel and prompt builders share one course: open a ConstructionBatch, cover the screen, add the
 * handler, place and wire the contents, and return with the visible part switched off. The
 * rewarded buttons get their RewardedChoice from AddRewardedChoice, and only then can the video
 * sign be given to its spinner. Positions are offsets within the parent, so moving or scaling a
 * group carries its contents along.
 */
#include "rewards/RewardPanels.h"

#include "ads/RewardedChoice.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ParticleEffect.h"
#include "framework/BouncyButton.h"
#include "framework/InterfaceParts.h"
#include "puzzle/StarPanelHandler.h"
#include "rewards/BonusSuccessPromptHandler.h"
#include "rewards/CardSwapIllustration.h"
#include "rewards/OutOfMovesPromptHandler.h"
#include "rewards/OutOfStarUI.h"
#include "rewards/PanelChoice.h"
#include "rewards/StarPop.h"
#include "rewards/SuccessPanelHandler.h"
#include "shell/SoundOnShow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Main::Scripts::UserInterface {

namespace {
using namespace Kiln::UI::Parts;

// The two card colours serve the out-of-moves prompt, whose cards share one sprite and differ only
// in tint.
constexpr Engine::Color CardA{0.95f, 0.42f, 0.5f, 1.0f};
constexpr Engine::Color CardB{0.38f, 0.62f, 0.98f, 1.0f};
constexpr Engine::Color SparkColor{1.0f, 0.86f, 0.3f, 1.0f};
constexpr Engine::Color SparkleColor{1.0f, 0.93f, 0.62f, 0.85f};
// An even number keeps large and small stars alternating all the way round; an odd one would put
// two large ones side by side where the ring closes.
constexpr int Sparkles = 12;
// The star slots' holder is drawn this much larger, so that the stars that
// fly into it (at the sizes the panel gives them) read as the panel's prize.
constexpr float SlotsScale = 1.6f;

// The dimmed backdrop that takes every touch while the panel is up; the
// panel's first child, which the success panel hides as it leaves.
void Backdrop(Engine::World& world, Engine::Transform& panel, const std::string& name) {
    Paint(Cover(world, name, panel), Dim, true, "Rect");
}

// The panel's sunburst: a ring of small sparkling stars round the slots,
// which the panel turns slowly (nothing large or see-through over the table).
Engine::GameObject& Sparkle(Engine::World& world, Engine::Transform& parent, Engine::Vector2 at, float radius) {
    Engine::RectTransform& ring = Place(world, "SunBurst", parent, Centre, at, {radius * 2.0f, radius * 2.0f});
    for (int i = 0; i < Sparkles; ++i) {
        // One full turn is 6.2831853 radians, so twelve stars stand 30 degrees apart. The height
        // is flattened to 0.62 of the radius: at radius 420, star 0 lies at (420, 0) and star 3, a
        // quarter turn on, at about (0, 260).
        const float angle = 6.2831853f * static_cast<float>(i) / Sparkles;
        const float size = i % 2 == 0 ? 30.0f : 18.0f;
        Icon(world, "Sparkle" + std::to_string(i), ring.GetTransform(), Centre,
             {radius * std::cos(angle), radius * 0.62f * std::sin(angle)}, size, "Star", SparkleColor);
    }
    // The stars are children of the ring, so whoever turns this one object turns them all.
    return ring.GetGameObject();
}

// A little burst of sparks at a star slot, played when the star pops.
StarPop& Pop(Engine::World& world, Engine::Transform& holder, Engine::Vector2 at, int slot) {
    // The place itself draws nothing; it only gives the particles a position under the holder.
    Engine::RectTransform& place = Place(world, "StarPop" + std::to_string(slot), holder, Centre, at, {10.0f, 10.0f});
    auto& sparks = place.GetGameObject().AddComponent<Engine::ParticleEffect>();
    sparks.SetBurstCount(18);
    sparks.SetDuration(0.7f);
    sparks.SetSpread(110.0f);
    sparks.SetParticleSize(11.0f);
    sparks.SetColor(SparkColor);
    auto& pop = place.GetGameObject().AddComponent<StarPop>();
    // The effect and the StarPop sit on the same object, and the StarPop reaches the effect
    // through this reference.
    pop.burst = &sparks;
    return pop;
}
// The video offer and the continue button of a level-end panel, as one choice on the panel.
PanelChoice& BuildPanelChoice(Engine::World& world, Engine::Transform& root, Kiln::UI::BouncyButton& video,
                              Kiln::UI::BouncyButton& onward, const std::string& rewardType) {
    // PanelChoice::Awake subscribes through rwBtn, continueBtn and rewardedChoice, so all three
    // have to be set by the time it runs.
    auto& choice = root.GetGameObject().AddComponent<PanelChoice>();
    choice.rwBtn = &video;
    choice.continueBtn = &onward;
    choice.rewardedChoice = &AddRewardedChoice(world, video, rewardType);
    // Both buttons start hidden. PanelChoice switches them on itself, the video button when Reveal
    // is called and the continue button after the delay.
    video.GetGameObject().SetActive(false);
    onward.GetGameObject().SetActive(false);
    return choice;
}
} // namespace

// Opens no ConstructionBatch of its own; BuildOutOfMovesPrompt calls it within the one it holds.
// The caller chooses the sprite and colour of each card.
CardSwapIllustration& BuildCardSwapIllustration(Engine::World& world, Engine::Transform& parent, Engine::Vector2 at,
                                                const CardLook& first, const CardLook& second) {
    // The ring is a sibling of the cards' group, not its parent, so turning it leaves the cards
    // where they are.
    Engine::GameObject& rays = Sparkle(world, parent, at, 330.0f);
    Engine::RectTransform& cards = Place(world, "Cards", parent, Centre, at, {600.0f, 420.0f});
    auto& illustration = cards.GetGameObject().AddComponent<CardSwapIllustration>();
    illustration.sunBurst = &rays;
    illustration.bottomCardParent = &Place(world, "BottomCardParent", cards.GetTransform(), Centre, {}, {10.0f, 10.0f}).GetGameObject();
    illustration.topCardParent = &Place(world, "TopCardParent", cards.GetTransform(), Centre, {}, {10.0f, 10.0f}).GetGameObject();
    // The cards mirror each other, 120 units to either side and tilted 10 degrees in opposite
    // directions, with the second one starting at 85 percent of the size of the first.
    Engine::RectTransform& one = Place(world, "Card1", cards.GetTransform(), Centre, {-120.0f, 0.0f}, {200.0f, 290.0f});
    one.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    Paint(one, first.color, false, first.sprite);
    Engine::RectTransform& two = Place(world, "Card2", cards.GetTransform(), Centre, {120.0f, 0.0f}, {200.0f, 290.0f});
    two.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -10.0f});
    two.GetTransform().SetLocalScale({0.85f, 0.85f, 1.0f});
    Paint(two, second.color, false, second.sprite);
    illustration.card1 = &one.GetGameObject();
    illustration.card2 = &two.GetGameObject();
    return illustration;
}

// The level's star panel must already have its stars in place, because their positions are read
// here to pair them with the slots.
SuccessPanelHandler& BuildSuccessPanel(Engine::World& world, Engine::Transform& screen, const StarPanelHandler& starPanel) {
    // A named local, so the batch spans the whole build and ends when the function returns.
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& panel = Cover(world, "SuccessPanel", screen);
    auto& handler = panel.GetGameObject().AddComponent<SuccessPanelHandler>();
    panel.GetGameObject().AddComponent<Kiln::Audio::SoundOnShow>().effect = Engine::SoundEffect::PromptOpen;
    // Comes before the content so that it really is the panel's first child.
    Backdrop(world, panel.GetTransform(), "SuccessBackdrop");
    // Everything else stands on one group, which a screen layout scales to fit.
    Engine::RectTransform& content = Place(world, "SuccessContent", panel.GetTransform(), Centre, {}, {1100.0f, 1300.0f});
    Engine::Transform& root = content.GetTransform();

    // A card behind the stars and the buttons, and the title on a ribbon
    // across its top, low enough to clear the level label above it.
    Paint(Place(world, "SuccessCard", root, Centre, {0.0f, -20.0f}, {980.0f, 1000.0f}), PanelColor, false);
    Engine::RectTransform& ribbon = Place(world, "HeadingRibbon", root, Centre, {0.0f, 560.0f}, {1040.0f, 290.0f});
    Paint(ribbon, ButtonColor, false);
    handler.levelTMP = &OutlinedLabel(Place(world, "Heading", ribbon.GetTransform(), Centre, {0.0f, 0.0f}, {980.0f, 270.0f}),
                                      "LEVEL COMPLETED!", Type::Display * 0.8f);

    constexpr Engine::Vector2 SlotsAt{0.0f, 200.0f};
    handler.sunBurst = &Sparkle(world, root, SlotsAt, 420.0f);
    Engine::RectTransform& holder = Place(world, "StarSlots", root, Centre, SlotsAt, {440.0f, 190.0f});
    // Scaling the holder enlarges sizes and gaps alike: a slot of 88 units is drawn about 141
    // wide, and the outer slots stand 240 from the middle instead of 150.
    holder.GetTransform().SetLocalScale({SlotsScale, SlotsScale, 1.0f});
    constexpr float SlotX[] = {-150.0f, 0.0f, 150.0f};
    constexpr float SlotY[] = {-16.0f, 26.0f, -16.0f};
    constexpr float SlotTurn[] = {20.0f, 0.0f, -20.0f};
    // The index runs over handler.stars but also reads pops and the three tables above, which have
    // three entries each. More slots need longer tables as well.
    for (std::size_t i = 0; i < handler.stars.size(); ++i) {
        Engine::RectTransform& slot =
            Place(world, "StarSlot" + std::to_string(i), holder.GetTransform(), Centre, {SlotX[i], SlotY[i]}, {88.0f, 88.0f});
        slot.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, SlotTurn[i]});
        Paint(slot, IconWhite, false, "StarGold").SetPreserveAspect(true);
        // The slots start hidden and are handed over in left-to-right order.
        slot.GetGameObject().SetActive(false);
        handler.stars[i] = &slot.GetGameObject();
        // The burst stands beside its slot under the holder, not inside it, so it does not share
        // the slot's tilt or its switched-off state.
        handler.pops[i] = &Pop(world, holder.GetTransform(), {SlotX[i], SlotY[i]}, static_cast<int>(i));
    }
    std::vector<Engine::GameObject*> panelStars;
    // Unset star references are dropped first, since the sort below looks at each star's position.
    for (const Engine::Ref<Engine::GameObject>& star : starPanel.stars) {
        if (star) panelStars.push_back(star.Get());
    }
    // Sorting by world x pairs the leftmost star with the leftmost slot whatever order the star
    // panel lists them in: stars at x 300, 100 and 200 become 100, 200, 300.
    std::sort(panelStars.begin(), panelStars.end(), [](const Engine::GameObject* a, const Engine::GameObject* b) {
        return a->GetTransform().Position().x < b->GetTransform().Position().x;
    });
    // Bounded by both lengths, so with fewer stars than entries the remaining entries are left as
    // they were.
    for (std::size_t i = 0; i < handler.starPanelStars.size() && i < panelStars.size(); ++i) handler.starPanelStars[i] = panelStars[i];

    Engine::RectTransform& videoKey = Place(world, "MultiplyButton", root, Centre, {0.0f, -150.0f}, {600.0f, 190.0f});
    Kiln::UI::BouncyButton& video = Bouncy(world, videoKey, "", Type::Heading, VideoColor);
    // The caption starts empty and is kept by the handler; it has to be set before VideoCaption is
    // given the text through it below.
    handler.offerTMP = &CaptionOf(video);
    Kiln::UI::BouncyButton& onward =
        Bouncy(world, Place(world, "ContinueButton", root, Centre, {0.0f, -420.0f}, {460.0f, 150.0f}), "CONTINUE", Type::Button, Grey);
    // The choice must exist before the next line, which reaches the spinner through its
    // rewardedChoice.
    handler.choice = &BuildPanelChoice(world, root, video, onward, handler.multiplierBtnRWKey);
    handler.choice->rewardedChoice->spinner->adsIcon = &VideoCaption(world, videoKey, *handler.offerTMP, "X2");
    // The panel is switched off only after its contents are wired.
    panel.GetGameObject().SetActive(false);
    return handler;
}

// Follows the success panel's layout, but has no star bursts and takes no star panel to pair with.
// Its stars get their sizes one by one, with the middle one larger, instead of through a scaled
// holder.
BonusSuccessPromptHandler& BuildBonusSuccessPanel(Engine::World& world, Engine::Transform& screen) {
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& panel = Cover(world, "BonusSuccessPanel", screen);
    auto& handler = panel.GetGameObject().AddComponent<BonusSuccessPromptHandler>();
    panel.GetGameObject().AddComponent<Kiln::Audio::SoundOnShow>().effect = Engine::SoundEffect::PromptOpen;
    Backdrop(world, panel.GetTransform(), "BonusSuccessBackdrop");
    // The regular success panel's card and ribbon, on one group a screen layout scales to fit.
    Engine::RectTransform& content = Place(world, "BonusSuccessContent", panel.GetTransform(), Centre, {}, {1100.0f, 1300.0f});
    Engine::Transform& root = content.GetTransform();
    Paint(Place(world, "BonusSuccessCard", root, Centre, {0.0f, -20.0f}, {980.0f, 1000.0f}), PanelColor, false);
    Engine::RectTransform& ribbon = Place(world, "BonusHeadingRibbon", root, Centre, {0.0f, 560.0f}, {1040.0f, 290.0f});
    Paint(ribbon, ButtonColor, false);
    OutlinedLabel(Place(world, "Heading", ribbon.GetTransform(), Centre, {0.0f, 0.0f}, {980.0f, 270.0f}), "BONUS LEVEL COMPLETED!",
                  Type::Display * 0.8f);
    constexpr Engine::Vector2 StarsAt{0.0f, 200.0f};
    handler.sunBurst = &Sparkle(world, root, StarsAt, 420.0f);
    Engine::RectTransform& holder = Place(world, "BonusStars", root, Centre, StarsAt, {700.0f, 300.0f});
    constexpr float StarX[] = {-220.0f, 0.0f, 220.0f};
    constexpr float StarY[] = {-20.0f, 40.0f, -20.0f};
    constexpr float StarTurn[] = {20.0f, 0.0f, -20.0f};
    constexpr float StarSize[] = {150.0f, 190.0f, 150.0f};
    // The count matches the four tables above; a fourth star would need an entry in each of them.
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::RectTransform& star = Place(world, "BonusStar" + std::to_string(i), holder.GetTransform(), Centre,
                                            {StarX[i], StarY[i]}, {StarSize[i], StarSize[i]});
        star.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, StarTurn[i]});
        Paint(star, TextColor, false, "StarGold");
        star.GetGameObject().SetActive(false);
        handler.stars.emplace_back(&star.GetGameObject());
    }
    // Copied after the loop, when the list is full, so both lists refer to the same three star
    // objects.
    handler.loseItStars = handler.stars;

    Kiln::UI::BouncyButton& video =
        Bouncy(world, Place(world, "BonusVideoButton", root, Centre, {0.0f, -150.0f}, {600.0f, 190.0f}), "", Type::Heading, VideoColor);
    Engine::Text& amount = CaptionOf(video);
    // Sign, amount and star share the button from left to right, centred at -190, -60 and 90. The
    // sign spans -240 to -140 and the star 35 to 145, well inside the button's half width of 300.
    amount.GetTransform().SetLocalPosition({-60.0f, 0.0f, 0.0f});
    handler.offerText = &amount;
    // The star and the video sign are children of the button, so they move, scale and hide with
    // it.
    Engine::RectTransform& mark = Place(world, "Star", video.GetTransform(), Centre, {90.0f, 0.0f}, {110.0f, 110.0f});
    Paint(mark, TextColor, false, "StarGold");
    Engine::GameObject& sign = Icon(world, "VideoIcon", video.GetTransform(), Centre, {-190.0f, 0.0f}, 100.0f, "Video").GetGameObject();
    Kiln::UI::BouncyButton& onward =
        Bouncy(world, Place(world, "BonusContinueButton", root, Centre, {0.0f, -420.0f}, {460.0f, 150.0f}), "CONTINUE", Type::Button, Grey);
    handler.choice = &BuildPanelChoice(world, root, video, onward, handler.multiplierBtnRWKey);
    // The video sign before the amount, shown once a video can play.
    handler.choice->rewardedChoice->spinner->adsIcon = &sign;
    panel.GetGameObject().SetActive(false);
    return handler;
}

OutOfStarUI& BuildOutOfStarPrompt(Engine::World& world, Engine::Transform& screen) {
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& holder = Cover(world, "OutOfStarUI", screen);
    // The component sits on the outer holder, which stays switched on; only the backdrop and the
    // panel inside it are hidden. OutOfStarUI shows and hides those two together.
    auto& prompt = holder.GetGameObject().AddComponent<OutOfStarUI>();
    Engine::Transform& root = holder.GetTransform();
    Engine::RectTransform& dim = Cover(world, "OutOfStarBackdrop", root);
    Paint(dim, Dim, true, "Rect");
    prompt.blackBg = &dim.GetGameObject();
    dim.GetGameObject().SetActive(false);

    Engine::RectTransform& panel = Place(world, "OutOfStarPanel", root, Centre, {0.0f, 60.0f}, {960.0f, 1240.0f});
    Paint(panel, PanelColor, true);
    panel.GetGameObject().AddComponent<Kiln::Audio::SoundOnShow>().effect = Engine::SoundEffect::PromptOpen;
    // OutOfStarUI::IsOpen reads this object's active state, so the panel has to be the object that
    // is switched off at the end.
    prompt.bgHolder = &panel.GetGameObject();
    Engine::Transform& face = panel.GetTransform();
    Label(Place(world, "Heading", face, Top, {0.0f, -120.0f}, {900.0f, 140.0f}), "OUT OF STARS", 88.0f);
    Sparkle(world, face, {0.0f, 190.0f}, 290.0f);
    Engine::RectTransform& star = Place(world, "PlayerStar", face, Centre, {0.0f, 190.0f}, {340.0f, 340.0f});
    Paint(star, TextColor, false, "StarGold");
    prompt.playerStar = &star.GetGameObject();
    // Placed on the panel rather than the holder, so that its OnEnable runs when the prompt opens
    // and fills the two empty labels with the current reward.
    auto& labels = panel.GetGameObject().AddComponent<OutOfStarLevelSetter>();
    labels.starText = &Label(Place(world, "Amount", face, Centre, {150.0f, 60.0f}, {260.0f, 120.0f}), "", 96.0f, Gold);
    labels.getStarText = &Label(Place(world, "Offer", face, Centre, {0.0f, -130.0f}, {900.0f, 110.0f}), "", 60.0f);

    Kiln::UI::BouncyButton& claim =
        Bouncy(world, Place(world, "ClaimStarsButton", face, Centre, {0.0f, -330.0f}, {560.0f, 170.0f}), "CLAIM", 76.0f, VideoColor);
    Engine::Text& caption = CaptionOf(claim);
    // The caption moves 50 units right to make room for the sign at -170, which reaches from -225
    // to -115.
    caption.GetTransform().SetLocalPosition({50.0f, 0.0f, 0.0f});
    Engine::Image& sign =
        Paint(Place(world, "VideoIcon", claim.GetTransform(), Centre, {-170.0f, 0.0f}, {110.0f, 110.0f}), IconWhite, false, "Video");
    prompt.claimButton = &claim;
    // The key is the prompt's own starClaimKey, the same one under which GiveRewarded logs the
    // outcome.
    prompt.rewardedChoice = &AddRewardedChoice(world, claim, prompt.starClaimKey);
    // The sign shows once a video can play, as on every rewarded button.
    prompt.rewardedChoice->spinner->adsIcon = &sign.GetGameObject();
    Kiln::UI::BouncyButton& refuse =
        Bouncy(world, Place(world, "NoThanksButton", face, Centre, {0.0f, -530.0f}, {420.0f, 120.0f}), "NO THANKS", 52.0f, Grey);
    prompt.noThanksButton = &refuse;
    // Hidden from the start; OpenPrompt hides it again at each opening and ShowNoThanks brings it
    // back after the delay.
    refuse.GetGameObject().SetActive(false);
    panel.GetGameObject().SetActive(false);
    return prompt;
}

// Here the handler sits on the covering object itself, and that whole object is switched off at
// the end, backdrop and panel together.
OutOfMovesPromptHandler& BuildOutOfMovesPrompt(Engine::World& world, Engine::Transform& screen) {
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& prompt = Cover(world, "OutOfMovesPrompt", screen);
    auto& handler = prompt.GetGameObject().AddComponent<OutOfMovesPromptHandler>();
    prompt.GetGameObject().AddComponent<Kiln::Audio::SoundOnShow>().effect = Engine::SoundEffect::PromptOpen;
    Engine::Transform& root = prompt.GetTransform();
    Backdrop(world, root, "OutOfMovesBackdrop");
    Engine::RectTransform& panel = Place(world, "OutOfMovesPanel", root, Centre, {0.0f, 0.0f}, {960.0f, 1400.0f});
    Paint(panel, PanelColor, true);
    Engine::Transform& face = panel.GetTransform();
    OutlinedLabel(Place(world, "Heading", face, Top, {0.0f, -120.0f}, {900.0f, 150.0f}), "OUT OF MOVES", Type::Title * 0.85f);

    // The ring and the cards are centred 200 units above the panel's middle, which leaves the
    // space below for the offer line and the two buttons.
    handler.cardSwap = &BuildCardSwapIllustration(world, face, {0.0f, 200.0f}, {CardA, "RoundedRect"}, {CardB, "RoundedRect"});

    // Left empty because the number offered depends on the moves made, which is not known while
    // building.
    handler.amountText = &Label(Place(world, "Offer", face, Centre, {0.0f, -170.0f}, {900.0f, 120.0f}), "", Type::Label * 0.9f);
    Engine::RectTransform& claimKey = Place(world, "ClaimButton", face, Centre, {0.0f, -370.0f}, {560.0f, 170.0f});
    Kiln::UI::BouncyButton& claim = Bouncy(world, claimKey, "", Type::Heading, VideoColor);
    handler.claimBtn = &claim;
    // Has to be set before it is dereferenced for the video caption two lines on.
    handler.littleAmountText = &CaptionOf(claim);
    handler.rewardedChoice = &AddRewardedChoice(world, claim, handler.claimBtnRWKey);
    // The text given here matches the largest offer, MaxOffer, which is 10.
    handler.rewardedChoice->spinner->adsIcon = &VideoCaption(world, claimKey, *handler.littleAmountText, "+10");
    handler.retryBtn =
        &Bouncy(world, Place(world, "RetryButton", face, Centre, {0.0f, -570.0f}, {400.0f, 120.0f}), "GIVE UP", Type::Body, Grey);
    prompt.GetGameObject().SetActive(false);
    return handler;
}

} // namespace Main::Scripts::UserInterface
