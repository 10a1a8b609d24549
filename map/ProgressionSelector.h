#pragma once

#include "shell/ProgressionType.h"

namespace ProgressionMap {

// Which progression the meta scene is built around, as the scene is given
// it (from the run's ProgressionTunables).
class ProgressionSelector {
public:
    ProgressionType progressionType = ProgressionType::Room;

    void SetProgression(ProgressionType pType) noexcept { progressionType = pType; }
};

} // namespace ProgressionMap
