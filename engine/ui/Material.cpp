/*
 * Reads and writes float properties by name; the map's transparent comparison lets a lookup use
 * the view without building a string.
 */
#include "engine/ui/Material.h"

namespace Engine {

float Material::GetFloat(std::string_view property, float fallback) const {
    const auto found = floats.find(property);
    return found != floats.end() ? found->second : fallback;
}

void Material::SetFloat(std::string_view property, float value) {
    const auto found = floats.find(property);
    if (found != floats.end()) {
        found->second = value;
        return;
    }
    // Reached only for new names, since emplace would leave an existing value unchanged.
    floats.emplace(std::string(property), value);
}

bool Material::HasFloat(std::string_view property) const { return floats.find(property) != floats.end(); }

} // namespace Engine
