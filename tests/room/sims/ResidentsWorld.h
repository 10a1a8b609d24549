#pragma once

#include "tests/support/TempFolder.h"

#include "engine/core/FrameTime.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "room/RoomContent.h"
#include "room/sims/ResidentsBuilder.h"
#include "room/sims/ResidentsContent.h"

#include <memory>

namespace ResidentsTest {

inline std::filesystem::path ShippedRoom() { return TestSupport::SourceContent() / "room"; }

// A light world of the room's residents alone, from the shipped content:
// the navigation mesh, the places and the three residents, without the
// room's models, screen or cameras. The save is a fresh one in memory.
class ResidentsWorld {
public:
    explicit ResidentsWorld(std::uint64_t seed = 1)
        : room(Main::Scripts::Room::LoadRoomContent(ShippedRoom())),
          residents(Main::Scripts::Sims::LoadResidentsContent(ShippedRoom(), room)) {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        world.Random().InitState(seed);
    }
    ~ResidentsWorld() { Engine::Services::Remove<Engine::PreferenceStore>(); }
    ResidentsWorld(const ResidentsWorld&) = delete;
    ResidentsWorld& operator=(const ResidentsWorld&) = delete;

    // Builds the residents as a scene does, in one construction batch.
    void Build() {
        Engine::World::ConstructionBatch batch(world);
        view = Main::Scripts::Sims::BuildResidentsView(world, room, residents, nullptr, nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(Engine::FixedStep);
    }
    void RunFor(double seconds) {
        const double end = world.Time().time + seconds;
        while (world.Time().time < end) world.Step(Engine::FixedStep);
    }

    Engine::World world;
    Main::Scripts::Room::RoomContent room;
    Main::Scripts::Sims::ResidentsContent residents;
    Main::Scripts::Sims::ResidentsView view;
};

} // namespace ResidentsTest
