/*
 * Looks up the configuration asset in the service registry on each call.
 */
#include "shell/GameConfigsSO.h"

#include "engine/core/Services.h"

namespace Kiln {

GameConfigsSO* GameConfigsSO::GetGameConfigsSO() { return Engine::Services::Find<GameConfigsSO>(); }

} // namespace Kiln
