#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Material.h"

#include <string_view>
#include <vector>

namespace Main::Scripts::GamePlay {

// The scene's table materials, looked up by name.
class MaterialManager final : public Engine::Component {
public:
    // The materials a level's table may use.
    std::vector<Engine::Material> materials;

    // The first material named id; the first material when none is, and a
    // plain default material when the list is empty.
    [[nodiscard]] Engine::Material GetMaterials(std::string_view id) const;
};

} // namespace Main::Scripts::GamePlay
