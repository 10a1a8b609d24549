/*
 * Finds a screen point where a tap would land on an object, by projecting a grid of points on its
 * box collider's top face and casting a ray back through each until one hits that object first.
 */
#include "tools/sim/lib/TapPoint.h"

#include "engine/input/Collider.h"
#include "engine/input/Physics.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <array>

namespace Huedeck::Sim {

namespace {

// Fractions of the face's half extents, tried from the centre outwards.
constexpr std::array<float, 5> kAcross{0.0f, 0.45f, -0.45f, 0.8f, -0.8f};
constexpr std::array<float, 7> kAlong{0.0f, 0.35f, -0.35f, 0.6f, -0.6f, 0.85f, -0.85f};

bool OnScreen(const Engine::Vector2& point, const Engine::Vector2& size) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= size.x && point.y <= size.y;
}

} // namespace

std::optional<Engine::Vector2> VisibleTapPoint(Engine::World& world, const Engine::GameObject& object) {
    const Engine::Camera* camera = Engine::Camera::Main(world);
    const auto* box = object.GetComponent<Engine::BoxCollider>();
    if (camera == nullptr || box == nullptr || !object.ActiveInHierarchy()) return std::nullopt;
    const Engine::Physics& physics = world.System<Engine::Physics>();
    const Engine::Vector2 screen = world.System<Engine::Screen>().Size();
    const Engine::Transform& placed = object.GetTransform();
    const Engine::Vector3 half = box->Size() * 0.5f;
    for (const float along : kAlong) {
        for (const float across : kAcross) {
            // Local +y is the face sampled; with half.x = 2, an across of 0.45 lands 0.9 from the
            // centre, before the object's transform applies.
            const Engine::Vector3 local = box->Center() + Engine::Vector3{across * half.x, half.y, along * half.z};
            const Engine::Vector3 seen = camera->WorldToScreenPoint(placed.TransformPoint(local));
            const Engine::Vector2 point{seen.x, seen.y};
            // Depth is checked too, since a point behind the camera can still project to
            // coordinates within the screen.
            if (seen.z < camera->NearClipPlane() || !OnScreen(point, screen)) continue;
            const auto hit = physics.Raycast(camera->ScreenPointToRay(point));
            // Compares identity, so another object's collider in front, even a child's, rejects
            // this point.
            if (hit && &hit->collider->GetGameObject() == &object) return point;
        }
    }
    return std::nullopt;
}

} // namespace Huedeck::Sim
