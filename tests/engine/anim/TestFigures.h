#pragma once

#include "engine/anim/Figure.h"
#include "engine/core/World.h"

#include <string_view>

namespace TestFigures {

// Builds a figure's skeleton as the part conventions describe: a root
// object with the named parts under it, each at its joint. `height` is the
// root part's (hips', body's) height above the figure's origin.
inline Engine::GameObject& Person(Engine::World& world, float height = 0.9f, std::string_view skip = {}) {
    using Engine::Vector3;
    Engine::GameObject& root = world.CreateObject("Person");
    const auto part = [&world, skip](const char* name, Engine::GameObject& parent, const Vector3& at) -> Engine::GameObject& {
        // A skipped part's children hang from its parent instead.
        if (name == skip) return parent;
        Engine::GameObject& made = world.CreateObject(name, &parent.GetTransform());
        made.GetTransform().SetLocalPosition(at);
        return made;
    };
    const float h = height;
    Engine::GameObject& hips = part("Hips", root, {0.0f, h, 0.0f});
    Engine::GameObject& torso = part("Torso", hips, {0.0f, 0.1f * h, 0.0f});
    part("Head", torso, {0.0f, 0.6f * h, 0.0f});
    part("LowerArmL", part("UpperArmL", torso, {-0.25f * h, 0.55f * h, 0.0f}), {0.0f, -0.3f * h, 0.0f});
    part("LowerArmR", part("UpperArmR", torso, {0.25f * h, 0.55f * h, 0.0f}), {0.0f, -0.3f * h, 0.0f});
    part("LowerLegL", part("UpperLegL", hips, {-0.1f * h, 0.0f, 0.0f}), {0.0f, -0.5f * h, 0.0f});
    part("LowerLegR", part("UpperLegR", hips, {0.1f * h, 0.0f, 0.0f}), {0.0f, -0.5f * h, 0.0f});
    return root;
}

inline Engine::GameObject& Pet(Engine::World& world, float height = 0.3f) {
    using Engine::Vector3;
    Engine::GameObject& root = world.CreateObject("Pet");
    const auto part = [&world](const char* name, Engine::GameObject& parent, const Vector3& at) -> Engine::GameObject& {
        Engine::GameObject& made = world.CreateObject(name, &parent.GetTransform());
        made.GetTransform().SetLocalPosition(at);
        return made;
    };
    const float h = height;
    Engine::GameObject& body = part("Body", root, {0.0f, h, 0.0f});
    part("Head", body, {0.0f, 0.2f * h, 0.8f * h});
    part("Tail", body, {0.0f, 0.1f * h, -0.8f * h});
    part("LegFrontL", body, {-0.3f * h, 0.0f, 0.6f * h});
    part("LegFrontR", body, {0.3f * h, 0.0f, 0.6f * h});
    part("LegBackL", body, {-0.3f * h, 0.0f, -0.6f * h});
    part("LegBackR", body, {0.3f * h, 0.0f, -0.6f * h});
    return root;
}

} // namespace TestFigures
