/*
 * Writes a log line when a place wakes.
 */
#include "room/sims/WaitingPlace.h"

#include "shell/Helper.h"

namespace Main::Scripts::Sims {

void WaitingPlace::Awake() { Kiln::Utilities::Helper::Log("VAR"); }

} // namespace Main::Scripts::Sims
