#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "framework/GameEvent.h"
#include "framework/GameEventListener.h"

#include <string>

namespace Engine {
class Transform;
}

namespace Kiln::GameEvents {

// A channel without payload.
class VoidEvent final : public BaseGameEvent<Void> {
public:
    using BaseGameEvent<Void>::Raise;
    // Raises with the empty payload.
    void Raise() { Raise(Void{}); }
};

// Channels of the ready-made payload types. A Transform payload is only
// valid while the raise runs.
class IntEvent final : public BaseGameEvent<int> {};
class FloatEvent final : public BaseGameEvent<float> {};
class StringEvent final : public BaseGameEvent<std::string> {};
class TransformEvent final : public BaseGameEvent<Engine::Transform*> {};
class Vector3Event final : public BaseGameEvent<Engine::Vector3> {};

// Listeners pairing each channel with a response list of its payload type.
class VoidListener final : public BaseGameEventListener<Void, VoidEvent, Engine::Event<Void>> {};
class IntListener final : public BaseGameEventListener<int, IntEvent, Engine::Event<int>> {};
class FloatListener final : public BaseGameEventListener<float, FloatEvent, Engine::Event<float>> {};
class StringListener final : public BaseGameEventListener<std::string, StringEvent, Engine::Event<const std::string&>> {};
class TransformListener final
    : public BaseGameEventListener<Engine::Transform*, TransformEvent, Engine::Event<Engine::Transform*>> {};
class Vector3Listener final : public BaseGameEventListener<Engine::Vector3, Vector3Event, Engine::Event<Engine::Vector3>> {};

} // namespace Kiln::GameEvents
