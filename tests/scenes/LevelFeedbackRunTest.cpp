// What a player sees the game answer with in a running level: a completed
// deck's moment of joy, the success panel's stars popping in one by one,
// the video sign on every rewarded button and the padlock of a locked
// power-up that leaves its caption readable.

#include "tests/scenes/GameRunTest.h"
#include "tests/support/InterfaceRects.h"

#include "ads/RewardedChoice.h"
#include "ads/Spinner.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/Card.h"
#include "puzzle/DeckCelebration.h"
#include "puzzle/PowerUpButton.h"
#include "rewards/StarPop.h"
#include "room/Item.h"
#include "room/ItemWorldCanvasHandler.h"
#include "rewards/SuccessPanelHandler.h"
#include "scenes/Scenes.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/SceneType.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Huedeck {
namespace {

using Main::Scripts::GamePlay::Card;
using Main::Scripts::GamePlay::DeckCelebration;

// What the frames of a level's play and its success panel showed.
struct FeedbackSeen {
    // Cards caught halfway through their shine, out of all the level's cards.
    std::size_t cardsShone = 0;
    std::size_t cards = 0;
    // Decks whose sparks flew, out of all the level's decks.
    std::size_t decksSparked = 0;
    std::size_t decks = 0;
    // The game time each of the success panel's pops first played, if it did.
    std::array<std::optional<double>, 3> popTimes{};
    int starsEarned = 0;
};

class LevelFeedbackRunTest : public Testing::GameRunTest {
protected:
    // A new player's save at the level, up to its tap-to-start.
    void OpenLevel(int level, bool reducedMotion = false) {
        Launch();
        Main::Scripts::PlayerPrefKeys::SetCurrentLevel(level);
        Main::Scripts::PlayerPrefKeys::SetReducedMotion(reducedMotion ? 1 : 0);
        OpenGame();
    }

    // Plays level 2 to its win, then lets the success panel run its stars,
    // watching every frame.
    FeedbackSeen PlayLevelTwo(bool reducedMotion) {
        OpenLevel(2, reducedMotion);
        std::map<const Card*, bool> shone;
        std::map<const DeckCelebration*, bool> sparked;
        FeedbackSeen seen;
        Main::Scripts::UserInterface::SuccessPanelHandler* panel = nullptr;
        Sim::AutoPlayer player(World(), Sim::MoveStrategy::Hint, 3);
        double end = World().Time().time + 60.0;
        bool won = false;
        while (World().Time().time < end) {
            World().Step(Engine::FixedStep);
            if (!won) player.Tick();
            if (!won && !player.Results().empty()) {
                won = true;
                seen.starsEarned = player.Results().front().stars;
                // The panel's stars fly one after another; a few seconds see them all land.
                end = World().Time().time + 6.0;
            }
            for (const Card* card : World().FindObjectsOfType<Card>()) {
                const Engine::MeshRenderer* face = card->renderer.Get();
                const float shine = face == nullptr ? -1.0f : face->GetMaterial().GetFloat("_Shine", -1.0f);
                shone[card] = shone[card] || (shine > 0.05f && shine < 0.95f);
            }
            for (const DeckCelebration* deck : World().FindObjectsOfType<DeckCelebration>()) {
                const Engine::ParticleEffect* sparks = deck->sparks.Get();
                sparked[deck] = sparked[deck] || (sparks != nullptr && sparks->IsPlaying());
            }
            if (panel == nullptr) panel = World().FindObjectOfType<Main::Scripts::UserInterface::SuccessPanelHandler>();
            if (panel == nullptr) continue;
            for (std::size_t i = 0; i < seen.popTimes.size(); ++i) {
                const auto* pop = panel->pops[i].Get();
                const Engine::ParticleEffect* burst = pop == nullptr ? nullptr : pop->burst.Get();
                if (!seen.popTimes[i] && burst != nullptr && burst->IsPlaying()) seen.popTimes[i] = World().Time().time;
            }
        }
        EXPECT_TRUE(won) << "the level was not won";
        seen.cards = shone.size();
        for (const auto& [card, yes] : shone) seen.cardsShone += yes ? 1 : 0;
        seen.decks = sparked.size();
        for (const auto& [deck, yes] : sparked) seen.decksSparked += yes ? 1 : 0;
        return seen;
    }

    // The video sign of a rewarded choice: a button's spinner shows it, a
    // room item's label holds it.
    [[nodiscard]] static const Engine::GameObject* SignOf(const ::RewardedChoice& choice) {
        if (const auto* item = choice.GetGameObject().GetComponent<Main::Scripts::Room::Item>()) {
            const auto* label = item->itemWorldCanvasHandler.Get();
            return label == nullptr ? nullptr : label->rwImage.Get();
        }
        const auto* spinner = choice.spinner.Get();
        return spinner == nullptr ? nullptr : spinner->adsIcon.Get();
    }

