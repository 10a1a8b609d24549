#include "shell/GlobalSettings.h"

#include "engine/core/Log.h"

namespace Main::Scripts::GlobalSettings {

void GlobalSettings::ResetInGame() {
    IsInGameStarted = false;
    InputCount = 0;
    DeckCompletedCount = 0;
}

void GlobalSettings::ConvertJson() { Engine::Log::Info(DefaultItemHolder.ToJson()); }

} // namespace Main::Scripts::GlobalSettings
