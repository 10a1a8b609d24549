// Costs of the puzzle in its game scene: building the scene of the largest
// shipped level, one logic frame while two cards fly between decks (time and
// heap allocations), and a whole headless playthrough of the shipped levels
// as simulated seconds per wall second.
#include "bench/support/AllocationCounter.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/UIManager.h"
#include "puzzle/Card.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/DecksController.h"
#include "puzzle/InGameUI.h"
#include "puzzle/InputManager.h"
#include "puzzle/LevelContent.h"
#include "scenes/HuedeckGame.h"
#include "scenes/Scenes.h"
#include "shell/PlayerPrefKeys.h"
#include "tools/sim/lib/AutoPlayer.h"
#include "tools/sim/lib/MovePicker.h"
#include "engine/input/VisibleTapPoint.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

namespace GamePlay = Main::Scripts::GamePlay;
using Clock = std::chrono::steady_clock;

// The shipped content, loaded once for every benchmark.
std::shared_ptr<const Huedeck::GameContent> ShippedContent() {
    static const std::shared_ptr<const Huedeck::GameContent> content = [] {
        const auto directory = GamePlay::FindContentDirectory();
        if (!directory) throw std::runtime_error("no level content found");
        GamePlay::LevelContent loaded = GamePlay::LoadContent(*directory);
        auto built = std::make_shared<Huedeck::GameContent>();
        *built->levels = std::move(loaded.levels);
        built->bonusLists = std::move(loaded.bonusLists);
        return built;
    }();
    return content;
}

// The 1-based number of the level asset with the most cards.
int LargestLevelNumber(const Huedeck::GameContent& content) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < content.levels->size(); ++i) {
        if ((*content.levels)[i].cardData.cardColorDataList.size() >
            (*content.levels)[best].cardData.cardColorDataList.size()) {
            best = i;
        }
    }
    return static_cast<int>(best) + 1;
}

// A world with the game's scenes, a save in memory playing the largest level.
class LargestLevelWorld {
public:
    LargestLevelWorld() {
        Engine::Log::SetQuiet(true);
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        Main::Scripts::PlayerPrefKeys::SetIsFTUE(0);
        Main::Scripts::PlayerPrefKeys::SetCurrentLevel(LargestLevelNumber(*ShippedContent()));
        Huedeck::Scenes::RegisterScenes(world, ShippedContent());
    }
    ~LargestLevelWorld() { Engine::Services::Remove<Engine::PreferenceStore>(); }
    LargestLevelWorld(const LargestLevelWorld&) = delete;
    LargestLevelWorld& operator=(const LargestLevelWorld&) = delete;

    // Loads the game scene and runs the frame in which the level is built.
    void Build() {
        world.LoadScene(Huedeck::Scenes::kGame);
        world.Step();
    }

    // Taps to start and runs until the decks are laid out.
    void StartLevel() {
        world.FindObjectOfType<Kiln::UI::InGame::InGameUI>()->TapToStart();
        world.RunFor(3.0f);
    }

    // Lifts one card and taps the other, through the input, until the swap has begun.
    void BeginSwap(const GamePlay::Card& first, const GamePlay::Card& second) {
        Tap(first);
        world.RunFor(0.3f);
        Tap(second);
    }

    Engine::World world;

private:
    void Tap(const GamePlay::Card& card) {
        const auto point = Engine::VisibleTapPoint(world, card.GetGameObject());
        if (!point) throw std::runtime_error("a card of the swap cannot be tapped");
        world.System<Engine::Input>().TapAt(*point);
        for (int frame = 0; frame < 3; ++frame) world.Step();
    }
};

