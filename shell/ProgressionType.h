#pragma once

#include "shell/RunState.h"

#include <optional>
#include <string_view>

namespace ProgressionMap {

// What the meta scene is built around: the adventure map of level nodes, or
// the room (the shipped choice).
enum class ProgressionType {
    Adventure = 0,
    Room = 1,
};

// The progression a name picks: "adventure" or "room", in any letter case;
// nothing for any other text.
[[nodiscard]] std::optional<ProgressionType> ParseProgressionType(std::string_view name);

// The run's choice of progression. The remote key "ProgressionType" sets it
// at start-up unless the command line chose already (--progression), since
// a choice made for one run outranks the one made for every player.
struct ProgressionTunables : Kiln::Utilities::RunState<ProgressionTunables> {
    ProgressionType progressionType = ProgressionType::Room;
    // Set by the command line; remote configuration leaves the choice alone.
    bool chosenForRun = false;
};

} // namespace ProgressionMap
