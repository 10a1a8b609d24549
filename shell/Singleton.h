#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <mutex>

namespace Kiln::Utilities {

// The lookup through which a kept-alive manager, one that outlives every
// scene, is found from any scene. Only those managers derive from it (with
// their own type, and the component base they would otherwise derive from,
// plain Component unless named); the objects of one scene are handed to each
// other by its builder instead:
//
//     class GameManager final : public Singleton<GameManager> { ... };
//
// Nothing registers itself: the first call to Instance() searches the
// loaded scenes and remembers what it found. It never creates an instance
// and ignores duplicates; the first one found wins.
template <class T, class Base = Engine::Component>
class Singleton : public Base {
public:
    // The cached instance; when there is none, or it has been destroyed
    // (its scene was unloaded), the first active, enabled T in the loaded
    // scenes, in creation order, which is then cached. nullptr when none exists.
    [[nodiscard]] static T* Instance() {
        Lookup& lookup = State();
        const std::scoped_lock guard(lookup.lock);
        if (T* cached = lookup.instance.Get()) return cached;
        const Engine::World* world = Engine::World::Current();
        lookup.instance = world != nullptr ? world->FindObjectOfType<T>() : nullptr;
        return lookup.instance.Get();
    }

protected:
    using Base::Base;

private:
    // One per closed type: the lock the lookup runs under and what it found.
    struct Lookup {
        std::mutex lock;
        Engine::Ref<T> instance;
    };
    static Lookup& State() {
        static Lookup lookup;
        return lookup;
    }
};

} // namespace Kiln::Utilities
