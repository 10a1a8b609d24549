#pragma once

#include "engine/core/Object.h"
#include "engine/ui/MeshRenderer.h"
#include "shell/Singleton.h"

#include <string_view>

namespace Main::Scripts::GamePlay {

// The table the decks lie on.
class TableModel final : public Kiln::Utilities::Singleton<TableModel> {
public:
    // The renderer of the table surface.
    Engine::Ref<Engine::MeshRenderer> background;

    // Dresses the table surface in the scene's material of that name.
    void SetMaterials(std::string_view materialID);
};

} // namespace Main::Scripts::GamePlay
