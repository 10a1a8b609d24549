#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Transform;

// What a tween is tagged with, or what a global operation looks for: a
// name ("SpendMoney"), an engine object's identity (a component, a game
// object; a transform stands for its game object) or any other address
// used as a plain key. Object identities stay valid after the object is
// gone: they never match a new object that reuses its memory.
class TweenId {
public:
    enum class Kind : std::uint8_t { None, Name, Object, Pointer };

    TweenId() = default;
    TweenId(std::string_view text) : kind(Kind::Name), name(text) {}
    TweenId(const char* text) : kind(Kind::Name), name(text) {}
    TweenId(const std::string& text) : kind(Kind::Name), name(text) {}
    TweenId(const Object& object) : kind(Kind::Object), value(Pack(object.Id())) {}
    TweenId(const Object* object) : TweenId(object != nullptr ? TweenId(*object) : TweenId()) {}
    TweenId(const Transform& transform);
    TweenId(const Transform* transform);
    TweenId(const void* pointer) : kind(Kind::Pointer), value(reinterpret_cast<std::uintptr_t>(pointer)) {}

    [[nodiscard]] Kind GetKind() const noexcept { return kind; }
    // The name of a Name id (empty for other kinds); only valid during the call it was passed to.
    [[nodiscard]] std::string_view Name() const noexcept { return name; }
    // The packed object id of an Object id, or the address of a Pointer id.
    [[nodiscard]] std::uint64_t Value() const noexcept { return value; }

    // An object id as one number, the way tween records store it.
    [[nodiscard]] static constexpr std::uint64_t Pack(ObjectId id) noexcept {
        return static_cast<std::uint64_t>(id.index) | (static_cast<std::uint64_t>(id.generation) << 32);
    }

private:
    Kind kind = Kind::None;
    std::string_view name;
    std::uint64_t value = 0;
};

} // namespace Engine
