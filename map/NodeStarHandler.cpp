/*
 * Holds a node's star count and draws it on the marks, either at once or as a timed sequence. Both
 * ways ask EarnedMarks how many marks to colour and ShowEarned to colour them, so SetStarCount has
 * to come before either for the right marks to change. Unearned marks keep the material they have.
 */
#include "map/NodeStarHandler.h"

#include "map/NodeAnimationData.h"
#include "map/NodesHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/MeshRenderer.h"
#include "shell/BetterWaitForSeconds.h"

#include <algorithm>

namespace ProgressionMap {

std::size_t NodeStarHandler::EarnedMarks() const {
    // Needed before the cast: a negative count would turn into a huge unsigned number, and the min
    // would then show every mark as earned.
    if (starCount <= 0) return 0;
    return std::min(static_cast<std::size_t>(starCount), meshRenderers.size());
}

// The index must be below meshRenderers.size(), which EarnedMarks guarantees to its callers.
// Without a holder the mark keeps its material.
void NodeStarHandler::ShowEarned(std::size_t index) {
    Engine::MeshRenderer* mark = meshRenderers[index].Get();
    const NodesHolder* holder = nodesHolder.Get();
    if (mark != nullptr && holder != nullptr) mark->SetMaterial(holder->starUnlockedMaterial);
}

void NodeStarHandler::InstantlyOpenStar() {
    for (const Engine::Ref<Engine::MeshRenderer>& mark : meshRenderers) {
        if (Engine::MeshRenderer* shown = mark.Get()) shown->GetGameObject().SetActive(true);
    }
    for (std::size_t i = 0; i < EarnedMarks(); ++i) ShowEarned(i);
}

Engine::Routine NodeStarHandler::WithAnimationOpenStar() {
    using Kiln::Utilities::BetterWaitForSeconds;
    co_await BetterWaitForSeconds::Wait(NodeAnimationData::WaitBeforeStarAnimationDelay);
    for (std::size_t i = 0; i < meshRenderers.size(); ++i) {
        const Engine::Ref<Engine::MeshRenderer> mark = meshRenderers[i];
        if (Engine::MeshRenderer* shown = mark.Get()) {
            if (i < EarnedMarks()) ShowEarned(i);
            Engine::Transform& transform = shown->GetTransform();
            // Starts from zero so that the tween to 1 is seen as growth; OutBack overshoots a
            // little and settles.
            transform.SetLocalScale(Engine::Vector3::Zero());
            Engine::Tweens::Scale(transform, 1.0f, NodeAnimationData::StarScaleUpDuration).SetEase(Engine::Ease::OutBack);
        }
        // Also waited for a missing mark, so the rhythm of the others stays the same.
        co_await BetterWaitForSeconds::Wait(NodeAnimationData::StarBetweenAnimationDelay);
    }
    co_await Engine::NextFrame{};
}

} // namespace ProgressionMap
