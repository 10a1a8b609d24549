/*
 * Switches a node's model between the map's closed materials and its own. Close must come first,
 * as it finds the renderers and stores the materials that Restore puts back.
 */
#include "map/NodeLook.h"

#include "map/NodesHolder.h"

#include "engine/core/GameObject.h"
#include "engine/models/ModelBuilder.h"
#include "engine/ui/MeshRenderer.h"

#include <string_view>

namespace ProgressionMap {

namespace {
Engine::MeshRenderer* RendererOf(const Engine::GameObject* model, std::string_view partName) {
    if (model == nullptr) return nullptr;
    const Engine::GameObject* part = Engine::FindModelPart(*model, partName);
    return part != nullptr ? part->GetComponent<Engine::MeshRenderer>() : nullptr;
}

// The own material is stored before it is replaced. Closing again without a Restore between would
// store the closed material as the model's own. With no closed material the renderer keeps its
// look.
void Remember(Engine::MeshRenderer* renderer, Engine::Material& own, const Engine::Material* closed) {
    if (renderer == nullptr) return;
    own = renderer->GetMaterial();
    if (closed != nullptr) renderer->SetMaterial(*closed);
}
} // namespace

void NodeLook::Close(const Engine::GameObject* model, const NodesHolder* holder) {
    // Assigned even when nothing is found, so a missing part clears the old reference and Restore
    // skips it.
    baseMeshRenderer = RendererOf(model, "base");
    innerMeshRenderer = RendererOf(model, "inner");
    Remember(baseMeshRenderer.Get(), defaultBaseMeshMaterial, holder != nullptr ? &holder->nodeClosedBaseMaterial : nullptr);
    Remember(innerMeshRenderer.Get(), defaultInnerMeshMaterial, holder != nullptr ? &holder->nodeClosedInnerMaterial : nullptr);
}

void NodeLook::Restore() {
    if (Engine::MeshRenderer* base = baseMeshRenderer.Get()) base->SetMaterial(defaultBaseMeshMaterial);
    if (Engine::MeshRenderer* inner = innerMeshRenderer.Get()) inner->SetMaterial(defaultInnerMeshMaterial);
}

} // namespace ProgressionMap
