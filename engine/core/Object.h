#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

// Identity of a live engine object: a slot index and the generation that
// slot had when the object was made. A destroyed object's id never resolves
// again, because its slot's generation moves on.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation

    [[nodiscard]] constexpr bool IsNull() const { return generation == 0; }
    friend constexpr bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Base of everything a scene holds (objects and components). It registers
// itself in the process-wide object table for as long as it lives, which is
// what lets weak references detect destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId Id() const noexcept { return id; }

    // The live object with this id, or nullptr once it has been destroyed.
    [[nodiscard]] static Object* Resolve(ObjectId id) noexcept;
    // Number of live engine objects (a leak check for tests).
    [[nodiscard]] static std::size_t LiveCount() noexcept;
    // Number of objects destroyed since the program started: while it
    // stays the same, no id that resolved before has stopped resolving.
    [[nodiscard]] static std::uint64_t DestroyedCount() noexcept;

private:
    ObjectId id;
};

// A weak reference to an engine object. It reads as empty once the object
// is destroyed, so a stored reference can be tested and skipped but never
// dangles. Cheap to copy; resolve it each time it is used.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target != nullptr ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr when it is gone (or was never set).
    [[nodiscard]] T* Get() const noexcept {
        if (id.IsNull()) return nullptr;
        return static_cast<T*>(Object::Resolve(id));
    }
    [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    [[nodiscard]] ObjectId Id() const noexcept { return id; }
    void Reset() noexcept { id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id; }

private:
    ObjectId id;
};

} // namespace Engine
