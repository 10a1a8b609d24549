// The pieces the room and the map share for their presentation, each on
// the fixed 60 Hz step: a camera blend frame, the vignette of a camera
// change drawn offscreen at the phone's 540 x 960, and the map's path lines
// painted into a draw list. Allocation counters prove the steady frames
// allocate nothing.
#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/render/LinePainter.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "app/sdl/SdlContext.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Offscreen.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/Vignette.h"
#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/paths/Spline.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Material.h"
#include "engine/ui/MeshFilter.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <variant>
#include <vector>

namespace {

constexpr Engine::Vector2 kWindow{540.0f, 960.0f};

// The main camera with a brain between two rigs a blend apart.
struct RiggedWorld {
    Engine::World world;
    Engine::CameraBrain* brain = nullptr;
    Engine::GameObject* room = nullptr;

    RiggedWorld() {
        Engine::GameObject& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Engine::Camera>();
        brain = &eye.AddComponent<Engine::CameraBrain>();
        Engine::GameObject& map = world.CreateObject("Map Rig");
        map.GetTransform().SetPosition({0.0f, 12.0f, -6.0f});
        map.GetTransform().SetEulerAngles({55.0f, 0.0f, 0.0f});
        map.AddComponent<Engine::VirtualCamera>().SetPriority(10);
        room = &world.CreateObject("Room Rig");
        room->GetTransform().SetPosition({30.0f, 8.0f, -10.0f});
        room->GetTransform().SetEulerAngles({35.0f, -20.0f, 0.0f});
        auto& roomRig = room->AddComponent<Engine::VirtualCamera>();
        roomRig.SetPriority(20);
        roomRig.SetFieldOfView(45.0f);
    }
};

// One logic frame while the camera blends, switching rigs every second.
void BM_CameraBlendFrame(benchmark::State& state) {
    RiggedWorld rigged;
    for (int i = 0; i < 120; ++i) rigged.world.Step(Engine::FixedStep);
    int frame = 0;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (frame % 60 == 0) rigged.room->SetActive(!rigged.room->ActiveSelf());
        const std::uint64_t before = Bench::AllocationCount();
        rigged.world.Step(Engine::FixedStep);
        allocations += Bench::AllocationCount() - before;
        ++frames;
        ++frame;
    }
    state.counters["blending"] = rigged.brain->IsBlending() ? 1.0 : 0.0;
    state.counters["allocs_per_blend_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_CameraBlendFrame);

// What the map does every frame: the rig's depth follows the scroll.
class DepthFromScroll final : public Engine::Component {
public:
    Engine::Ref<Engine::ScrollView> scroll;
    Engine::Ref<Engine::VirtualCamera> rig;

protected:
    void Update() override {
        if (!scroll || !rig) return;
        Engine::Transform& placement = rig->GetTransform();
        Engine::Vector3 position = placement.Position();
        position.z = -7.0f + 117.0f * scroll->VerticalNormalizedPosition();
        placement.SetPosition(position);
    }
};

// One logic frame of a finger dragging the map up and down through the
// input path: the invisible scroll view moves, the rig follows, the camera
// sits on the rig.
void BM_MapScrollFrame(benchmark::State& state) {
    RiggedWorld rigged;
    Engine::World& world = rigged.world;
    world.System<Engine::Screen>().SetSize(kWindow);
    rigged.room->SetActive(false);
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Map View");
    Engine::RectTransform& viewport = Engine::CreateElement(world, "Scroll", canvas.GetTransform(), {10.0f, 10.0f});
    viewport.SetAnchorMin({0.0f, 0.0f});
    viewport.SetAnchorMax({1.0f, 1.0f});
    viewport.SetSizeDelta({0.0f, 0.0f});
    Engine::RectTransform& content = Engine::CreateElement(world, "Content", viewport.GetTransform(), {10.0f, 10.0f});
    content.SetAnchor({0.5f, 0.0f});
    content.SetPivot({0.5f, 0.0f});
    content.SetSize({viewport.LocalRect().width, viewport.LocalRect().height * 12.0f});
    auto& scroll = viewport.GetGameObject().AddComponent<Engine::ScrollView>();
    scroll.SetContent(&content);
    Engine::PointerEvents::On(viewport.GetGameObject()).SetPassesPressesToScene(true);
    auto& driver = world.CreateObject("Scroller").AddComponent<DepthFromScroll>();
    driver.scroll = &scroll;
    driver.rig = world.FindObject("Map Rig")->GetComponent<Engine::VirtualCamera>();
    Engine::Input& input = world.System<Engine::Input>();
    const Engine::Vector2 middle = kWindow * 0.5f;
    input.QueuePointerDown(middle);
    for (int i = 0; i < 10; ++i) world.Step(Engine::FixedStep);
    int frame = 0;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        // Ten frames down, ten up, a finger never lifted.
        const float offset = static_cast<float>(frame % 20 < 10 ? frame % 20 : 20 - frame % 20) * 12.0f;
        input.QueuePointerMove(middle - Engine::Vector2{0.0f, offset});
        const std::uint64_t before = Bench::AllocationCount();
        world.Step(Engine::FixedStep);
        allocations += Bench::AllocationCount() - before;
        ++frames;
        ++frame;
    }
    state.counters["allocs_per_scroll_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["dragging"] = scroll.IsDragging() ? 1.0 : 0.0;
}
BENCHMARK(BM_MapScrollFrame);

// A map-like scene: a large ground, a row of blocks and a path line.
void BuildGround(Engine::World& world) {
    Engine::GameObject& ground = world.CreateObject("Ground");
    ground.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::Plane);
    ground.AddComponent<Engine::MeshRenderer>(Engine::Material("Grass", {0.35f, 0.62f, 0.38f, 1.0f}));
    ground.GetTransform().SetLocalScale({30.0f, 1.0f, 60.0f});
    for (int i = 0; i < 8; ++i) {
        Engine::GameObject& block = world.CreateObject("Node");
        block.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::Cube);
        block.AddComponent<Engine::MeshRenderer>(Engine::Material("Node", {0.85f, 0.55f, 0.30f, 1.0f}));
        block.GetTransform().SetPosition({(i % 2 == 0 ? -1.5f : 1.5f), 0.4f, static_cast<float>(i) * 3.0f});
        block.GetTransform().SetLocalScale({1.2f, 0.8f, 1.2f});
    }
}

