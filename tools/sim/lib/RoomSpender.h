#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <array>
#include <vector>

namespace Main::Scripts::Room {
class Item;
}
namespace Main::Scripts::UserInterface {
class SimUpgradeButtonsHandler;
}
namespace Kiln::UI {
class BouncyButton;
}

namespace Huedeck::Sim {

// A thrifty player's visit of the room: tap the item that needs the fewest
// stars (the lowest id among equals), again and again, until the stars run
// out; take every "FREE" upgrade once per visit, however the advert ends;
// then leave. Taps land on the item's label through the real input path.
// Only the items open to taps count: a resident's items wait for the
// residents' upgrade mode. Each locked resident's unlock offer is tapped
// once a visit as soon as it takes taps (however its video ends); the
// cheapest item may be an unlocked resident's, which the player reaches
// through its upgrade button, spending there while its items stay the
// cheapest, and leaves through the exit button.
class RoomSpender {
public:
    // Frames after a tap within which the item must show that it took it.
    static constexpr int kTapAnswerFrames = 20;
    // Frames a visit waits for the resident buttons to take taps (they slide
    // in, and an unlock offer looks for a video first).
    static constexpr int kUnlockWaitFrames = 60 * 4;
    // Frames the upgrade camera takes at most to frame a resident's labels.
    static constexpr int kCameraSettleFrames = 60 * 3;

    explicit RoomSpender(Engine::World& world) : world(world) {}

    // A new visit: the room's items as the scene holds them.
    void BeginVisit();
    // Looks at the room after a frame and taps the next item, if any; false
    // once this visit has nothing more to spend on.
    bool Tick();

private:
    using Item = Main::Scripts::Room::Item;
    using Buttons = Main::Scripts::UserInterface::SimUpgradeButtonsHandler;
    enum class Stage { Spending, Dressing, Leaving, Done };
    // The residents in the buttons' order: woman, man, pet.
    static constexpr int kResidents = 3;

    // Taps a locked resident's offer not tried this visit once it takes taps;
    // true when it did, or when it waits for one (`waitForIt`, a bounded time).
    bool TapReadyOffer(bool waitForIt);
    // Taps the cheapest item, or, when that is a resident's, its upgrade button.
    void Spend();
    // On the upgrade screen: the dressed resident's cheapest item, or the exit.
    void SpendOnDressed();
    // The resident wearing the item, or -1 for furniture.
    [[nodiscard]] int ResidentOf(const Item& item) const;
    // An item to weigh now: open furniture, or an unlocked resident's item
    // (open, while that resident is dressed); while someone is dressed the
    // shut furniture is weighed too, as the reason to leave.
    [[nodiscard]] bool Candidate(const Item& item) const;
    [[nodiscard]] bool ResidentsBusy() const;
    bool TapButton(const Kiln::UI::BouncyButton* button);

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
    Stage stage = Stage::Spending;
    Engine::Ref<Buttons> buttons;
    std::array<bool, kResidents> unlockTried{};
    int unlockWaitFrames = 0;
    int buttonWaitFrames = 0;
    // The resident on the upgrade place, or -1, and the frames since it went there.
    int dressing = -1;
    int dressingFrames = 0;
};

} // namespace Huedeck::Sim
