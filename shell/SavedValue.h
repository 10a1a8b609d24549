#pragma once

#include <string>

// The read and write steps shared by the saved-state accessors, so every
// setter writes and logs its key the same way.
namespace Main::Scripts::SavedValue {

// The integer under `key`, or `defaultValue` when the key is absent.
[[nodiscard]] int Int(const std::string& key, int defaultValue);

// Hands "-----> " + key + " Set : " and the value to the debug log.
void LogSet(const std::string& key, int value);
void LogSet(const std::string& key, bool value);

// Logs the value with LogSet, then stores it.
void SetIntLogged(const std::string& key, int value);

// A flag stored as 1 or 0; any non-zero value reads as true.
[[nodiscard]] bool Flag(const std::string& key, bool defaultValue);

// Stores the flag as 1 or 0, then logs it with LogSet.
void SetFlagLogged(const std::string& key, bool value);

} // namespace Main::Scripts::SavedValue
