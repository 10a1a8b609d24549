/*
 * Keeps a rest place at the height of the furniture model shown at its current level. Fit runs at
 * Start and after each finished upgrade, while the component is enabled. It asks SurfaceHeight for
 * the highest fitting part under the seat's point.
 */
#include "room/sims/SeatOnFurniture.h"

#include "room/Item.h"
#include "room/ItemEventHandler.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemModelHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/MeshRenderer.h"

#include <algorithm>

namespace Main::Scripts::Sims {

void SeatOnFurniture::OnEnable() {
    Room::Item* item = furniture.Get();
    Room::ItemEventHandler* events = item != nullptr ? item->itemEventHandler.Get() : nullptr;
    // The subscription is kept in `upgraded`, and OnDisable resets it so that Fit is not called on
    // a disabled seat.
    if (events != nullptr) upgraded = events->OnItemUpgradedEnd.Subscribe([this] { Fit(); });
}

void SeatOnFurniture::OnDisable() { upgraded.Reset(); }

void SeatOnFurniture::Start() { Fit(); }

// Returns false, leaving `height` untouched, when the furniture, its model or a fitting part is
// missing.
bool SeatOnFurniture::SurfaceHeight(float& height) const {
    Room::Item* item = furniture.Get();
    if (item == nullptr) return false;
    Room::ItemLevelHandler* levels = item->itemLevelHandler.Get();
    Room::ItemModelHandler* models = item->itemModelHandler.Get();
    if (levels == nullptr || models == nullptr) return false;
    const Engine::GameObject* shown = models->ModelOf(levels->CurrentLevel());
    if (shown == nullptr) return false;
    bool found = false;
    for (const Engine::MeshRenderer* renderer : shown->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const Engine::Transform& part = renderer->GetTransform();
        // The part's box in room space, from its unit box's corners.
        float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f, top = -1e9f;
        // All eight corners are needed because a part may be turned; its box then is the upright
        // one around it.
        for (const float x : {-0.5f, 0.5f}) {
            for (const float y : {-0.5f, 0.5f}) {
                for (const float z : {-0.5f, 0.5f}) {
                    const Engine::Vector3 corner = part.TransformPoint({x, y, z});
                    lowX = std::min(lowX, corner.x);
                    highX = std::max(highX, corner.x);
                    lowZ = std::min(lowZ, corner.z);
                    highZ = std::max(highZ, corner.z);
                    top = std::max(top, corner.y);
                }
            }
        }
        const bool under = surfaceX >= lowX && surfaceX <= highX && surfaceZ >= lowZ && surfaceZ <= highZ;
        // Parts with a top too far above the floor are passed over, even right above the point.
        if (!under || top > floorY + MostSurfaceHeight) continue;
        if (!found || top > height) height = top;
        found = true;
    }
    return found;
}

void SeatOnFurniture::Fit() {
    float surface = 0.0f;
    if (!SurfaceHeight(surface)) return;
    Engine::Transform& place = GetTransform();
    Engine::Vector3 at = place.Position();
    // Worked out from the surface, not the old height, so repeated fits do not add up: a top at
    // 0.45 and 0.05 above it give 0.5.
    at.y = surface + aboveSurface;
    place.SetPosition(at);
}

} // namespace Main::Scripts::Sims
