#pragma once

#include "engine/anim/Figure.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class World;
} // namespace Engine

namespace Main::Scripts::Pioneer::Character {

// Makes a figure's clothes move with its limbs. A wearable is built whole
// at its attachment point (a hat on the head point, trousers on the hips
// point), but the animator turns the figure's joints under it: each part of
// a worn model therefore hangs from a follower of the joint it belongs with
// (a sleeve from the upper arm, a shoe from the shin), and every late
// update, after the animator, each follower takes its joint's turn and
// shift from rest. A part that runs past an elbow or knee (long sleeves,
// trousers) is cut in two there, each half following its own joint.
//
// The followers sit inside each level's model, so an item's level models
// still show, hide and grow as the item's upgrades play them.
class OutfitRig final : public Engine::Component {
public:
    // A joint of the figure and where it stands at rest, in the figure's space.
    struct Joint {
        Engine::Ref<Engine::GameObject> part;
        Engine::Vector3 restPosition;
        Engine::Quaternion restRotation;
        // This frame's move from rest: turn, then shift.
        Engine::Quaternion turn;
        Engine::Vector3 shift;
    };
    // A follower of a joint inside one worn model, whose root stands at
    // `modelAt`, turned by `modelTurn`, in the figure's space.
    struct Follower {
        Engine::Ref<Engine::GameObject> object;
        int joint = 0;
        Engine::Vector3 modelAt;
        Engine::Quaternion modelTurn;
    };

    std::vector<Joint> joints;
    std::vector<Follower> followers;

    // Moves every shown follower with its joint; the late update does it.
    void Follow();

protected:
    void LateUpdate() override;
};

// A worn model to dress: the model's root object (under the figure) and
// the attachment point it was built on ("head", "torso", "hips", "neck",
// "back").
struct WornModel {
    Engine::GameObject* root = nullptr;
    std::string attachTo;
};

// Hangs the parts of the worn models from followers of the figure's joints
// (the parts named as engine/anim/Figure.h under `figure`) and adds the rig
// that moves them. Call it with the figure at rest, before any pose.
OutfitRig& DressFigure(Engine::World& world, Engine::GameObject& figure, Engine::FigureKind kind,
                       const std::vector<WornModel>& worn);

} // namespace Main::Scripts::Pioneer::Character
