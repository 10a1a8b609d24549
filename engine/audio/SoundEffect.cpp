/*
 * Maps each sound effect to a fixed name, a view of a string literal that stays valid for the
 * whole run.
 */
#include "engine/audio/SoundEffect.h"

namespace Engine {

std::string_view SoundEffectName(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::CardLift: return "CardLift";
    case SoundEffect::CardPutDown: return "CardPutDown";
    case SoundEffect::Swap: return "Swap";
    case SoundEffect::InvalidMove: return "InvalidMove";
    case SoundEffect::DeckCompleted: return "DeckCompleted";
    case SoundEffect::LevelWon: return "LevelWon";
    case SoundEffect::StarArriving: return "StarArriving";
    case SoundEffect::Coin: return "Coin";
    case SoundEffect::ButtonTap: return "ButtonTap";
    case SoundEffect::PromptOpen: return "PromptOpen";
    case SoundEffect::EnergyLow: return "EnergyLow";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new effect has no name.
    return "Unknown";
}

} // namespace Engine
