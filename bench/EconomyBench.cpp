// Heap allocations per frame while the currency display's icons fly: a
// burst of ten star icons into the star counter and six coins falling from
// the money counter. The icons come from the scene's pools and the tweens
// and routines from theirs, so once warm the flight allocates nothing.
#include "bench/support/AllocationCounter.h"
#include "economy/CurrencyDisplay.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Screen.h"

#include "framework/ObjectPooler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using Kiln::UI::Currency::CurrencyUI;

// Frames of one flight: the last star lands after 0.36 s + 0.8 s, the last
// coin fades out after 0.5 s + 1.5 s.
constexpr int FlightFrames = 130;
// Flights until every pooled copy has flown once: a copy's first flight
// moves it under its counter, whose child list grows to hold it.
constexpr int WarmUpFlights = Kiln::UI::Currency::CurrencyUI::MoneyIconPoolSize / 6 + 2;

void Fly(Engine::World& world, CurrencyUI& display) {
    Kiln::Economy::GameEconomy::AdjustPlayerMoney(6);
    display.AddStar(10, Engine::Vector3::Zero(), true, true, true);
    display.SpendMoney(6, true);
    for (int frame = 0; frame < FlightFrames; ++frame) world.Step();
}

void BM_IconFlightAllocations(benchmark::State& state) {
    Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
    {
        Engine::World world;
        world.System<Engine::Screen>();
        CurrencyUI* built = nullptr;
        world.RegisterScene("Scene", [&built](Engine::World& w) {
            auto& pooler = w.CreateObject("ObjectPooler").AddComponent<Kiln::Utilities::ObjectPooler>();
            built = &Kiln::UI::Currency::BuildCurrencyDisplay(w, Engine::CreateCanvas(w, "Interface").GetTransform(), pooler, nullptr);
        });
        world.LoadScene("Scene");
        world.Step();
        CurrencyUI& display = *built;
        // The first flights fill the tween, routine and wait pools.
        for (int i = 0; i < WarmUpFlights; ++i) Fly(world, display);

        std::uint64_t allocations = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            const std::uint64_t before = Bench::AllocationCount();
            Fly(world, display);
            allocations += Bench::AllocationCount() - before;
            frames += FlightFrames;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    Engine::Services::Remove<Engine::PreferenceStore>();
}
BENCHMARK(BM_IconFlightAllocations);

} // namespace
