// The SDL front-end's frame time with the room on screen. First the room built
// from content/room/ (every item at level 3, labels shown), drawn through
// the depth-buffered path and the software rasteriser offscreen, while the
// three residents walk (the woman and the pet on the ground floor, the man
// upstairs) and, in the second case, the sofa also squashes as an item does
// when a star is paid into it, every frame. Also the first frame, which
// draws everything, and frames in which the camera moves every frame too,
// as it does while it blends between the room and the map and while the
// map scrolls: each of them draws the whole window.
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "app/sdl/SdlContext.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Offscreen.h"
#include "bench/support/Samples.h"

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "puzzle/LevelContent.h"
#include "engine/core/PreferenceStore.h"
#include "engine/input/Input.h"
#include "room/Item.h"
#include "room/ItemWorldCanvasHandler.h"
#include "room/RoomPreview.h"
#include "scenes/Scenes.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/support/MetaSceneRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Main::Scripts::Room::RoomPreview;

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;

double Microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

struct Walkers {
    Engine::GameObject* woman = nullptr;
    Engine::GameObject* man = nullptr;
    Engine::GameObject* pet = nullptr;
};

// Walks a figure to and fro along x around a centre, turned the way it goes.
void Walk(Engine::GameObject& figure, float centreX, float reach, float y, float z, float t, float speed) {
    figure.GetTransform().SetLocalPosition({centreX + reach * std::sin(t * speed), y, z});
    figure.GetTransform().SetLocalEulerAngles({0.0f, std::cos(t * speed) > 0.0f ? 90.0f : -90.0f, 0.0f});
}

// Where the camera stands at the start, to move it from.
struct CameraPose {
    Engine::Vector3 position;
    Engine::Vector3 angles;
};

// What moves in frame `frame`.
void Animate(const RoomPreview& room, const Walkers& walkers, bool squash, const CameraPose* moving, int frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    Walk(*walkers.woman, 0.3f, 0.9f, 0.0f, -0.55f, t, 0.8f);
    Walk(*walkers.pet, 0.6f, 0.7f, 0.0f, -0.95f, t, 1.1f);
    Walk(*walkers.man, -0.3f, 0.8f, 1.7f, -0.45f, t, 0.7f);
    if (moving != nullptr) {
        // Up and down as a scroll goes, drawing back and tilting a little as a blend does.
        Engine::Transform& eye = room.camera->GetTransform();
        const float swing = std::sin(t * 1.3f);
        eye.SetLocalPosition(moving->position + Engine::Vector3{0.15f * swing, 0.9f * swing, -0.4f * std::fabs(swing)});
        eye.SetLocalEulerAngles(moving->angles + Engine::Vector3{2.0f * swing, 0.0f, 0.0f});
    }
    if (!squash) return;
    const float scale = 1.0f - 0.1f * std::fabs(std::sin(t * 6.2831853f));
    room.models[6]->GetTransform().SetLocalScale({1.0f, scale, 1.0f});
}

