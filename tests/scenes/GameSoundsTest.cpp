// What a player hears through a level: the sounds come from the haptic
// requests and from the events the level already raises, at the moments
// they happen and in the order they happen.
#include "tests/scenes/GameRunTest.h"

#include "engine/audio/RecordingAudio.h"
#include "scenes/Scenes.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Huedeck::Testing {
namespace {

using Engine::PlayedSound;
using Engine::SoundEffect;
using Main::Scripts::PlayerPrefKeys;

class GameSoundsTest : public GameRunTest {
protected:
    void Hear() {
        auto output = std::make_unique<Engine::RecordingAudio>();
        audio = output.get();
        Engine::Services::Set<Engine::AudioService>(std::move(output));
    }
    ~GameSoundsTest() override { Engine::Services::Remove<Engine::AudioService>(); }

    [[nodiscard]] std::vector<double> TimesOf(SoundEffect effect) const {
        std::vector<double> times;
        for (const PlayedSound& sound : audio->Played()) {
            if (sound.effect == effect) times.push_back(sound.atSeconds);
        }
        return times;
    }

    Engine::RecordingAudio* audio = nullptr;
};

TEST_F(GameSoundsTest, ALevelWonSoundsFromTheFirstLiftToTheLastStar) {
    Launch();
    Hear();
    Sim::AutoPlayer player(World(), Sim::MoveStrategy::Hint, 3);
    game->Start();
    PlayUntil(player, 1, 600.0);
    ASSERT_EQ(player.Results().size(), 1u);
    ASSERT_TRUE(player.Results().front().won);
    // The stars fly to the counter while the panel is up, after the level's result.
    const auto earned = static_cast<std::size_t>(player.Results().front().stars);
    for (int frame = 0; frame < 60 * 20 && TimesOf(SoundEffect::StarArriving).size() < earned; ++frame) {
        World().Step(Engine::FixedStep);
        player.Tick();
    }

    const auto lifts = TimesOf(SoundEffect::CardLift);
    const auto swaps = TimesOf(SoundEffect::Swap);
    const auto landings = TimesOf(SoundEffect::CardPutDown);
    const auto decks = TimesOf(SoundEffect::DeckCompleted);
    const auto won = TimesOf(SoundEffect::LevelWon);
    const auto panel = TimesOf(SoundEffect::PromptOpen);
    const auto stars = TimesOf(SoundEffect::StarArriving);
    // Every move lifts two cards (the second as the swap starts) and ends with the swap's sound.
    const int moves = player.Results().front().moves;
    EXPECT_EQ(lifts.size(), 2u * static_cast<std::size_t>(moves));
    EXPECT_EQ(swaps.size(), static_cast<std::size_t>(moves));
    EXPECT_FALSE(landings.empty());
    // One chime a completed deck; decks one swap completes together chime once.
    EXPECT_GE(decks.size(), 1u);
    EXPECT_LE(decks.size(), static_cast<std::size_t>(player.Results().front().decks));
    ASSERT_EQ(won.size(), 1u);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(stars.size(), earned);

    // In the order a player meets them: the cards are dealt before anything
    // is lifted, the decks complete, the level is won, the panel opens and
    // the stars land on it.
    ASSERT_FALSE(lifts.empty());
    EXPECT_LT(landings.front(), lifts.front());
    EXPECT_LT(decks.back(), won.front());
    EXPECT_LT(won.front(), panel.front());
    ASSERT_FALSE(stars.empty());
    EXPECT_LT(panel.front(), stars.front());
    EXPECT_TRUE(std::is_sorted(audio->Played().begin(), audio->Played().end(),
                               [](const PlayedSound& a, const PlayedSound& b) { return a.atSeconds < b.atSeconds; }));
}

TEST_F(GameSoundsTest, RunningOutOfMovesOpensThePromptWithItsSound) {
    Launch();
    PlayerPrefKeys::SetCurrentLevel(3);
    Hear();
    Sim::AutoPlayer player(World(), Sim::MoveStrategy::Wrong, 3);
    game->Start();
    PlayUntil(player, 1, 600.0);
    ASSERT_EQ(player.Results().size(), 1u);
    ASSERT_FALSE(player.Results().front().won);
    EXPECT_FALSE(TimesOf(SoundEffect::PromptOpen).empty());
    EXPECT_TRUE(TimesOf(SoundEffect::LevelWon).empty());
}

TEST_F(GameSoundsTest, WithSoundOffInTheSaveALevelIsSilent) {
    Launch();
    PlayerPrefKeys::SetSoundOn(0);
    Hear();
    Sim::AutoPlayer player(World(), Sim::MoveStrategy::Hint, 3);
    game->Start();
    PlayUntil(player, 1, 600.0);
    ASSERT_EQ(player.Results().size(), 1u);
    EXPECT_TRUE(audio->Played().empty());
}

} // namespace
} // namespace Huedeck::Testing
