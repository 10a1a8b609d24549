#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Placement of a game object: local position, rotation and scale relative
// to its parent, with the world placement derived from the parent chain.
// The world placement is kept once worked out and worked out again only
// after this transform or one above it changed (a change marks the whole
// subtree below it, which stays marked until read). Children keep their
// order (sibling index), which is also drawing order for interface elements.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& GetGameObject() const { return gameObject; }

    [[nodiscard]] Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value) {
        localPosition = value;
        MarkWorldStale();
    }
    [[nodiscard]] Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value) {
        localRotation = value.Normalized();
        MarkWorldStale();
    }
    [[nodiscard]] Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value) {
        localScale = value;
        MarkWorldStale();
    }
    [[nodiscard]] Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation = Quaternion::Euler(degrees);
        MarkWorldStale();
    }

    [[nodiscard]] Vector3 Position() const { return Placed().position; }
    void SetPosition(const Vector3& world);
    [[nodiscard]] Quaternion Rotation() const { return Placed().rotation; }
    void SetRotation(const Quaternion& world);
    [[nodiscard]] Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale, ignoring the skew that rotated, non-uniformly scaled parents would add.
    [[nodiscard]] Vector3 LossyScale() const { return Placed().scale; }

    [[nodiscard]] Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    [[nodiscard]] Vector3 Up() const { return Rotation() * Vector3::Up(); }
    [[nodiscard]] Vector3 Right() const { return Rotation() * Vector3::Right(); }
    // Turns the object so that its forward axis points along the direction.
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

    [[nodiscard]] Transform* Parent() const { return parent; }
    // Moves the object under a new parent (nullptr: the scene root). With
    // worldPositionStays the object keeps its world placement.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    // A direct child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform& Root();

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    // The world placement, as the parent chain gives it.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
    };

    std::vector<Transform*>& SiblingList() const;
    // The kept world placement, worked out again first when stale.
    [[nodiscard]] const Placement& Placed() const {
        if (worldStale) Refresh();
        return placed;
    }
    void Refresh() const;
    // This transform and everything below it must work out their world placement again.
    void MarkWorldStale() noexcept;

    GameObject& gameObject;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    mutable Placement placed;
    mutable bool worldStale = true;
};

} // namespace Engine
