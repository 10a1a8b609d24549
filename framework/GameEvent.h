#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Kiln::GameEvents {

// The payload of channels that carry nothing.
struct Void {};

// Anything a channel can call when it is raised.
template <class T>
class IGameEventListener {
public:
    virtual void OnEventRaised(const T& item) = 0;

protected:
    ~IGameEventListener() = default;
};

// An event channel: shared data that raisers and listeners both reference,
// so neither knows the other. Raising calls the listeners from the last
// registered to the first.
//
// A listener may register or unregister anyone while a raise runs: one
// unregistered before its turn is skipped, one registered is first called by
// the next raise, and no listener is called twice by one raise.
template <class T>
class BaseGameEvent {
public:
    BaseGameEvent() = default;
    BaseGameEvent(const BaseGameEvent&) = delete;
    BaseGameEvent& operator=(const BaseGameEvent&) = delete;

    // Calls OnEventRaised(item) on every registered listener, last first.
    void Raise(const T& item) {
        const RaiseScope scope(*this);
        for (std::size_t i = _eventListeners.size(); i-- > 0;) {
            if (IGameEventListener<T>* listener = _eventListeners[i]) listener->OnEventRaised(item);
        }
    }

    // Appends the listener unless it is already registered.
    void RegisterListener(IGameEventListener<T>& listener) {
        if (std::find(_eventListeners.begin(), _eventListeners.end(), &listener) != _eventListeners.end()) return;
        _eventListeners.push_back(&listener);
    }

    // Removes the listener if it is registered.
    void UnregisterListener(IGameEventListener<T>& listener) {
        const auto found = std::find(_eventListeners.begin(), _eventListeners.end(), &listener);
        if (found == _eventListeners.end()) return;
        // A raise is walking the list: leave a hole it skips, closed afterwards.
        if (raising > 0) {
            *found = nullptr;
            return;
        }
        _eventListeners.erase(found);
    }

    // How many listeners are registered.
    [[nodiscard]] std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(_eventListeners.begin(), _eventListeners.end(),
                                                      [](const IGameEventListener<T>* listener) { return listener != nullptr; }));
    }

private:
    // Counts nested raises and closes the holes once the outermost one ends.
    class RaiseScope {
    public:
        explicit RaiseScope(BaseGameEvent& channel) : event(channel) { ++event.raising; }
        ~RaiseScope() {
            if (--event.raising == 0) std::erase(event._eventListeners, nullptr);
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        BaseGameEvent& event;
    };

    std::vector<IGameEventListener<T>*> _eventListeners;
    int raising = 0;
};

} // namespace Kiln::GameEvents
