/*
 * Looks a material up by name in the material manager and puts it on the table surface; if either
 * reference is empty, it warns and changes nothing.
 */
#include "puzzle/TableModel.h"

#include "puzzle/MaterialManager.h"

#include "engine/core/Log.h"

namespace Main::Scripts::GamePlay {

void TableModel::SetMaterials(std::string_view materialID) {
    Engine::MeshRenderer* surface = background.Get();
    const MaterialManager* manager = materials.Get();
    if (surface == nullptr || manager == nullptr) {
        Engine::Log::Warning("TableModel: no table surface or material manager");
        return;
    }
    surface->SetMaterial(manager->GetMaterials(materialID));
}

} // namespace Main::Scripts::GamePlay
