#include "room/sims/OutfitRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Collider.h"
#include "engine/ui/MeshFilter.h"
#include "engine/ui/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

namespace Main::Scripts::Pioneer::Character {

namespace {

using Engine::FigureKind;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// A part this far past a joint on both sides is cut in two there.
constexpr float CutMargin = 0.03f;
// How far the two halves of a flat-ended part overlap at the cut.
constexpr float FlatOverlap = 0.004f;
// A part leaning more than this from its joint's line is not cut.
constexpr float MostLeanForCut = 0.95f;

// A place and turn relative to the figure.
struct Placement {
    Vector3 position;
    Quaternion rotation;
};

// Where a transform stands relative to an ancestor, its scales included in
// the position (the figure's joints are scaled evenly, so no shear arises).
Placement InFrame(const Transform& node, const Transform& frame) {
    Placement placed{Vector3::Zero(), Quaternion::Identity()};
    for (const Transform* at = &node; at != nullptr && at != &frame; at = at->Parent()) {
        placed.position = at->LocalPosition() + at->LocalRotation() * Vector3::Scale(at->LocalScale(), placed.position);
        placed.rotation = at->LocalRotation() * placed.rotation;
    }
    return placed;
}

struct Box {
    Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector3 high{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};

    void Add(const Vector3& p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    [[nodiscard]] bool Empty() const { return low.x > high.x; }
    [[nodiscard]] float DistanceTo(const Vector3& p) const {
        if (Empty()) return std::numeric_limits<float>::max();
        const float dx = std::max({low.x - p.x, 0.0f, p.x - high.x});
        const float dy = std::max({low.y - p.y, 0.0f, p.y - high.y});
        const float dz = std::max({low.z - p.z, 0.0f, p.z - high.z});
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
};

// The box one shaped object fills (its unit box), in the figure's space.
void AddShape(Box& box, const Transform& shape, const Transform& figure) {
    for (const float x : {-0.5f, 0.5f}) {
        for (const float y : {-0.5f, 0.5f}) {
            for (const float z : {-0.5f, 0.5f}) box.Add(figure.InverseTransformPoint(shape.TransformPoint({x, y, z})));
        }
    }
}

// The joints a worn part may follow, for each attachment point: the trunk
// joint first, which takes every part across the figure's middle, then the
// limbs, nearest first.
struct JointChoice {
    int trunk = -1;
    std::vector<int> limbs;
};

JointChoice ChoiceFor(FigureKind kind, std::string_view attachTo) {
    using Engine::PersonPart;
    using Engine::PetPart;
    const auto person = [](PersonPart part) { return static_cast<int>(part); };
    if (kind == FigureKind::Pet) {
        if (attachTo == "neck") return {static_cast<int>(PetPart::Head), {}};
        return {static_cast<int>(PetPart::Body), {}};
    }
    if (attachTo == "head") return {person(PersonPart::Head), {}};
    if (attachTo == "torso") {
        return {person(PersonPart::Torso),
                {person(PersonPart::UpperArmL), person(PersonPart::LowerArmL), person(PersonPart::UpperArmR), person(PersonPart::LowerArmR)}};
    }
    if (attachTo == "hips") {
        return {person(PersonPart::Hips),
                {person(PersonPart::UpperLegL), person(PersonPart::LowerLegL), person(PersonPart::UpperLegR), person(PersonPart::LowerLegR)}};
    }
    return {person(PersonPart::Torso), {}};
}

// The limb joint that hangs from an upper limb joint, where a part may be cut.
std::optional<int> LowerLimbOf(FigureKind kind, int joint) {
    if (kind == FigureKind::Pet) return std::nullopt;
    switch (static_cast<Engine::PersonPart>(joint)) {
    case Engine::PersonPart::UpperArmL: return static_cast<int>(Engine::PersonPart::LowerArmL);
    case Engine::PersonPart::UpperArmR: return static_cast<int>(Engine::PersonPart::LowerArmR);
    case Engine::PersonPart::UpperLegL: return static_cast<int>(Engine::PersonPart::LowerLegL);
    case Engine::PersonPart::UpperLegR: return static_cast<int>(Engine::PersonPart::LowerLegR);
    default: return std::nullopt;
    }
}

bool IsJointName(FigureKind kind, std::string_view name) {
    const std::span<const std::string_view> names = Engine::FigurePartNames(kind);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Depth first, the first object of that name under `root`.
GameObject* FindNamed(const Transform& root, std::string_view name) {
    for (const Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
        if (GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

// The shapes a joint carries itself: its own and those of the children that are no joints.
void AddJointShapes(Box& box, const Transform& joint, const Transform& figure, FigureKind kind) {
    if (joint.GetGameObject().GetComponent<Engine::MeshRenderer>() != nullptr) AddShape(box, joint, figure);
    for (const Transform* child : joint.Children()) {
        if (IsJointName(kind, child->GetGameObject().Name())) continue;
        AddJointShapes(box, *child, figure, kind);
    }
}

class Dresser {
public:
    Dresser(Engine::World& world, GameObject& figure, FigureKind kind, OutfitRig& rig)
        : world(world), figure(figure.GetTransform()), kind(kind), rig(rig) {
        const std::span<const std::string_view> names = Engine::FigurePartNames(kind);
        for (const std::string_view name : names) {
            OutfitRig::Joint joint;
            Box region;
            if (GameObject* part = FindNamed(this->figure, name)) {
                const Placement rest = InFrame(part->GetTransform(), this->figure);
                joint = {part, rest.position, rest.rotation, Quaternion::Identity(), Vector3::Zero()};
                AddJointShapes(region, part->GetTransform(), this->figure, kind);
            }
            rig.joints.push_back(joint);
            regions.push_back(region);
        }
    }

    void Dress(const WornModel& worn) {
        if (worn.root == nullptr) return;
        const Placement model = InFrame(worn.root->GetTransform(), figure);
        const JointChoice choice = ChoiceFor(kind, worn.attachTo);
        std::vector<Transform*> parts(worn.root->GetTransform().Children().begin(), worn.root->GetTransform().Children().end());
        followersOfModel.assign(rig.joints.size(), nullptr);
        for (Transform* part : parts) DressPart(*worn.root, model, choice, *part);
    }

private:
    [[nodiscard]] bool HasJoint(int joint) const {
        return joint >= 0 && static_cast<std::size_t>(joint) < rig.joints.size() && rig.joints[static_cast<std::size_t>(joint)].part;
    }

    // The joint a part follows: the trunk for what spans the figure's
    // middle, else the nearest carrying joint.
    [[nodiscard]] int ChooseJoint(const JointChoice& choice, const Box& part, const Vector3& centre) const {
        const bool spansMiddle = part.low.x < 0.0f && part.high.x > 0.0f;
        if (HasJoint(choice.trunk) && (spansMiddle || choice.limbs.empty())) return choice.trunk;
        int best = HasJoint(choice.trunk) ? choice.trunk : -1;
        float nearest = best >= 0 ? regions[static_cast<std::size_t>(best)].DistanceTo(centre) : std::numeric_limits<float>::max();
        for (const int limb : choice.limbs) {
            if (!HasJoint(limb)) continue;
            const float distance = regions[static_cast<std::size_t>(limb)].DistanceTo(centre);
            if (distance < nearest) {
                nearest = distance;
                best = limb;
            }
        }
        return best;
    }

    // The follower of a joint in the model being dressed, made on first use.
    Transform& FollowerOf(GameObject& modelRoot, const Placement& model, int joint) {
        Transform*& follower = followersOfModel[static_cast<std::size_t>(joint)];
        if (follower != nullptr) return *follower;
        const std::string name = "Follow" + std::string(Engine::FigurePartNames(kind)[static_cast<std::size_t>(joint)]);
        GameObject& object = world.CreateObject(name, &modelRoot.GetTransform());
        rig.followers.push_back({&object, joint, model.position, model.rotation});
        follower = &object.GetTransform();
        return *follower;
    }

    void DressPart(GameObject& modelRoot, const Placement& model, const JointChoice& choice, Transform& part) {
        Box box;
        AddShape(box, part, figure);
        const Vector3 centre = (box.low + box.high) * 0.5f;
        const int joint = ChooseJoint(choice, box, centre);
        if (joint < 0) return;
        const std::optional<int> lower = LowerLimbOf(kind, joint);
        if (lower && HasJoint(*lower)) (void)CutAtJoint(modelRoot, model, part, *lower);
        part.SetParent(&FollowerOf(modelRoot, model, joint), true);
    }

    // Cuts a part that runs past the lower joint into an upper half (the
    // part itself) and a lower half (a copy) hung from the lower joint.
    bool CutAtJoint(GameObject& modelRoot, const Placement& model, Transform& part, int lowerJoint) {
        const auto* filter = part.GetGameObject().GetComponent<Engine::MeshFilter>();
        const auto* renderer = part.GetGameObject().GetComponent<Engine::MeshRenderer>();
        if (filter == nullptr || renderer == nullptr || !part.Children().empty()) return false;
        const Engine::PrimitiveShape shape = filter->Shape();
        const bool round = shape == Engine::PrimitiveShape::Capsule || shape == Engine::PrimitiveShape::Cylinder;
        const bool flat = shape == Engine::PrimitiveShape::Cube || shape == Engine::PrimitiveShape::RoundedBox;
        if (!round && !flat) return false;
        // In the model's own space, where the part's transform is given.
        const Vector3 jointAt = model.rotation.Inverse() * (rig.joints[static_cast<std::size_t>(lowerJoint)].restPosition - model.position);
        const Vector3 axis = part.LocalRotation() * Vector3::Up();
        if (std::fabs(axis.y) < MostLeanForCut) return false;
        const Vector3 scale = part.LocalScale();
        const float half = scale.y * 0.5f;
        const float cut = Vector3::Dot(jointAt - part.LocalPosition(), axis);
        if (cut <= -half + CutMargin || cut >= half - CutMargin) return false;
        // A capsule's halves end round and overlap by their radius, like a bent elbow.
        const float overlap = shape == Engine::PrimitiveShape::Capsule ? std::max(scale.x, scale.z) * 0.5f : FlatOverlap;
        const Vector3 centre = part.LocalPosition();
        const float upperLength = half - cut + overlap;
        const float lowerLength = cut + overlap + half;

        Transform& lowerFollower = FollowerOf(modelRoot, model, lowerJoint);
        GameObject& copy = world.CreateObject(part.GetGameObject().Name() + "Lower", &lowerFollower);
        Transform& copied = copy.GetTransform();
        copied.SetLocalPosition(centre + axis * ((cut + overlap - half) * 0.5f));
        copied.SetLocalRotation(part.LocalRotation());
        copied.SetLocalScale({scale.x, lowerLength, scale.z});
        auto& copyFilter = copy.AddComponent<Engine::MeshFilter>(shape);
        if (shape == Engine::PrimitiveShape::Named) copyFilter.SetMeshName(filter->MeshName());
        auto& copyRenderer = copy.AddComponent<Engine::MeshRenderer>();
        copyRenderer.SetMaterials(renderer->Materials());
        copyRenderer.SetCastShadows(renderer->CastShadows());
        copyRenderer.SetReceiveShadows(renderer->ReceiveShadows());
        if (part.GetGameObject().GetComponent<Engine::BoxCollider>() != nullptr) copy.AddComponent<Engine::BoxCollider>();

        part.SetLocalPosition(centre + axis * ((half + cut - overlap) * 0.5f));
        part.SetLocalScale({scale.x, upperLength, scale.z});
        return true;
    }

    Engine::World& world;
    Transform& figure;
    FigureKind kind;
    OutfitRig& rig;
    std::vector<Box> regions;
    std::vector<Transform*> followersOfModel;
};

} // namespace

void OutfitRig::LateUpdate() { Follow(); }

void OutfitRig::Follow() {
    const Transform& figure = GetTransform();
    for (Joint& joint : joints) {
        const GameObject* part = joint.part.Get();
        if (part == nullptr) continue;
        const Placement now = InFrame(part->GetTransform(), figure);
        joint.turn = now.rotation * joint.restRotation.Inverse();
        joint.shift = now.position - joint.turn * joint.restPosition;
    }
    for (const Follower& follower : followers) {
        GameObject* object = follower.object.Get();
        if (object == nullptr || !object->ActiveInHierarchy()) continue;
        const Joint& joint = joints[static_cast<std::size_t>(follower.joint)];
        // The joint's move from rest, seen from the model's place M: a point
        // x of the model goes to M^-1(turn * M(x) + shift).
        const Quaternion back = follower.modelTurn.Inverse();
        Transform& transform = object->GetTransform();
        transform.SetLocalRotation(back * joint.turn * follower.modelTurn);
        transform.SetLocalPosition(back * (joint.turn * follower.modelAt + joint.shift - follower.modelAt));
    }
}

OutfitRig& DressFigure(Engine::World& world, Engine::GameObject& figure, Engine::FigureKind kind, const std::vector<WornModel>& worn) {
    auto& rig = figure.AddComponent<OutfitRig>();
    Dresser dresser(world, figure, kind, rig);
    for (const WornModel& model : worn) dresser.Dress(model);
    return rig;
}

} // namespace Main::Scripts::Pioneer::Character
