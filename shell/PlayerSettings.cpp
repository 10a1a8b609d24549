/*
 * The settings panel's switches are mapped here onto PlayerPrefKeys, which holds the actual state.
 * Set stores a change first and announces it second, so a listener that calls IsOn already sees
 * the new value.
 */
#include "shell/PlayerSettings.h"

#include "shell/PlayerPrefKeys.h"

#include "engine/core/World.h"

namespace Kiln::Settings {

using Main::Scripts::PlayerPrefKeys;

bool PlayerSettings::IsOn(PlayerSetting setting) {
    switch (setting) {
    case PlayerSetting::Sound: return PlayerPrefKeys::SoundOn() != 0;
    case PlayerSetting::Haptics: return PlayerPrefKeys::HapticsOn() != 0;
    case PlayerSetting::StepMarks: return PlayerPrefKeys::StepMarks() != 0;
    case PlayerSetting::ReducedMotion: return PlayerPrefKeys::ReducedMotion() != 0;
    }
    // Reached only by a value outside the enumerators; such a setting counts as off.
    return false;
}

std::string_view PlayerSettings::KeyOf(PlayerSetting setting) {
    switch (setting) {
    case PlayerSetting::Sound: return "SoundOn";
    case PlayerSetting::Haptics: return "HapticsOn";
    case PlayerSetting::StepMarks: return "StepMarks";
    case PlayerSetting::ReducedMotion: return "ReducedMotion";
    }
    return {};
}

void PlayerSettings::Set(PlayerSetting setting, bool on) {
    // Compares with the value as read, so setting a switch to its present state neither writes nor
    // raises Changed.
    if (IsOn(setting) == on) return;
    const int value = on ? 1 : 0;
    switch (setting) {
    case PlayerSetting::Sound: PlayerPrefKeys::SetSoundOn(value); break;
    case PlayerSetting::Haptics: PlayerPrefKeys::SetHapticsOn(value); break;
    case PlayerSetting::StepMarks: PlayerPrefKeys::SetStepMarks(value); break;
    case PlayerSetting::ReducedMotion: PlayerPrefKeys::SetReducedMotion(value); break;
    }
    // With no current world the change is still saved, but nobody is notified.
    if (Engine::World* world = Engine::World::Current()) Of(*world).Changed.Invoke(setting, on);
}

} // namespace Kiln::Settings
