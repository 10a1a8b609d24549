#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity>
class InplaceFunction;

// A move-only callable stored inside the object itself, never on the heap:
// tweens keep their callbacks in pooled records, so that starting a tween
// allocates nothing. A callable whose captures exceed Capacity bytes is
// refused at compile time; capture a pointer to larger state instead.
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    template <class F, class Stored = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Stored, InplaceFunction> && std::is_invocable_r_v<R, Stored&, Args...>>>
    InplaceFunction(F&& callable) {  // NOLINT: converting on purpose, like std::function
        static_assert(sizeof(Stored) <= Capacity,
                      "the callable's captures do not fit the in-place buffer: capture a pointer to the state instead");
        static_assert(alignof(Stored) <= StorageAlignment, "captures aligned beyond 8 bytes are not supported");
        static_assert(std::is_nothrow_move_constructible_v<Stored>, "captures must be nothrow movable");
        ::new (static_cast<void*>(storage)) Stored(std::forward<F>(callable));
        ops = &OpsFor<Stored>;
    }

    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    [[nodiscard]] explicit operator bool() const noexcept { return ops != nullptr; }

    R operator()(Args... args) { return ops->invoke(storage, std::forward<Args>(args)...); }

    // Drops the stored callable (and its captures).
    void Reset() noexcept {
        if (ops == nullptr) return;
        ops->destroy(storage);
        ops = nullptr;
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class Stored>
    static constexpr Ops OpsFor{
        [](void* self, Args&&... args) -> R { return (*static_cast<Stored*>(self))(std::forward<Args>(args)...); },
        [](void* to, void* from) noexcept { ::new (to) Stored(std::move(*static_cast<Stored*>(from))); },
        [](void* self) noexcept { static_cast<Stored*>(self)->~Stored(); },
    };

    void MoveFrom(InplaceFunction& other) noexcept {
        if (other.ops == nullptr) return;
        other.ops->move(storage, other.storage);
        ops = other.ops;
        other.Reset();
    }

    // Pointer alignment keeps the object at Capacity + 8 bytes, so that a
    // tween record packs its setter and more into one cache line.
    static constexpr std::size_t StorageAlignment = alignof(void*);
    alignas(StorageAlignment) unsigned char storage[Capacity];
    const Ops* ops = nullptr;
};

} // namespace Engine
