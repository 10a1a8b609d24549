#pragma once

#include "engine/services/Vibration.h"

namespace Engine {

// The desktop's vibration: there is no motor, so each request becomes an
// engine log line a developer can follow.
class LogVibration final : public VibrationBackend {
public:
    [[nodiscard]] VibrationPlatform Platform() const override { return VibrationPlatform::Desktop; }
    void InitialiseEngine() override {}
    void ReleaseEngine() override {}
    void Pulse(PulseType type) override;
    void StartContinuous(float intensity, float sharpness, float duration) override;
    void Stop() override;
};

} // namespace Engine
