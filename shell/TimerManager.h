#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/Timer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Kiln::Utilities {

// Holds the live function timers and updates each once per frame, in the
// order they were made. Timers stopped during the walk (from inside a
// callback, say) are only marked, and swept after it, so no other timer
// misses its update; timers made during the walk first run next frame.
class TimerManager final : public Engine::Component {
public:
    // The live manager; when there is none, a new object named
    // "TimerManager" is made in the active scene to carry one. nullptr when
    // no world runs.
    [[nodiscard]] static TimerManager* Instance();

    // Takes a new timer into the list.
    Timer& Add(std::unique_ptr<Timer> timer);
    // Stops a timer; it leaves the list after the current walk.
    void Remove(Timer& timer);
    // Stops every live timer with this name.
    void RemoveAll(std::string_view functionID);
    // The first live timer with this name, or nullptr.
    [[nodiscard]] Timer* Find(std::string_view functionID) const;
    // How many timers are live.
    [[nodiscard]] std::size_t LiveCount() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Sweep();

    std::vector<std::unique_ptr<Timer>> _timers;
    bool walking = false;
};

} // namespace Kiln::Utilities
