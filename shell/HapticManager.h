#pragma once

#include "engine/core/Component.h"
#include "shell/HapticType.h"

namespace Kiln::Haptic {

// The single entry through which the game asks for vibration. It lets one
// pulse through and then holds the rest back for 0.01 s of real frame time,
// so a burst of requests in one frame plays once; it runs one continuous
// vibration at a time; and it hides the phone platform (Android plays
// every pulse as Selection). The requests go to the vibration backend in
// Engine::Services; with none installed they change only the state here.
//
// Every pulse request also plays its sound (see HapticSounds), even when
// the lock or a continuous vibration holds the pulse back. With the
// player's "HapticsOn" switch off, the vibration requests are dropped and
// only the sound remains.
//
// The manager's object survives scene loads. The state is shared by the
// static calls, and a newly made manager starts it afresh.
class HapticManager final : public Engine::Component {
public:
    // How long the lock after a pulse lasts, in unscaled seconds.
    static constexpr float maxTime = 0.01f;

    // Plays one pulse, unless a continuous vibration runs or the lock is
    // held. `None` asks for nothing and leaves the lock alone.
    static void Haptic(HapticType hapticType);
    // Starts a continuous vibration of `duration` unscaled seconds, unless
    // one already runs. Intensity and sharpness are kept within 0..1.
    static void StartContinuousHaptic(float intensity, float sharpness, float duration);
    // Stops the running continuous vibration, if any.
    static void StopContinuousHaptic();

    // A pulse played less than maxTime ago holds back the next one.
    [[nodiscard]] static bool IsLocked();
    [[nodiscard]] static bool IsContinuousHapticContinue();
    // Unscaled seconds left of the running continuous vibration.
    [[nodiscard]] static float ContinuousDurationTime();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace Kiln::Haptic
