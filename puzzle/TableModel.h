#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/MeshRenderer.h"

#include <string_view>

namespace Main::Scripts::GamePlay {

class MaterialManager;

// The table the decks lie on.
class TableModel final : public Engine::Component {
public:
    // The renderer of the table surface.
    Engine::Ref<Engine::MeshRenderer> background;
    // The scene's table materials.
    Engine::Ref<MaterialManager> materials;

    // Dresses the table surface in the scene's material of that name.
    void SetMaterials(std::string_view materialID);
};

} // namespace Main::Scripts::GamePlay
