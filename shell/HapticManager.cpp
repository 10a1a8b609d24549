#include "shell/HapticManager.h"

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/Vibration.h"
#include "shell/HapticSounds.h"
#include "shell/PlayerPrefKeys.h"

#include <algorithm>
#include <cmath>

namespace Kiln::Haptic {

namespace {

// Shared by the static requests. Both spans are kept as the unscaled
// moment they began or end, so a request reads the same state whether it
// comes before or after the manager's update in the frame.
struct HapticState {
    bool isLocked = false;
    double lockedAt = 0.0;
    bool isContinuousHapticContinue = false;
    double continuousEndsAt = 0.0;
};

// The haptics of the game that runs now; each run has its own.
HapticState& State() { return Engine::CurrentState<HapticState>(); }

double Now() {
    const Engine::World* world = Engine::World::Current();
    return world != nullptr ? world->Time().unscaledTime : 0.0;
}

// Lets go of the lock and of the continuous vibration once their time is up.
void ExpireSpans() {
    HapticState& state = State();
    const double now = Now();
    if (state.isLocked && now - state.lockedAt >= HapticManager::maxTime) state.isLocked = false;
    if (state.isContinuousHapticContinue && now >= state.continuousEndsAt) state.isContinuousHapticContinue = false;
}

HapticState& Current() {
    ExpireSpans();
    return State();
}

// A 0..1 setting for the motor; a value that is not a number counts as 0.
float Fraction(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

Engine::VibrationBackend* Backend() { return Engine::Services::Find<Engine::VibrationBackend>(); }

Engine::PulseType PulseFor(HapticType type) {
    switch (type) {
    case HapticType::Success: return Engine::PulseType::Success;
    case HapticType::Warning: return Engine::PulseType::Warning;
    case HapticType::Failure: return Engine::PulseType::Failure;
    case HapticType::LightImpact: return Engine::PulseType::LightImpact;
    case HapticType::MediumImpact: return Engine::PulseType::MediumImpact;
    case HapticType::HeavyImpact: return Engine::PulseType::HeavyImpact;
    case HapticType::RigidImpact: return Engine::PulseType::RigidImpact;
    case HapticType::SoftImpact: return Engine::PulseType::SoftImpact;
    case HapticType::Selection:
    case HapticType::None: break;
    }
    return Engine::PulseType::Selection;
}

// The player's "HapticsOn" switch; off, every request is dropped.
bool VibrationWanted() { return Main::Scripts::PlayerPrefKeys::HapticsOn() != 0; }

bool OnIOS(const Engine::VibrationBackend* backend) {
    return backend != nullptr && backend->Platform() == Engine::VibrationPlatform::iOS;
}

} // namespace

void HapticManager::Haptic(HapticType hapticType) {
    if (hapticType == HapticType::None) return;
    PlaySoundOf(hapticType);
    if (!VibrationWanted()) return;
    HapticState& state = Current();
    if (state.isContinuousHapticContinue || state.isLocked) return;
    state.isLocked = true;
    state.lockedAt = Now();
    Engine::VibrationBackend* backend = Backend();
    if (backend == nullptr) return;
    // Android's motor has one good pulse; the richer types are for iOS.
    const bool android = backend->Platform() == Engine::VibrationPlatform::Android;
    backend->Pulse(android ? Engine::PulseType::Selection : PulseFor(hapticType));
}

void HapticManager::StartContinuousHaptic(float intensity, float sharpness, float duration) {
    if (!VibrationWanted()) return;
    HapticState& state = Current();
    if (state.isContinuousHapticContinue) return;
    state.isContinuousHapticContinue = true;
    // A duration that is not a number would never run out and silence every pulse after it.
    const float seconds = std::isnan(duration) ? 0.0f : duration;
    state.continuousEndsAt = Now() + seconds;
    if (Engine::VibrationBackend* backend = Backend()) backend->StartContinuous(Fraction(intensity), Fraction(sharpness), seconds);
}

void HapticManager::StopContinuousHaptic() {
    HapticState& state = Current();
    if (!state.isContinuousHapticContinue) return;
    state.isContinuousHapticContinue = false;
    if (Engine::VibrationBackend* backend = Backend()) backend->Stop();
}

bool HapticManager::IsLocked() { return Current().isLocked; }

bool HapticManager::IsContinuousHapticContinue() { return Current().isContinuousHapticContinue; }

float HapticManager::ContinuousDurationTime() {
    const HapticState& state = Current();
    return state.isContinuousHapticContinue ? static_cast<float>(state.continuousEndsAt - Now()) : 0.0f;
}

void HapticManager::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
    State() = HapticState{};
}

void HapticManager::OnEnable() {
    Engine::VibrationBackend* backend = Backend();
    if (OnIOS(backend)) backend->InitialiseEngine();
}

void HapticManager::OnDisable() {
    Engine::VibrationBackend* backend = Backend();
    if (OnIOS(backend)) backend->ReleaseEngine();
}

void HapticManager::Update() { ExpireSpans(); }

} // namespace Kiln::Haptic
