#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// The short sounds the game plays. The order is the sound bank's order.
enum class SoundEffect {
    CardLift,
    CardPutDown,
    Swap,
    InvalidMove,
    DeckCompleted,
    LevelWon,
    StarArriving,
    Coin,
    ButtonTap,
    PromptOpen,
    EnergyLow,
};

inline constexpr std::size_t kSoundEffectCount = 11;

// Every effect, in bank order, for tables and loops.
inline constexpr SoundEffect kSoundEffects[kSoundEffectCount] = {
    SoundEffect::CardLift,     SoundEffect::CardPutDown, SoundEffect::Swap,      SoundEffect::InvalidMove,
    SoundEffect::DeckCompleted, SoundEffect::LevelWon,   SoundEffect::StarArriving, SoundEffect::Coin,
    SoundEffect::ButtonTap,    SoundEffect::PromptOpen,  SoundEffect::EnergyLow,
};

[[nodiscard]] constexpr std::size_t IndexOf(SoundEffect effect) noexcept { return static_cast<std::size_t>(effect); }

// The effect's name as log lines and tests write it.
[[nodiscard]] std::string_view SoundEffectName(SoundEffect effect);

} // namespace Engine
