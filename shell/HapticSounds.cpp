#include "shell/HapticSounds.h"

#include "shell/GameSound.h"

namespace Kiln::Haptic {

using Engine::SoundEffect;

std::optional<SoundEffect> SoundOf(HapticType type) {
    switch (type) {
    // A card is lifted (the first of a pair, and the second as the swap
    // starts, when a second Selection in the same frame plays once).
    case HapticType::Selection: return SoundEffect::CardLift;
    // A card drops back onto its deck.
    case HapticType::SoftImpact: return SoundEffect::CardPutDown;
    // A card lands on the table one a frame: dealt at the level's start,
    // gathered onto a completed deck, fanned out at the win. The output's
    // retrigger guard turns the burst into a light rattle.
    case HapticType::RigidImpact:
    case HapticType::HeavyImpact: return SoundEffect::CardPutDown;
    // A swap has finished and the move counts.
    case HapticType::MediumImpact: return SoundEffect::Swap;
    // The main card refuses to move.
    case HapticType::Failure:
    case HapticType::Warning: return SoundEffect::InvalidMove;
    // A deck reads its whole gradient.
    case HapticType::Success: return SoundEffect::DeckCompleted;
    // A button of the map and room screens.
    case HapticType::LightImpact: return SoundEffect::ButtonTap;
    case HapticType::None: break;
    }
    return std::nullopt;
}

void PlaySoundOf(HapticType type) {
    if (const std::optional<SoundEffect> sound = SoundOf(type)) Audio::GameSound::Play(*sound);
}

} // namespace Kiln::Haptic
