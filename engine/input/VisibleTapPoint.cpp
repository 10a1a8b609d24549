/*
 * Searches a fixed grid of 35 points on one face of the object's box for one that a tap would
 * really hit. Candidates are projected to the screen and cast back through the same camera, and
 * the first whose nearest hit is the object wins.
 */
#include "engine/input/VisibleTapPoint.h"

#include "engine/input/Collider.h"
#include "engine/input/Physics.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <array>

namespace Engine {

namespace {

// Fractions of the face's half extents, tried from the centre outwards.
constexpr std::array<float, 5> kAcross{0.0f, 0.45f, -0.45f, 0.8f, -0.8f};
constexpr std::array<float, 7> kAlong{0.0f, 0.35f, -0.35f, 0.6f, -0.6f, 0.85f, -0.85f};

bool OnScreen(const Vector2& point, const Vector2& size) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= size.x && point.y <= size.y;
}

} // namespace

std::optional<Vector2> VisibleTapPoint(World& world, const GameObject& object) {
    const Camera* camera = Camera::Main(world);
    const auto* box = object.GetComponent<BoxCollider>();
    if (camera == nullptr || box == nullptr || !object.ActiveInHierarchy()) return std::nullopt;
    const Physics& physics = world.System<Physics>();
    const Vector2 screen = world.System<Screen>().Size();
    const Transform& placed = object.GetTransform();
    const Vector3 half = box->Size() * 0.5f;
    for (const float along : kAlong) {
        for (const float across : kAcross) {
            // The face is the local +y one. With half.x = 2, an across of 0.45 lies 0.9 from the
            // centre.
            const Vector3 local = box->Center() + Vector3{across * half.x, half.y, along * half.z};
            const Vector3 seen = camera->WorldToScreenPoint(placed.TransformPoint(local));
            const Vector2 point{seen.x, seen.y};
            if (seen.z < camera->NearClipPlane() || !OnScreen(point, screen)) continue;
            const auto hit = physics.Raycast(camera->ScreenPointToRay(point));
            // The hit must be on this very object; a child's collider in front counts as cover.
            if (hit && &hit->collider->GetGameObject() == &object) return point;
        }
    }
    return std::nullopt;
}

} // namespace Engine
