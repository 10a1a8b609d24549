#pragma once

#include "engine/core/Component.h"
#include "framework/GameEvent.h"

#include <memory>
#include <utility>

namespace Kiln::GameEvents {

// A component that relays the raises of one channel (`E`, a channel of
// payload `T`) to its response list (`R`, an Engine::Event taking a `T`).
// It listens while it is shown: it registers with the channel when enabled
// and unregisters when disabled, in both cases only when a channel is set.
template <class T, class E, class R>
class BaseGameEventListener : public Engine::Component, public IGameEventListener<T> {
public:
    [[nodiscard]] const std::shared_ptr<E>& GameEvent() const noexcept { return gameEvent; }
    // Changes the channel; a listener that is listening moves to the new one
    // at once, so the old channel never keeps it.
    void SetGameEvent(std::shared_ptr<E> channel) {
        if (listening && gameEvent) gameEvent->UnregisterListener(*this);
        gameEvent = std::move(channel);
        if (listening && gameEvent) gameEvent->RegisterListener(*this);
    }

    // The responses run on every raise; they join it with Subscribe.
    [[nodiscard]] R& Response() noexcept { return response; }

    void OnEventRaised(const T& item) override { response.Invoke(item); }

protected:
    void OnEnable() override {
        listening = true;
        if (gameEvent) gameEvent->RegisterListener(*this);
    }
    void OnDisable() override {
        listening = false;
        if (gameEvent) gameEvent->UnregisterListener(*this);
    }

private:
    std::shared_ptr<E> gameEvent;
    R response;
    bool listening = false;
};

} // namespace Kiln::GameEvents
