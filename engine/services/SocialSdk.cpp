/*
 * Logs the calls and reports success at once, within Init itself.
 */
#include "engine/services/SocialSdk.h"

#include "engine/core/Log.h"

namespace Engine {

void LoggingSocialSdk::Init(std::function<void(bool succeeded)> onDone) {
    // Set before the callback, which may already ask IsInitialized.
    initialized = true;
    Log::Info("Social SDK initialised (desktop: nothing is sent)");
    if (onDone) onDone(true);
}

void LoggingSocialSdk::ActivateApp() { Log::Info("Social SDK: app activated"); }

} // namespace Engine
