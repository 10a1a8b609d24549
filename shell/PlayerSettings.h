#pragma once

#include "shell/RunState.h"

#include "engine/core/Event.h"

#include <array>
#include <string_view>

namespace Kiln::Settings {

// The four switches of the settings panel, in the panel's order.
enum class PlayerSetting { Sound, Haptics, StepMarks, ReducedMotion };

inline constexpr std::array<PlayerSetting, 4> AllSettings{PlayerSetting::Sound, PlayerSetting::Haptics,
                                                          PlayerSetting::StepMarks, PlayerSetting::ReducedMotion};

// The player's settings as the game reads and changes them: each is one
// stored switch ("SoundOn", "HapticsOn", "StepMarks", "ReducedMotion",
// PlayerPrefKeys), read from the save whenever asked, so that a change
// holds at once and survives a restart. A change made here is announced to
// the run's listeners (the cards show or drop their step marks at once).
class PlayerSettings : public Utilities::RunState<PlayerSettings> {
public:
    // Whether the switch is on now.
    [[nodiscard]] static bool IsOn(PlayerSetting setting);
    // Stores the switch and, when it changed, tells the current run.
    static void Set(PlayerSetting setting, bool on);
    // The switch's key in the save.
    [[nodiscard]] static std::string_view KeyOf(PlayerSetting setting);

    // Shakes, idle pulses, confetti and camera blends are off; moves keep
    // their durations but travel less.
    [[nodiscard]] static bool MotionReduced() { return IsOn(PlayerSetting::ReducedMotion); }
    // How far a move travels: 1 normally, less with reduced motion.
    [[nodiscard]] static float MotionAmplitude() { return MotionReduced() ? ReducedAmplitude : 1.0f; }
    static constexpr float ReducedAmplitude = 0.35f;

    // Raised in the run after a switch changed, with the switch and its new state.
    Engine::Event<PlayerSetting, bool> Changed;
};

} // namespace Kiln::Settings
