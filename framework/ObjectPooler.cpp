/*
 * Keeps a ring of hidden copies under each tag and hands them out in turn. Awake fills the rings
 * from the scene's list through AddToPool, and each Spawn gets its copy from Take, which also
 * drops destroyed copies, then places it. A ring only shrinks after it is filled, so Spawn returns
 * nullptr once all its copies are gone, as it does for an unknown tag.
 */
#include "framework/ObjectPooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Kiln::Utilities {

void ObjectPooler::Awake() {
    for (const Pool& pool : pools) AddToPool(pool.tag, pool.prefab, pool.size);
}

void ObjectPooler::AddToPool(const std::string& poolTag, const Engine::Prefab& prefab, int count) {
    if (poolDictionary.contains(poolTag)) {
        Engine::Log::Warning(GetGameObject().Name() + ": \"" + poolTag + "\" Tag has already exists! Skipped.");
        return;
    }
    // The tag is taken from here on, even if the template turns out to be invalid; a later call
    // with the same tag is then skipped with the warning.
    Ring& ring = poolDictionary[poolTag];
    // Without a template the pool stays empty and hands out nothing.
    if (!prefab.Valid()) return;
    // A negative count is raised to 0 first, since converting it to an unsigned size would ask for
    // an enormous reservation.
    ring.copies.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& copy = GetWorld().Instantiate(prefab, &GetTransform());
        copy.SetActive(false);
        ring.copies.emplace_back(&copy);
    }
}

Engine::GameObject* ObjectPooler::Take(std::string_view poolTag) {
    const auto found = poolDictionary.find(poolTag);
    if (found == poolDictionary.end()) return nullptr;
    Ring& ring = found->second;
    while (!ring.copies.empty()) {
        // Erasing the last copy leaves `next` one past the end. With three copies and `next` at 2,
        // losing that copy leaves two, and the turn goes back to 0.
        if (ring.next >= ring.copies.size()) ring.next = 0;
        Engine::GameObject* copy = ring.copies[ring.next].Get();
        if (copy == nullptr || copy->IsBeingDestroyed()) {
            // Destroyed by its user (or with a parent it was spawned under):
            // it leaves the ring and the next copy takes its turn.
            ring.copies.erase(ring.copies.begin() + static_cast<std::ptrdiff_t>(ring.next));
            continue;
        }
        // Moving on before the copy is returned puts it at the back of the queue: in a ring of
        // three, `next` goes 0, 1, 2, 0. The loop condition keeps the divisor above zero.
        ring.next = (ring.next + 1) % ring.copies.size();
        copy->SetActive(true);
        return copy;
    }
    return nullptr;
}

Engine::GameObject* ObjectPooler::Spawn(std::string_view poolTag, const Engine::Vector3& position) {
    Engine::GameObject* copy = Take(poolTag);
    if (copy == nullptr) return nullptr;
    // Rotation, scale and parent stay as the copy's last use left them.
    copy->GetTransform().SetPosition(position);
    return copy;
}

Engine::GameObject* ObjectPooler::Spawn(std::string_view poolTag, const Engine::Vector3& position,
                                        const Engine::Quaternion& rotation) {
    Engine::GameObject* copy = Take(poolTag);
    if (copy == nullptr) return nullptr;
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    return copy;
}

Engine::GameObject* ObjectPooler::Spawn(std::string_view poolTag, Engine::Transform& parent) {
    Engine::GameObject* copy = Take(poolTag);
    if (copy == nullptr) return nullptr;
    Engine::Transform& placed = copy->GetTransform();
    // The parent comes first, because the local position set next is measured from it; zero then
    // means the new parent's origin.
    placed.SetParent(&parent);
    placed.SetLocalPosition(Engine::Vector3::Zero());
    placed.SetForward(parent.Forward());
    return copy;
}

Engine::GameObject* ObjectPooler::Spawn(std::string_view poolTag, const Engine::Vector3& position,
                                        Engine::Transform& parent) {
    Engine::GameObject* copy = Take(poolTag);
    if (copy == nullptr) return nullptr;
    Engine::Transform& placed = copy->GetTransform();
    placed.SetPosition(position);
    placed.SetForward(parent.Forward());
    // Attached last, with `true` to keep the world placement just set. Take never moves a copy
    // back under the pooler, so it stays with this parent until another Spawn gives it a new one.
    placed.SetParent(&parent, true);
    return copy;
}

Engine::GameObject* ObjectPooler::Spawn(std::string_view poolTag, const Engine::Vector3& position,
                                        const Engine::Quaternion& rotation, Engine::Transform& parent) {
    Engine::GameObject* copy = Take(poolTag);
    if (copy == nullptr) return nullptr;
    Engine::Transform& placed = copy->GetTransform();
    placed.SetPosition(position);
    placed.SetRotation(rotation);
    placed.SetParent(&parent, true);
    return copy;
}

} // namespace Kiln::Utilities
