/*
 * Works out world placement from local placement on demand and edits the parent tree. Setters
 * store local values and mark the subtree stale; a world read refreshes the transform, taking in
 * its parent's placement first, so only the chain being read is computed. World-space setters
 * convert into the parent's frame before storing. A transform without a parent is listed in its
 * scene's roots, so sibling operations work on either list.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

namespace {
// An axis scaled to zero cannot be undone, so it yields 0 instead of infinity or NaN.
float SafeDivide(float value, float by) { return by != 0.0f ? value / by : 0.0f; }
} // namespace

void Transform::Refresh() const {
    if (parent == nullptr) {
        placed = {localPosition, localRotation, localScale};
    } else {
        // Placed() refreshes a stale parent first, so the recursion climbs to the nearest fresh
        // ancestor. With an unrotated parent at x 10 and scale 2, local x 3 lands at 10 + 2 * 3 =
        // 16.
        const Placement& above = parent->Placed();
        placed.position = above.position + above.rotation * Vector3::Scale(above.scale, localPosition);
        placed.rotation = above.rotation * localRotation;
        placed.scale = Vector3::Scale(above.scale, localScale);
    }
    worldStale = false;
}

// Relies on a fresh transform having only fresh ancestors, which holds because Refresh brings the
// parent up to date before clearing its own flag.
void Transform::MarkWorldStale() noexcept {
    // A stale transform's subtree is stale already: nothing below it was read since.
    if (worldStale) return;
    worldStale = true;
    for (Transform* child : children) child->MarkWorldStale();
}

void Transform::SetPosition(const Vector3& position) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    MarkWorldStale();
}

void Transform::SetRotation(const Quaternion& rotation) {
    localRotation = (parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
    MarkWorldStale();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint in reverse order: translation, rotation, then scale.
    const Vector3 unrotated = Rotation().Inverse() * (world - Position());
    const Vector3 scale = LossyScale();
    return {SafeDivide(unrotated.x, scale.x), SafeDivide(unrotated.y, scale.y), SafeDivide(unrotated.z, scale.z)};
}

// The list is chosen by the current parent, so a caller must take the transform out of it before
// changing that pointer.
std::vector<Transform*>& Transform::SiblingList() const {
    return parent != nullptr ? parent->children : gameObject.scene->roots;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // IsChildOf counts the transform itself, so self-parenting is refused too. A cycle would keep
    // Root() and Refresh() from ending.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent " + gameObject.Name() + " under its own descendant " +
                   newParent->GetGameObject().Name());
        return;
    }
    // Read before relinking, since afterwards these would be derived from the new parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = gameObject.ActiveInHierarchy();

    std::erase(SiblingList(), this);
    parent = newParent;
    MarkWorldStale();
    // A child lives in its parent's scene.
    Scene& targetScene = newParent != nullptr ? newParent->gameObject.GetScene() : *gameObject.scene;
    if (&targetScene != gameObject.scene) gameObject.GetWorld().MoveToScene(gameObject, targetScene);
    SiblingList().push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale has no setter, so the local one is found by division: world 6 under a parent
        // of 2 gives 3.
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                      SafeDivide(worldScale.z, parentScale.z)};
        MarkWorldStale();
    }
    if (wasActive != gameObject.ActiveInHierarchy()) gameObject.PropagateActivity();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    // Clamped after removal: with four siblings three remain, so INT32_MAX becomes 3, the end.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // Without a slash substr takes the whole rest. "a/b" looks up "a", then "b" below the
        // first child of that name; an empty path gives this transform.
        const std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children) {
            if (child->gameObject.Name() == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (at == &ancestor) return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent != nullptr) at = at->parent;
    return *at;
}

} // namespace Engine
