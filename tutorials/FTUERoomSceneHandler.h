#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

#include <vector>

namespace Kiln::UI {
class AdventureUI;
class UIManager;
} // namespace Kiln::UI
namespace Main::Scripts::Room {
class Item;
}
namespace ProgressionMap {
class ProgressionMapManager;
}

namespace Main::Scripts::FTUE {

class FtueHandlerUI;

// The room's tutorial, on the first visit after level 1's: every item but
// the couch greyed and locked, a finger on the couch and the play button
// away; once the couch's upgrade has finished, the items come back and a
// finger points at the play button, which stays until the scene changes.
//
// "IsRoomFTUE" keeps it pending across kills. A couch already past level 0
// (a game killed during its upgrade's animation) has been taught: the visit
// goes straight to the play button. A player who cannot pay the couch (a
// remote table or a shorter way to the room) is not held in a room without
// a play button: the tutorial is let go and the room plays as usual.
class FTUERoomSceneHandler final : public Engine::Component {
public:
    // The items locked during the tutorial; the couch is not among them.
    std::vector<Engine::Ref<Room::Item>> items;
    Engine::Ref<Room::Item> couchItem;
    Engine::Ref<Kiln::UI::AdventureUI> adventureUI;
    // The interface root that holds the fingers and texts.
    Engine::Ref<Kiln::UI::UIManager> ui;
    // Where the meta scene opens on the map, the tutorial waits for the
    // player to switch to the room; none: the room is shown from the start.
    Engine::Ref<ProgressionMap::ProgressionMapManager> progression;

    // Locks (false) or frees (true) every item of `items`: locked, an item
    // ignores taps, hides its label and turns grey; freed, it takes its
    // colours back and shows its label again where it had one.
    void SetItemsClickable(bool value);

    // The room is not shown yet: the tutorial, if due, begins once it is.
    [[nodiscard]] bool WaitingForTheRoom() const noexcept { return step == Step::Waiting; }
    // The couch is being taught: items locked, the finger on the couch.
    [[nodiscard]] bool TeachingCouch() const noexcept { return step == Step::Couch; }
    // The couch has been taught this visit: the finger is on the play button.
    [[nodiscard]] bool PointingAtPlay() const noexcept { return step == Step::PlayButton; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    enum class Step { Waiting, Couch, PlayButton, Off };

    Engine::Routine BeginInTheRoom();
    [[nodiscard]] bool MapShown() const;
    void Begin();
    void TeachCouch();
    void CouchUpgraded();
    [[nodiscard]] bool CouchTaught() const;
    // The couch is there and the player can pay its next level.
    [[nodiscard]] bool CouchTeachable() const;
    void LetGo();
    [[nodiscard]] FtueHandlerUI* Fingers() const;

    Step step = Step::Waiting;
    Engine::RoutineHandle beginning;
    Engine::Subscription couchUpgraded;
};

} // namespace Main::Scripts::FTUE
