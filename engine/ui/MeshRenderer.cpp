/*
 * Replaces the material list but never leaves it empty, because GetMaterial calls front()
 * unchecked.
 */
#include "engine/ui/MeshRenderer.h"

namespace Engine {

void MeshRenderer::SetMaterials(std::vector<Material> values) {
    materials = std::move(values);
    if (materials.empty()) materials.emplace_back();
}

} // namespace Engine
