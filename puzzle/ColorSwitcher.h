#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Material.h"
#include "engine/ui/MeshRenderer.h"

#include <vector>

namespace Main::Scripts::Utilities {

// Greys out a piece of furniture and gives it its own look back. The
// furniture's renderers and their materials are recorded once, when the
// switcher is created.
class ColorSwitcher final : public Engine::Component {
public:
    // The material array one renderer had when the switcher was created.
    struct RecordedMaterials {
        Engine::Ref<Engine::MeshRenderer> renderer;
        std::vector<Engine::Material> materials;
    };

    // Every mesh renderer of the furniture, inactive ones included, except
    // skinned ones and those that draw text.
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;
    // Every skinned mesh renderer of the furniture, except those that draw text.
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> skinnedMeshRenderers;
    // The materials of every recorded renderer, one after another.
    std::vector<Engine::Material> allMaterials;
    // What each recorded renderer wore.
    std::vector<RecordedMaterials> rendererMaterials;
    // The look of greyed-out furniture.
    Engine::Material greyMaterial;

    // The furniture has been given its own look back at least once.
    [[nodiscard]] bool IsAlreadyChanged() const noexcept { return isAlreadyChanged; }

    // Dresses every renderer in the grey material, one per material slot.
    void SetMaterialColorToGray();
    // Gives every renderer back the materials it had; a renderer without a
    // record keeps what it wears.
    void SetMaterialColorToBack();

protected:
    void Awake() override;

private:
    void Record(Engine::MeshRenderer& renderer);
    void Restore(Engine::MeshRenderer& renderer) const;

    bool isAlreadyChanged = false;
};

} // namespace Main::Scripts::Utilities
