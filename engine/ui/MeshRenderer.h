#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Material.h"

#include <vector>

namespace Engine {

// Draws the object's mesh (see MeshFilter) with its materials: one per
// sub-mesh, the first being the main one. Materials are the renderer's own
// values, so changing them changes only this renderer.
class MeshRenderer : public Component {
public:
    MeshRenderer() : materials(1) {}
    explicit MeshRenderer(Material material) : materials{std::move(material)} {}

    // The main material; a renderer always has at least one.
    [[nodiscard]] Material& GetMaterial() noexcept { return materials.front(); }
    [[nodiscard]] const Material& GetMaterial() const noexcept { return materials.front(); }
    void SetMaterial(Material value) { materials.front() = std::move(value); }
    [[nodiscard]] const std::vector<Material>& Materials() const noexcept { return materials; }
    // Replaces the whole material list; an empty list leaves one default material.
    void SetMaterials(std::vector<Material> values);

    [[nodiscard]] bool CastShadows() const noexcept { return castShadows; }
    void SetCastShadows(bool value) { castShadows = value; }
    [[nodiscard]] bool ReceiveShadows() const noexcept { return receiveShadows; }
    void SetReceiveShadows(bool value) { receiveShadows = value; }

private:
    std::vector<Material> materials;
    bool castShadows = true;
    bool receiveShadows = true;
};

// A renderer whose mesh bends with an animated skeleton (resident bodies
// and outfits); drawn like a mesh renderer here, kept apart so that code
// can tell the two kinds of renderer apart.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;
};

} // namespace Engine
