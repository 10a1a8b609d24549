// The SDL front-end's frame time on the largest shipped level: the game
// logic, the draw list and the software rasteriser at the phone's 540 x 960
// and at a full-HD phone's 1080 x 1920, offscreen, while a player swaps cards from the first lift to the win.
// Also the program's cold start to its first drawn frame, and its peak
// memory over such a run, measured on the built program itself.
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "app/sdl/SdlContext.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Samples.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "puzzle/Card.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/DecksController.h"
#include "scenes/HuedeckGame.h"
#include "tools/sim/lib/AutoPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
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

void BM_LargestLevelSwapFrames(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    const BenchFolder folder;
    const Engine::Vector2 window{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    auto context = App::SdlContext::Start(true);
    auto opened = App::Display::Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    if (!std::holds_alternative<std::unique_ptr<App::Display>>(opened)) {
        state.SkipWithError("no offscreen display");
        return;
    }
    App::Display& display = *std::get<std::unique_ptr<App::Display>>(opened);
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
        App::FramePainter painter;
        App::DrawList list;
        App::Rasterizer rasterizer(display);
        std::uint64_t shown = 0;
        std::vector<double> frames;
        frames.reserve(20000);
        int skipped = 0;
        // Frames whose drawing (the draw list and the rasteriser, not the
        // game's own logic) asked the heap for memory.
        int allocatingDraws = 0;
        bool measuring = false;
        for (int frame = 0; frame < 60 * 900 && !LevelWon(world); ++frame) {
            const Clock::time_point start = Clock::now();
            world.Step(Engine::FixedStep);
            const std::uint64_t allocationsBefore = Bench::AllocationCount();
            painter.Paint(world, list);
            const std::uint64_t digest = list.Digest();
            if (digest != shown) {
                rasterizer.Draw(list);
                shown = digest;
            } else {
                ++skipped;
            }
            const bool allocated = Bench::AllocationCount() != allocationsBefore;
            const Clock::time_point end = Clock::now();
            // The swaps begin with the first lifted card.
            measuring = measuring || AnyCardLifted(world);
            if (measuring) frames.push_back(Milliseconds(start, end));
            if (measuring && allocated) ++allocatingDraws;
            player.Tick();
        }
        if (!LevelWon(world)) state.SkipWithError("the level was not won");
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["unchanged"] = skipped;
        state.counters["allocating_draws"] = allocatingDraws;
        const auto* invoker = world.FindObjectOfType<Main::Scripts::Commands::CommandInvoker>();
        state.counters["moves"] = invoker != nullptr ? invoker->Counter() : 0;
        state.counters["backdrop_renders"] = static_cast<double>(rasterizer.BackdropRenders());
        state.counters["full_frames"] = static_cast<double>(rasterizer.FullFrames());
        state.counters["partial_frames"] = static_cast<double>(rasterizer.PartialFrames());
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
