#pragma once

#include "shell/RunState.h"

namespace ProgressionMap {

// What the map remembers within one run: the node whose level was won
// last, so that the next map shown reveals its stars. Not saved: a new
// launch opens the map without the reveal.
struct MapRunState : Kiln::Utilities::RunState<MapRunState> {
    // -1 while no level of a node has been won in this run or its reveal was shown.
    int playedNodeToReveal = -1;
};

} // namespace ProgressionMap
