/*
 * Resolves a material by a linear search of the public list, so the list's order settles both
 * duplicate names and the fallback.
 */
#include "puzzle/MaterialManager.h"

#include <algorithm>

namespace Main::Scripts::GamePlay {

Engine::Material MaterialManager::GetMaterials(std::string_view id) const {
    const auto named = std::ranges::find_if(materials, [id](const Engine::Material& material) { return material.Name() == id; });
    if (named != materials.end()) return *named;
    return materials.empty() ? Engine::Material() : materials.front();
}

} // namespace Main::Scripts::GamePlay