// A whole offscreen frame drawn again (no damage shortcut) under a vignette.
void BM_VignetteFrameOffscreen(benchmark::State& state) {
    auto context = App::SdlContext::Start(true);
    const std::unique_ptr<App::Display> offscreen = Bench::OpenOffscreen(state, static_cast<int>(kWindow.x), static_cast<int>(kWindow.y));
    if (!offscreen) return;
    App::Display& display = *offscreen;
    RiggedWorld rigged;
    rigged.world.System<Engine::Screen>().SetSize(kWindow);
    rigged.room->SetActive(false);
    BuildGround(rigged.world);
    Engine::Vignette& vignette = rigged.world.CreateObject("Volume").AddComponent<Engine::Vignette>();
    // Off, then the looks a camera change passes through: its widest wipe,
    // the middle of the wipe, a faint one from the other side, and a soft
    // vignette round the middle of the screen.
    const struct {
        Engine::Vector2 center;
        float intensity;
    } looks[] = {{{0.5f, 0.5f}, 0.0f}, {{1.5f, 0.5f}, 0.55f}, {{1.5f, 0.5f}, 0.3f}, {{-1.5f, 0.5f}, 0.1f}, {{0.5f, 0.5f}, 0.25f}};
    const auto& look = looks[state.range(0)];
    vignette.SetCenter(look.center);
    const float strongest = look.intensity;
    rigged.world.Step(Engine::FixedStep);
    App::FramePainter painter;
    App::DrawList list;
    App::Rasterizer rasterizer(display);
    int frame = 0;
    for (auto _ : state) {
        // The tween's steady change: a new picture every frame.
        vignette.SetIntensity(strongest * (0.9f + 0.1f * std::sin(static_cast<float>(frame++) * 0.1f)));
        painter.Paint(rigged.world, list);
        rasterizer.Invalidate();
        rasterizer.Draw(list);
    }
    state.counters["rects"] = static_cast<double>(list.Rects().size());
    state.counters["triangles"] = static_cast<double>(list.Indices().size() / 3);
}
BENCHMARK(BM_VignetteFrameOffscreen)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The map's forty path segments, each sampled from its spline, half of them
// part filled, painted into a draw list as the map's frame does.
void BM_PathLinesPaint(benchmark::State& state) {
    Engine::World world;
    std::vector<Engine::LineRenderer*> lines;
    std::vector<Engine::Vector3> samples;
    for (int i = 0; i < 40; ++i) {
        Engine::GameObject& segment = world.CreateObject("Segment");
        Engine::Spline& spline = segment.AddComponent<Engine::Spline>();
        const float z = static_cast<float>(i) * 3.0f;
        const float side = i % 2 == 0 ? -1.5f : 1.5f;
        spline.SetPoints({{side, 0.02f, z}, {0.0f, 0.02f, z + 1.5f}, {-side, 0.02f, z + 3.0f}});
        spline.Sample(24, samples);
        Engine::LineRenderer& line = segment.AddComponent<Engine::LineRenderer>();
        line.SetPoints(samples);
        line.SetWidth(0.3f);
        line.GetMaterial().SetColor({0.98f, 0.85f, 0.35f, 1.0f});
        line.GetMaterial().SetFloat("_FillingValue", i < 20 ? 0.0f : 0.5f);
        lines.push_back(&line);
    }
    const App::CameraView view = App::CameraView::Perspective({0.0f, 12.0f, 50.0f}, Engine::Quaternion::Euler(55.0f, 0.0f, 0.0f),
                                                              60.0f, 0.3f, kWindow);
    App::DrawList list;
    App::LinePainter painter;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        list.Clear();
        const std::uint64_t before = Bench::AllocationCount();
        for (const Engine::LineRenderer* line : lines) {
            list.BeginItem();
            painter.Paint(list, view, *line);
        }
        if (frames > 0) allocations += Bench::AllocationCount() - before;
        ++frames;
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    state.counters["allocs_per_steady_paint"] = frames > 1 ? static_cast<double>(allocations) / static_cast<double>(frames - 1) : 0.0;
}
BENCHMARK(BM_PathLinesPaint)->Unit(benchmark::kMicrosecond);

} // namespace
