#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {
// Calls visit with every enabled group on the element and above it, nearest
// first, until it returns false; returns false when a visit did.
template <class Visit>
bool EveryGroupAbove(const Transform& element, Visit&& visit) {
    for (const Transform* at = &element; at != nullptr; at = at->Parent()) {
        const CanvasGroup* group = at->GetGameObject().GetComponent<CanvasGroup>();
        if (group != nullptr && group->Enabled() && !visit(*group)) return false;
    }
    return true;
}
} // namespace

void CanvasGroup::SetAlpha(float value) { alpha = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

float CanvasGroup::EffectiveAlpha(const Transform& element) {
    float product = 1.0f;
    EveryGroupAbove(element, [&product](const CanvasGroup& group) {
        product *= group.Alpha();
        return true;
    });
    return product;
}

bool CanvasGroup::AllowsInteraction(const Transform& element) {
    return EveryGroupAbove(element, [](const CanvasGroup& group) { return group.Interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const Transform& element) {
    return EveryGroupAbove(element, [](const CanvasGroup& group) { return group.BlocksRaycasts(); });
}

} // namespace Engine
