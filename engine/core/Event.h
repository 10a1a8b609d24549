#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
// Shared by an event and its subscriptions, so that either may die first.
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace Detail

// Keeps one listener on an event; the listener leaves when this is
// destroyed or reset. Move-only; outliving the event is safe.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::EventCore> owner, std::uint64_t listenerId)
        : core(std::move(owner)), id(listenerId) {}
    Subscription(Subscription&& other) noexcept : core(std::move(other.core)), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core = std::move(other.core);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Leaves the event now.
    void Reset() {
        if (auto owner = core.lock()) owner->Remove(id);
        core.reset();
        id = 0;
    }
    [[nodiscard]] bool Active() const { return id != 0 && !core.expired(); }

private:
    std::weak_ptr<Detail::EventCore> core;
    std::uint64_t id = 0;
};

// A multicast callback list. Listeners join with Subscribe and leave when
// their Subscription goes. A listener removed during Invoke is not called
// afterwards; one added during Invoke is first called by the next Invoke.
template <class... Args>
class Event {
public:
    Event() : core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> listener) {
        const std::uint64_t id = ++core->nextId;
        // While listeners run, the list must not reallocate under them.
        auto& target = core->depth > 0 ? core->added : core->listeners;
        target.push_back({id, std::move(listener)});
        return Subscription(core, id);
    }

    void Invoke(Args... args) const {
        // Keep the core alive even if a listener destroys the event's owner.
        const std::shared_ptr<Core> keep = core;
        ++keep->depth;
        const std::size_t count = keep->listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Removal only clears the id, so the callback stays alive while it runs.
            const Listener& listener = keep->listeners[i];
            if (listener.id != 0 && listener.callback) listener.callback(args...);
        }
        --keep->depth;
        if (keep->depth == 0) keep->Compact();
    }

    [[nodiscard]] std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& listener : core->listeners) count += listener.id != 0 ? 1 : 0;
        for (const auto& listener : core->added) count += listener.id != 0 ? 1 : 0;
        return count;
    }

    // Drops every listener (their subscriptions become inactive).
    void Clear() {
        for (auto& listener : core->listeners) listener.id = 0;
        for (auto& listener : core->added) listener.id = 0;
        if (core->depth == 0) core->Compact();
    }

private:
    struct Listener {
        std::uint64_t id;
        std::function<void(Args...)> callback;
    };
    struct Core final : Detail::EventCore {
        std::vector<Listener> listeners;
        std::vector<Listener> added;  // joined during an Invoke, merged after it
        std::uint64_t nextId = 0;
        int depth = 0;
        void Remove(std::uint64_t id) override {
            for (auto& listener : listeners) {
                if (listener.id == id) listener.id = 0;
            }
            for (auto& listener : added) {
                if (listener.id == id) listener.id = 0;
            }
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(listeners, [](const Listener& listener) { return listener.id == 0; });
            for (auto& listener : added) {
                if (listener.id != 0) listeners.push_back(std::move(listener));
            }
            added.clear();
        }
    };
    std::shared_ptr<Core> core;
};

} // namespace Engine
