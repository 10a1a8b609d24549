#pragma once

#include <string_view>

namespace Engine {

// The kind of phone the game runs on, as far as vibration cares: Android
// plays only plain pulses, iOS keeps a haptics engine open, a desktop has
// no motor at all.
enum class VibrationPlatform { Android, iOS, Desktop };

// The short pulses a vibration facility knows how to play.
enum class PulseType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

// The pulse's name as written in log lines.
[[nodiscard]] std::string_view PulseTypeName(PulseType type);

// The device's vibration facility. The game reaches the installed one
// through Services; every call returns at once and never fails.
class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;

    [[nodiscard]] virtual VibrationPlatform Platform() const = 0;
    // Opens the platform's haptics engine (iOS needs one before it plays).
    virtual void InitialiseEngine() = 0;
    // Closes what InitialiseEngine opened.
    virtual void ReleaseEngine() = 0;
    // Plays one short pulse.
    virtual void Pulse(PulseType type) = 0;
    // Starts a vibration that lasts `duration` seconds unless stopped;
    // intensity and sharpness are in 0..1.
    virtual void StartContinuous(float intensity, float sharpness, float duration) = 0;
    // Ends a running continuous vibration.
    virtual void Stop() = 0;
};

} // namespace Engine
