#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <array>
#include <vector>

namespace Main::Scripts::Room {
class Item;
}

namespace Huedeck::Sim {

// A thrifty player's visit of the room: tap the item that needs the fewest
// stars (the lowest id among equals), again and again, until the stars run
// out; take every "FREE" upgrade once per visit, however the advert ends;
// then leave. Taps land on the item's label through the real input path.
// Only the items open to taps count: a resident's items wait for the
// residents' upgrade mode.
class RoomSpender {
public:
    // Frames after a tap within which the item must show that it took it.
    static constexpr int kTapAnswerFrames = 20;

    explicit RoomSpender(Engine::World& world) : world(world) {}

    // A new visit: the room's items as the scene holds them.
    void BeginVisit();
    // Looks at the room after a frame and taps the next item, if any; false
    // once this visit has nothing more to spend on.
    bool Tick();

private:
    using Item = Main::Scripts::Room::Item;

    // Something is still going on: a spend, an upgrade, a video, a tap's answer.
    [[nodiscard]] bool Busy() const;
    [[nodiscard]] Item* NextItem() const;
    bool Tap(Item& item);

    Engine::World& world;
    std::vector<Engine::Ref<Item>> items;
    // Items whose video was tried this visit, and items a tap could not reach.
    std::array<bool, 16> videoTried{};
    std::array<bool, 16> unreachable{};
    Engine::Ref<Item> tapped;
    int tappedStars = 0;
    int tappedLevel = 0;
    int framesSinceTap = 0;
    bool done = false;
};

} // namespace Huedeck::Sim
