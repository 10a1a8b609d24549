/*
 * Reads and writes integers and flags through the engine's preference store, and the logged
 * setters also send key and value to the debug log. Flags share the integer calls.
 */
#include "shell/SavedValue.h"

#include "engine/core/PreferenceStore.h"
#include "shell/Helper.h"

namespace Main::Scripts::SavedValue {

void LogSet(const std::string& key, int value) { Kiln::Utilities::Helper::Log("-----> ", key, " Set : ", value); }

void LogSet(const std::string& key, bool value) { Kiln::Utilities::Helper::Log("-----> ", key, " Set : ", value); }

int Int(const std::string& key, int defaultValue) { return Engine::Preferences().GetInt(key, defaultValue); }

void SetIntLogged(const std::string& key, int value) {
    LogSet(key, value);
    Engine::Preferences().SetInt(key, value);
}

bool Flag(const std::string& key, bool defaultValue) {
    // The default travels through the integer read as 1 or 0, so an absent key gives defaultValue
    // back.
    return Engine::Preferences().GetInt(key, defaultValue ? 1 : 0) != 0;
}

void SetFlagLogged(const std::string& key, bool value) {
    Engine::Preferences().SetInt(key, value ? 1 : 0);
    LogSet(key, value);
}

} // namespace Main::Scripts::SavedValue
