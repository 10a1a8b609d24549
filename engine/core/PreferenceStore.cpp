#include "engine/core/PreferenceStore.h"

#include "engine/core/Services.h"

namespace Engine {

std::int32_t MemoryPreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    values[key] = value;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

PreferenceStore& Preferences() {
    if (auto* installed = Services::Find<PreferenceStore>()) return *installed;
    static MemoryPreferenceStore fallback;
    return fallback;
}

} // namespace Engine
