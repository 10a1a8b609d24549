#include "shell/TimerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Kiln::Utilities {

namespace {
// The live manager of a run of the game, kept with the run's world.
struct LiveManager {
    Engine::Ref<TimerManager> manager;
};
} // namespace

TimerManager* TimerManager::Instance() {
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) return nullptr;
    Engine::Ref<TimerManager>& live = world->State<LiveManager>().manager;
    if (TimerManager* found = live.Get()) return found;
    // Inside a construction batch OnEnable comes later; callers need it now.
    live = &world->CreateObject("TimerManager").AddComponent<TimerManager>();
    return live.Get();
}

void TimerManager::OnEnable() { GetWorld().State<LiveManager>().manager = this; }

Timer& TimerManager::Add(std::unique_ptr<Timer> timer) {
    Timer& added = *timer;
    added.owner = this;
    _timers.push_back(std::move(timer));
    return added;
}

void TimerManager::Remove(Timer& timer) {
    timer.live = false;
    if (!walking) Sweep();
}

void TimerManager::RemoveAll(std::string_view functionID) {
    for (const auto& timer : _timers) {
        if (timer->live && timer->functionID == functionID) timer->live = false;
    }
    if (!walking) Sweep();
}

Timer* TimerManager::Find(std::string_view functionID) const {
    const auto found = std::find_if(_timers.begin(), _timers.end(), [functionID](const std::unique_ptr<Timer>& timer) {
        return timer->live && timer->functionID == functionID;
    });
    return found != _timers.end() ? found->get() : nullptr;
}

std::size_t TimerManager::LiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_timers.begin(), _timers.end(), [](const std::unique_ptr<Timer>& timer) { return timer->live; }));
}

void TimerManager::Update() {
    const Engine::FrameTime& time = GetWorld().Time();
    walking = true;
    // Index walk over the timers that existed when it began: callbacks may
    // add timers (they wait for the next frame) or stop any of them.
    const std::size_t count = _timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *_timers[i];
        if (timer.live) timer.Tick(time.deltaTime, time.unscaledDeltaTime);
    }
    walking = false;
    Sweep();
}

void TimerManager::Sweep() {
    std::erase_if(_timers, [](const std::unique_ptr<Timer>& timer) { return !timer->live; });
}

} // namespace Kiln::Utilities