void BM_RoomFrames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool squash = state.range(2) != 0;
    const bool cameraMoves = state.range(3) != 0;
    const auto content = Main::Scripts::GamePlay::FindContentDirectory();
    if (!content) {
        state.SkipWithError("no content folder");
        return;
    }
    const Main::Scripts::Room::RoomContent room = Main::Scripts::Room::LoadRoomContent(*content / "room");
    auto context = App::SdlContext::Start(true);
    const std::unique_ptr<App::Display> offscreen = Bench::OpenOffscreen(state, width, height);
    if (!offscreen) return;
    App::Display& display = *offscreen;
    for (auto _ : state) {
        Engine::World world;
        world.System<Engine::Screen>().SetSize(display.PixelSize());
        Main::Scripts::Room::RoomPreviewSettings settings;
        settings.levels.fill(3);
        const RoomPreview preview = Main::Scripts::Room::BuildRoomPreview(world, room, settings);
        const Walkers walkers{world.FindObject("Figure_woman"), world.FindObject("Figure_man"), world.FindObject("Figure_pet")};
        if (walkers.woman == nullptr || walkers.man == nullptr || walkers.pet == nullptr || preview.models[6] == nullptr) {
            state.SkipWithError("the preview has no residents or no sofa");
            return;
        }
        const Engine::Transform& eye = preview.camera->GetTransform();
        const CameraPose pose{eye.LocalPosition(), eye.LocalEulerAngles()};
        App::FramePainter painter;
        App::DrawList list;
        App::Rasterizer rasterizer(display);
        std::vector<double> frames;
        frames.reserve(kMeasuredFrames);
        double first = 0.0;
        int allocatingFrames = 0;
        long long pixels = 0;
        long long shaded = 0;
        for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            Animate(preview, walkers, squash, cameraMoves ? &pose : nullptr, frame);
            world.Step(Engine::FixedStep);
            const std::uint64_t allocationsBefore = Bench::AllocationCount();
            painter.Paint(world, list);
            rasterizer.Draw(list);
            const bool allocated = Bench::AllocationCount() != allocationsBefore;
            const double took = Microseconds(start, Clock::now());
            if (frame == 0) first = took;
            if (frame < kWarmUpFrames) continue;
            frames.push_back(took);
            if (allocated) ++allocatingFrames;
            pixels += painter.DepthScene().Stats().pixelsLastFrame;
            shaded += painter.DepthScene().Stats().shadedPixelsLastFrame;
        }
        const char* median = cameraMoves ? "us_room_camera_moving_median" : "us_room_frame_median";
        const char* worst = cameraMoves ? "us_room_camera_moving_worst" : "us_room_frame_worst";
        state.counters[median] = Bench::Median(frames);
        state.counters[worst] = *std::max_element(frames.begin(), frames.end());
        state.counters["us_room_first_frame"] = first;
        state.counters["allocating_room_frames"] = allocatingFrames;
        state.counters["room_pixels_per_frame"] = static_cast<double>(pixels) / kMeasuredFrames;
        state.counters["room_shaded_pixels_per_frame"] = static_cast<double>(shaded) / kMeasuredFrames;
        state.counters["whole_room_frames"] = static_cast<double>(painter.DepthScene().Stats().wholeFrames);
    }
}
// Arguments: width, height, whether the sofa squashes too, and whether the camera moves.
BENCHMARK(BM_RoomFrames)
    ->ArgNames({"width", "height", "squash", "camera"})
    ->Args({540, 960, 0, 0})
    ->Args({1080, 1920, 0, 0})
    ->Args({540, 960, 1, 0})
    ->Args({1080, 1920, 1, 0})
    ->Args({540, 960, 0, 1})
    ->Args({1080, 1920, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The real meta scene as the game shows it after a level: the room with its
// items, labels and stand-in figures, the screen with the play button and
// the currency strip, drawn offscreen at 540 x 960. In the spending case a
// finger taps an item's label every second, so that star icons fly, labels
// punch and items squash and upgrade while the frames are measured. Also the
// meta scene's load: from the level's end asking for it to its first frame
// drawn.
void BM_RoomSceneFrames(benchmark::State& state) {
    const bool spending = state.range(0) != 0;
    const bool residents = state.range(1) != 0;
    auto context = App::SdlContext::Start(true);
    const std::unique_ptr<App::Display> offscreen = Bench::OpenOffscreen(state, 540, 960);
    if (!offscreen) return;
    App::Display& display = *offscreen;
    for (auto _ : state) {
        TestSupport::MetaSceneRun run;
        Engine::Preferences().SetInt("PlayerStar", 200);
        // The three residents unlocked: they walk, idle and rest while the frames are measured.
        if (residents) {
            for (const int id : {0, 1, 2}) Main::Scripts::PlayerPrefKeys::SetSimUnlocked(id);
        }
        run.World().System<Engine::Screen>().SetSize(display.PixelSize());
        run.World().Step(Engine::FixedStep);
        App::FramePainter painter;
        App::DrawList list;
        App::Rasterizer rasterizer(display);
        // Into the game scene first, as every launch goes; the load is measured from there.
        run.Open();
        auto* loader = Kiln::SceneManagement::GameManager::Instance();
        if (loader == nullptr) {
            state.SkipWithError("no scene loader");
            return;
        }
        loader->LoadGamePlayScene();
        if (!run.RunUntilScene(Huedeck::Scenes::kGame)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        run.RunFor(0.5);
        const Clock::time_point asked = Clock::now();
        loader->LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType::AdventureScene);
        int loadFrames = 0;
        while (run.World().ActiveScene().Name() != Huedeck::Scenes::kMeta) {
            run.World().Step(Engine::FixedStep);
            ++loadFrames;
        }
        painter.Paint(run.World(), list);
        rasterizer.Draw(list);
        const double load = Microseconds(asked, Clock::now()) / 1000.0;

        std::vector<double> frames;
        frames.reserve(kMeasuredFrames);
        int allocatingFrames = 0;
        int tapped = 0;
        for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            if (spending && frame % 60 == 0) {
                // The furniture in turn, through the label a finger would tap.
                const auto items = run.World().FindObjectsOfType<Main::Scripts::Room::Item>();
                for (Main::Scripts::Room::Item* item : items) {
                    if (item->Id() != tapped % 9) continue;
                    if (auto* label = item->itemWorldCanvasHandler->worldCanvasHolder.Get()) {
                        (void)run.World().System<Engine::Input>().TapObject(*label);
                    }
                }
                ++tapped;
            }
            run.World().Step(Engine::FixedStep);
            const std::uint64_t allocationsBefore = Bench::AllocationCount();
            painter.Paint(run.World(), list);
            rasterizer.Draw(list);
            const bool allocated = Bench::AllocationCount() != allocationsBefore;
            const double took = Microseconds(start, Clock::now());
            if (frame < kWarmUpFrames) continue;
            frames.push_back(took);
            if (allocated) ++allocatingFrames;
        }
        state.counters["ms_meta_scene_load"] = load;
        // Frames the load spans: at 60 a second the player waits at least this many sixtieths.
        state.counters["meta_scene_load_frames"] = loadFrames;
        state.counters["us_room_scene_frame_median"] = Bench::Median(frames);
        state.counters["us_room_scene_frame_worst"] = *std::max_element(frames.begin(), frames.end());
        state.counters["allocating_drawn_frames"] = allocatingFrames;
        state.counters["whole_room_frames"] = static_cast<double>(painter.DepthScene().Stats().wholeFrames);
    }
}
// Arguments: whether a finger spends stars meanwhile, and whether the residents are about.
BENCHMARK(BM_RoomSceneFrames)
    ->ArgNames({"spending", "residents"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