    // Every rewarded choice of the scene, shown or not, with the reason it
    // lacks its video sign; empty when each one has it.
    [[nodiscard]] std::vector<std::string> ChoicesWithoutTheVideoSign() {
        std::vector<std::string> missing;
        for (const auto* choice : World().FindObjectsOfType<::RewardedChoice>(true)) {
            const std::string name = choice->GetGameObject().Name() + " (" + choice->rewardType + ")";
            const Engine::GameObject* sign = SignOf(*choice);
            if (sign == nullptr) {
                missing.push_back(name + " has no sign");
                continue;
            }
            const auto* image = sign->GetComponent<Engine::Image>();
            if (image == nullptr || image->Sprite() != "Video") missing.push_back(name + "'s sign is not the video icon");
            if (!sign->GetTransform().IsChildOf(choice->GetTransform())) missing.push_back(name + "'s sign is not on it");
        }
        return missing;
    }
};

class DeckCelebrationRunTest : public LevelFeedbackRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeckCelebrationRunTest, EveryCompletedDeckShinesCardByCardAndSparksUnlessMotionIsReduced) {
    const bool reduced = GetParam();
    const FeedbackSeen seen = PlayLevelTwo(reduced);
    ASSERT_GT(seen.cards, 0u);
    ASSERT_GT(seen.decks, 0u);
    // The shine is light, not motion: it sweeps every card either way.
    EXPECT_EQ(seen.cardsShone, seen.cards);
    EXPECT_EQ(seen.decksSparked, reduced ? 0u : seen.decks);
}

INSTANTIATE_TEST_SUITE_P(Motion, DeckCelebrationRunTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Reduced" : "Full"; });

TEST_F(LevelFeedbackRunTest, TheEarnedStarsPopOneByOneLeftToRight) {
    const FeedbackSeen seen = PlayLevelTwo(false);
    ASSERT_GE(seen.starsEarned, 1);
    for (int i = 0; i < 3; ++i) {
        const auto& at = seen.popTimes[static_cast<std::size_t>(i)];
        EXPECT_EQ(at.has_value(), i < seen.starsEarned) << "star " << i;
        if (i == 0 || !at || !seen.popTimes[static_cast<std::size_t>(i - 1)]) continue;
        EXPECT_GT(*at, *seen.popTimes[static_cast<std::size_t>(i - 1)]) << "star " << i << " popped with the one before it";
    }
}

TEST_F(LevelFeedbackRunTest, EveryRewardedButtonOfTheGameAndTheRoomWearsTheVideoSign) {
    // Level 3 has the skip, the power-ups' videos, the success panel's and the prompts'.
    OpenLevel(3);
    EXPECT_GE(World().FindObjectsOfType<::RewardedChoice>(true).size(), 5u);
    EXPECT_EQ(ChoicesWithoutTheVideoSign(), std::vector<std::string>{});

    auto* loader = Kiln::SceneManagement::GameManager::Instance();
    ASSERT_NE(loader, nullptr);
    loader->LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType::AdventureScene);
    RunUntilScene(Scenes::kMeta, 30.0);
    ASSERT_EQ(World().ActiveScene().Name(), Scenes::kMeta);
    EXPECT_GE(World().FindObjectsOfType<::RewardedChoice>(true).size(), 1u);
    EXPECT_EQ(ChoicesWithoutTheVideoSign(), std::vector<std::string>{});
}

TEST_F(LevelFeedbackRunTest, ALockedPowerUpShowsItsPadlockClearOfItsCaption) {
    OpenLevel(3);
    int locked = 0;
    for (const auto* power : World().FindObjectsOfType<Main::Scripts::UserInterface::PowerUpButton>()) {
        if (!power->isLocked) continue;
        ++locked;
        const std::string name = power->GetGameObject().Name();
        const Engine::GameObject* padlock = power->padlock.Get();
        const Engine::GameObject* caption = World().FindObject(name + "Caption");
        ASSERT_NE(padlock, nullptr) << name;
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_TRUE(padlock->ActiveInHierarchy()) << name << " shows no padlock";
        EXPECT_EQ(padlock->GetComponent<Engine::Image>()->Sprite(), "PadlockBadge") << name;
        EXPECT_FALSE(TestSupport::Overlap(Engine::RectTransform::Of(*padlock)->ScreenRect(),
                                          Engine::RectTransform::Of(*caption)->ScreenRect()))
            << name << "'s padlock covers its caption";
        // The greyed face lies under the caption, not over it.
        const Engine::GameObject* overlay = power->lockOverlay.Get();
        ASSERT_NE(overlay, nullptr) << name;
        EXPECT_LT(overlay->GetTransform().GetSiblingIndex(), caption->GetTransform().GetSiblingIndex()) << name;
    }
    // A new player's level 3 has both power-ups still locked.
    EXPECT_EQ(locked, 2);
}

} // namespace
} // namespace Huedeck