void BM_BuildLargestLevel(benchmark::State& state) {
    LargestLevelWorld level;
    level.Build();
    double milliseconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        level.Build();
        milliseconds += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["ms_build"] = milliseconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

// Frames in the middle of the flight: after the frame that started the swap
// routine and before the landing, which lowers cards and starts motions.
constexpr int kFirstFlightFrame = 2;
constexpr int kLastFlightFrame = 20;

void BM_CrossDeckSwapFrame(benchmark::State& state) {
    LargestLevelWorld level;
    level.Build();
    level.StartLevel();
    const auto pair = Huedeck::Sim::WrongPair(*level.world.FindObjectOfType<GamePlay::DecksController>(), true);
    if (!pair) {
        state.SkipWithError("the largest level offers no cross-deck swap that places nothing");
        return;
    }
    const Engine::Ref<GamePlay::Card> first = pair->first;
    const Engine::Ref<GamePlay::Card> second = pair->second;
    double microseconds = 0.0;
    std::uint64_t allocations = 0;
    int flightFrame = kLastFlightFrame;
    for (auto _ : state) {
        if (flightFrame >= kLastFlightFrame) {
            state.PauseTiming();
            // Let the last swap and its rest end, give its move back so the
            // level never runs out of moves, and send the two cards flying again.
            level.world.RunFor(1.5f);
            level.world.FindObjectOfType<Main::Scripts::Commands::CommandInvoker>()->RemoveCommands(1);
            level.BeginSwap(*first, *second);
            if (!level.world.FindObjectOfType<Main::Scripts::Managers::InputManager>()->isSwitching) {
                state.SkipWithError("the two taps did not start a swap");
                return;
            }
            for (flightFrame = 0; flightFrame < kFirstFlightFrame; ++flightFrame) level.world.Step();
            state.ResumeTiming();
        }
        const std::uint64_t allocationsBefore = Bench::AllocationCount();
        const auto start = Clock::now();
        level.world.Step();
        microseconds += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        allocations += Bench::AllocationCount() - allocationsBefore;
        ++flightFrame;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = microseconds / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_CrossDeckSwapFrame);

// A frame of the first level while the tutorial's finger pulses over its
// card and follows it (a tap-point search every frame), and a second of the
// second level with the daily reward counting down on screen: both are
// steady states that should allocate nothing.
void BM_TutorialFingerFrame(benchmark::State& state) {
    LargestLevelWorld level;
    Main::Scripts::PlayerPrefKeys::SetIsFTUE(1);
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(1);
    level.Build();
    level.StartLevel();
    double microseconds = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t allocationsBefore = Bench::AllocationCount();
        const auto start = Clock::now();
        level.world.Step();
        microseconds += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        allocations += Bench::AllocationCount() - allocationsBefore;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = microseconds / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_TutorialFingerFrame);

void BM_DailyCountdownSecond(benchmark::State& state) {
    LargestLevelWorld level;
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(2);
    level.Build();
    level.StartLevel();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t allocationsBefore = Bench::AllocationCount();
        for (int frame = 0; frame < 60; ++frame) level.world.Step();
        allocations += Bench::AllocationCount() - allocationsBefore;
    }
    state.counters["allocs_per_second"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DailyCountdownSecond)->Iterations(200);

// Game seconds after which a playthrough counts as stuck.
constexpr double kPlaythroughLimitSeconds = 4.0 * 60.0 * 60.0;

void BM_FullPlaythrough(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        // Every playthrough is a launch of its own, with its own run's state.
        Huedeck::GameOptions options;
        options.memorySave = true;
        options.remoteConfigFile = "/nonexistent/huedeck-bench-remote.json";
        // Nobody watches: adverts end by themselves, as in the simulator.
        options.headless = true;
        Huedeck::HuedeckGame game(options);
        Huedeck::Sim::AutoPlayer player(game.World(), Huedeck::Sim::MoveStrategy::Hint, 1);
        const auto start = Clock::now();
        game.Start();
        while (player.Results().size() < static_cast<std::size_t>(GamePlay::kRegularLevelCount)) {
            if (game.World().Time().time > kPlaythroughLimitSeconds) {
                state.SkipWithError("the playthrough got stuck");
                return;
            }
            game.World().Step(Engine::FixedStep);
            player.Tick();
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += game.World().Time().time;
    }
    state.counters["sim_speedup"] = simulated / wall;
}
BENCHMARK(BM_FullPlaythrough)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
