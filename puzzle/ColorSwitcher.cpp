/*
 * Swaps the materials of a furniture object's renderers between grey and their recorded look.
 * Awake walks the children once, filling the reference lists and one record per renderer; both
 * colour methods work from those lists alone, so a renderer added afterwards is left untouched. A
 * reference that yields null is skipped.
 */
#include "puzzle/ColorSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Main::Scripts::Utilities {

namespace {

// Keeps the slot count: a renderer with three materials gets three copies of the grey one.
void DressInGrey(Engine::MeshRenderer& renderer, const Engine::Material& grey) {
    renderer.SetMaterials(std::vector<Engine::Material>(renderer.Materials().size(), grey));
}

} // namespace

void ColorSwitcher::Awake() {
    for (Engine::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // Labels on furniture keep their own look.
        if (renderer->GetGameObject().GetComponent<Engine::Text>() != nullptr) continue;
        // The query for the base type returns skinned renderers too, so the cast puts each one in
        // exactly one list.
        if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer)) {
            skinnedMeshRenderers.emplace_back(skinned);
        } else {
            renderers.emplace_back(renderer);
        }
        Record(*renderer);
    }
}

void ColorSwitcher::Record(Engine::MeshRenderer& renderer) {
    const auto& worn = renderer.Materials();
    allMaterials.insert(allMaterials.end(), worn.begin(), worn.end());
    // The record holds its own copy of the array, so greying the renderer later cannot change it.
    rendererMaterials.push_back({&renderer, worn});
}

void ColorSwitcher::SetMaterialColorToGray() {
    for (const auto& reference : renderers) {
        if (Engine::MeshRenderer* renderer = reference.Get()) DressInGrey(*renderer, greyMaterial);
    }
    for (const auto& reference : skinnedMeshRenderers) {
        if (Engine::SkinnedMeshRenderer* renderer = reference.Get()) DressInGrey(*renderer, greyMaterial);
    }
}

void ColorSwitcher::SetMaterialColorToBack() {
    isAlreadyChanged = true;
    for (const auto& reference : renderers) {
        if (Engine::MeshRenderer* renderer = reference.Get()) Restore(*renderer);
    }
    for (const auto& reference : skinnedMeshRenderers) {
        if (Engine::SkinnedMeshRenderer* renderer = reference.Get()) Restore(*renderer);
    }
}

void ColorSwitcher::Restore(Engine::MeshRenderer& renderer) const {
    // Records are matched by object identity, not by list position.
    const auto record = std::ranges::find_if(rendererMaterials, [&renderer](const RecordedMaterials& entry) {
        return entry.renderer.Get() == &renderer;
    });
    if (record != rendererMaterials.end()) renderer.SetMaterials(record->materials);
}

} // namespace Main::Scripts::Utilities
