// The SDL front-end's frame time on the largest shipped level: the game
// logic, the draw list and the software rasteriser at the phone's 540 x 960
// and at a full-HD phone's 1080 x 1920, offscreen, while a player swaps cards from the first lift to the win.
// Also the frames of a win at 1080 x 1920, from the confetti to the success
// panel's stars settled, the program's cold start to its first drawn frame,
// and its peak memory over such a run, measured on the built program itself.
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "app/sdl/SdlContext.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Offscreen.h"
#include "bench/support/Samples.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Screen.h"
#include "puzzle/Card.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/DecksController.h"
#include "rewards/StarPop.h"
#include "rewards/SuccessPanelHandler.h"
#include "scenes/HuedeckGame.h"
#include "shell/PlayerPrefKeys.h"
#include "tools/sim/lib/AutoPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The largest level is the last asset; this order plays it first.
constexpr const char* kLargestLevelFirst = R"({"LevelOrderV300": "49"})";

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A scratch folder with the remote configuration file that orders the levels.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "huedeck-app-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
        std::ofstream(RemoteFile()) << kLargestLevelFirst;
    }
    ~BenchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    [[nodiscard]] std::filesystem::path RemoteFile() const { return path / "remote.json"; }

    std::filesystem::path path;
};

bool AnyCardLifted(Engine::World& world) {
    for (const auto* card : world.FindObjectsOfType<Main::Scripts::GamePlay::Card>()) {
        if (card->IsCardUp()) return true;
    }
    return false;
}

bool LevelWon(const Engine::World& world) {
    const auto* decks = world.FindObjectOfType<Main::Scripts::GamePlay::DecksController>();
    return decks != nullptr && decks->isSuccess;
}

// Draws a game's frames offscreen as the program does: the game's step, its
// draw list, and the rasteriser when the list changed.
class FrameDrawer {
public:
    explicit FrameDrawer(App::Display& display) : rasterizer(display) {}

    struct Timing {
        double ms = 0.0;
        // The drawing (the draw list and the rasteriser, not the game's own logic) asked the heap for memory.
        bool allocated = false;
    };

    Timing Frame(Engine::World& world) {
        const Clock::time_point start = Clock::now();
        world.Step(Engine::FixedStep);
        const std::uint64_t allocationsBefore = Bench::AllocationCount();
        painter.Paint(world, list);
        const std::uint64_t digest = list.Digest();
        if (digest != shown) {
            rasterizer.Draw(list);
            shown = digest;
        } else {
            ++unchanged;
        }
        const bool allocated = Bench::AllocationCount() != allocationsBefore;
        return {Milliseconds(start, Clock::now()), allocated};
    }

    [[nodiscard]] int Unchanged() const noexcept { return unchanged; }
    [[nodiscard]] const App::Rasterizer& Rasterizer() const noexcept { return rasterizer; }

private:
    App::FramePainter painter;
    App::DrawList list;
    App::Rasterizer rasterizer;
    std::uint64_t shown = 0;
    int unchanged = 0;
};

void BM_LargestLevelSwapFrames(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    const BenchFolder folder;
    const Engine::Vector2 window{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    auto context = App::SdlContext::Start(true);
    const std::unique_ptr<App::Display> offscreen =
        Bench::OpenOffscreen(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!offscreen) return;
    App::Display& display = *offscreen;
    for (auto _ : state) {
        // Every game owns its run's state, so each one loads the remote values afresh.
        Huedeck::GameOptions options;
        options.memorySave = true;
        options.remoteConfigFile = folder.RemoteFile().string();
        Huedeck::HuedeckGame game(options);
        Engine::World& world = game.World();
        Huedeck::Sim::AutoPlayer player(world, Huedeck::Sim::MoveStrategy::Hint, 3);
        game.Start();
        world.System<Engine::Screen>().SetSize(window);
        FrameDrawer drawer(display);
        std::vector<double> frames;
        frames.reserve(20000);
        int allocatingDraws = 0;
        bool measuring = false;
        for (int frame = 0; frame < 60 * 900 && !LevelWon(world); ++frame) {
            const FrameDrawer::Timing timing = drawer.Frame(world);
            // The swaps begin with the first lifted card.
            measuring = measuring || AnyCardLifted(world);
            if (measuring) frames.push_back(timing.ms);
            if (measuring && timing.allocated) ++allocatingDraws;
            player.Tick();
        }
        if (!LevelWon(world)) state.SkipWithError("the level was not won");
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["unchanged"] = drawer.Unchanged();
        state.counters["allocating_draws"] = allocatingDraws;
        const auto* invoker = world.FindObjectOfType<Main::Scripts::Commands::CommandInvoker>();
        state.counters["moves"] = invoker != nullptr ? invoker->Counter() : 0;
        state.counters["backdrop_renders"] = static_cast<double>(drawer.Rasterizer().BackdropRenders());
        state.counters["full_frames"] = static_cast<double>(drawer.Rasterizer().FullFrames());
        state.counters["partial_frames"] = static_cast<double>(drawer.Rasterizer().PartialFrames());
        const double median = Bench::Median(frames);
        const double worst = frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
        state.counters["median_ms"] = median;
        state.counters["worst_ms"] = worst;
        const std::string width = std::to_string(state.range(0));
        state.counters["us_app_frame_median_" + width] = median * 1000.0;
        state.counters["us_app_frame_worst_" + width] = worst * 1000.0;
    }
    Engine::Log::SetQuiet(false);
}
BENCHMARK(BM_LargestLevelSwapFrames)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kSecond);

