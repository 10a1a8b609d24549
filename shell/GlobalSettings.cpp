/*
 * Chooses between the running world's settings and the code defaults, and resets or logs parts of
 * a set.
 */
#include "shell/GlobalSettings.h"

#include "engine/core/Log.h"

namespace Main::Scripts::GlobalSettings {

const GlobalSettings& GlobalSettings::CurrentOrDefaults() {
    // Static, so the returned reference stays valid after the call.
    static const GlobalSettings defaults;
    Engine::World* world = Engine::World::Current();
    return world != nullptr ? Of(*world) : defaults;
}

void GlobalSettings::ResetInGame() {
    IsInGameStarted = false;
    InputCount = 0;
    DeckCompletedCount = 0;
}

void GlobalSettings::ConvertJson() const { Engine::Log::Info(DefaultItemHolder.ToJson()); }

} // namespace Main::Scripts::GlobalSettings
