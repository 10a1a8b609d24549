#pragma once

#include "engine/services/Vibration.h"

#include <vector>

namespace Engine {

// One request a recording backend received.
struct VibrationCall {
    enum class Kind { InitialiseEngine, ReleaseEngine, Pulse, StartContinuous, Stop };
    Kind kind;
    PulseType pulse = PulseType::Selection;  // Pulse only
    float intensity = 0.0f;                  // StartContinuous only
    float sharpness = 0.0f;
    float duration = 0.0f;
};

// Remembers every request in order, for tests; it plays on whichever
// platform it was made for.
class RecordingVibration final : public VibrationBackend {
public:
    explicit RecordingVibration(VibrationPlatform on = VibrationPlatform::Desktop) : platform(on) {}

    [[nodiscard]] VibrationPlatform Platform() const override { return platform; }
    void InitialiseEngine() override { calls.push_back({VibrationCall::Kind::InitialiseEngine}); }
    void ReleaseEngine() override { calls.push_back({VibrationCall::Kind::ReleaseEngine}); }
    void Pulse(PulseType type) override { calls.push_back({VibrationCall::Kind::Pulse, type}); }
    void StartContinuous(float intensity, float sharpness, float duration) override {
        calls.push_back({VibrationCall::Kind::StartContinuous, PulseType::Selection, intensity, sharpness, duration});
    }
    void Stop() override { calls.push_back({VibrationCall::Kind::Stop}); }

    [[nodiscard]] const std::vector<VibrationCall>& Calls() const noexcept { return calls; }
    // The pulses played so far, in order.
    [[nodiscard]] std::vector<PulseType> Pulses() const;
    // How many requests of this kind arrived.
    [[nodiscard]] int Count(VibrationCall::Kind kind) const;
    void Clear() noexcept { calls.clear(); }

private:
    VibrationPlatform platform;
    std::vector<VibrationCall> calls;
};

} // namespace Engine