bool ConfettiFlies(const Engine::World& world) {
    for (const auto* effect : world.FindObjectsOfType<Engine::ParticleEffect>()) {
        if (effect->GetGameObject().Name() == "Confetti" && effect->IsPlaying()) return true;
    }
    return false;
}

// A win at 1080 x 1920: level 2 played to its last swap, then the frames
// from the win on, while the confetti flies, the success panel opens 1.5 s
// later and its three stars fly in and pop.
void BM_WinCelebrationFrames(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    constexpr int kWidth = 1080;
    constexpr int kHeight = 1920;
    // The win, the panel's delay and every star settled.
    constexpr int kCelebrationFrames = 60 * 6;
    auto context = App::SdlContext::Start(true);
    const std::unique_ptr<App::Display> offscreen = Bench::OpenOffscreen(state, kWidth, kHeight);
    if (!offscreen) return;
    App::Display& display = *offscreen;
    for (auto _ : state) {
        Huedeck::GameOptions options;
        options.memorySave = true;
        options.remoteConfigFile = "/nonexistent/huedeck-remote.json";
        Huedeck::HuedeckGame game(options);
        Engine::World& world = game.World();
        Main::Scripts::PlayerPrefKeys::SetCurrentLevel(2);
        Huedeck::Sim::AutoPlayer player(world, Huedeck::Sim::MoveStrategy::Hint, 3);
        game.Start();
        world.System<Engine::Screen>().SetSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        FrameDrawer drawer(display);
        for (int frame = 0; frame < 60 * 300 && !LevelWon(world); ++frame) {
            drawer.Frame(world);
            player.Tick();
        }
        if (!LevelWon(world)) {
            state.SkipWithError("the level was not won");
            break;
        }
        std::vector<double> frames;
        frames.reserve(kCelebrationFrames);
        int confettiFrames = 0;
        std::array<bool, 3> popped{};
        for (int frame = 0; frame < kCelebrationFrames; ++frame) {
            frames.push_back(drawer.Frame(world).ms);
            confettiFrames += ConfettiFlies(world) ? 1 : 0;
            const auto* panel = world.FindObjectOfType<Main::Scripts::UserInterface::SuccessPanelHandler>();
            for (std::size_t i = 0; panel != nullptr && i < popped.size(); ++i) {
                const auto* pop = panel->pops[i].Get();
                popped[i] = popped[i] || (pop != nullptr && pop->burst && pop->burst->IsPlaying());
            }
        }
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["confetti_frames"] = confettiFrames;
        state.counters["stars_popped"] = static_cast<double>(std::count(popped.begin(), popped.end(), true));
        const double worst = *std::max_element(frames.begin(), frames.end());
        state.counters["us_app_frame_median"] = Bench::Median(frames) * 1000.0;
        state.counters["us_app_frame_worst"] = worst * 1000.0;
    }
    Engine::Log::SetQuiet(false);
}
BENCHMARK(BM_WinCelebrationFrames)->Iterations(1)->Unit(benchmark::kSecond);

// The built program, run as a player would start it (offscreen), with --stats.
struct ProgramFigures {
    double firstFrameMs = 0.0;
    double peakMegabytes = 0.0;
    double wallMs = 0.0;
};

ProgramFigures RunProgram(const std::string& arguments) {
    const std::string command = std::string(HUEDECK_PROGRAM) + " " + arguments + " --stats 2>/dev/null";
    const Clock::time_point start = Clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("could not run the program");
    ProgramFigures figures;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::sscanf(line, "first frame after %lf ms", &figures.firstFrameMs);
        std::sscanf(line, "peak memory %lf MB", &figures.peakMegabytes);
    }
    if (pclose(pipe) != 0) throw std::runtime_error("the program failed: " + command);
    figures.wallMs = Milliseconds(start, Clock::now());
    return figures;
}

void BM_ColdStartToFirstSplashFrame(benchmark::State& state) {
    const BenchFolder folder;
    std::vector<double> firstFrames;
    std::vector<double> walls;
    for (auto _ : state) {
        const ProgramFigures figures = RunProgram("--offscreen --frames 1 --data-dir " + (folder.path / "save").string() +
                                                  " --remote-config " + folder.RemoteFile().string());
        firstFrames.push_back(figures.firstFrameMs);
        walls.push_back(figures.wallMs);
    }
    state.counters["first_frame_ms"] = Bench::Median(firstFrames);
    state.counters["process_ms"] = Bench::Median(walls);
}
BENCHMARK(BM_ColdStartToFirstSplashFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryOnTheLargestLevel(benchmark::State& state) {
    const BenchFolder folder;
    // The splash, the largest level laid out, the tap to start, its start
    // animation and a few seconds of play.
    const std::filesystem::path script = folder.path / "start.txt";
    std::ofstream(script) << "wait 3\ntap 270 480\nwait 8\nquit\n";
    for (auto _ : state) {
        const ProgramFigures figures = RunProgram("--offscreen --script " + script.string() + " --data-dir " +
                                                  (folder.path / "save").string() + " --remote-config " +
                                                  folder.RemoteFile().string());
        state.counters["peak_MB"] = figures.peakMegabytes;
    }
}
BENCHMARK(BM_PeakMemoryOnTheLargestLevel)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
