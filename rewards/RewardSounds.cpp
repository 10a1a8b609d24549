#include "rewards/RewardSounds.h"

#include "ads/LevelManager.h"
#include "economy/GameEconomy.h"
#include "shell/GameSound.h"

namespace Main::Scripts::UserInterface {

namespace {
using Engine::SoundEffect;
using Kiln::Audio::GameSound;
using Kiln::Economy::GameEconomy;
} // namespace

void RewardSounds::OnEnable() {
    // The run's events belong to the run's world, as this manager does.
    Engine::World& world = GetWorld();
    levelComplete = Kiln::SceneManagement::LevelManager::Events::Of(world).LevelComplete.Subscribe([] { GameSound::Play(SoundEffect::LevelWon); });
    // Each star of a won level is credited as its icon reaches the counter;
    // stars spent on the room fly the other way and make no arrival.
    starUpdated = GameEconomy::Events::Of(world).OnPlayerStarUpdated.Subscribe([](int, bool increased) {
        if (increased) GameSound::Play(SoundEffect::StarArriving);
    });
    moneyUpdated = GameEconomy::Events::Of(world).OnPlayerMoneyUpdate.Subscribe([](int, bool) { GameSound::Play(SoundEffect::Coin); });
}

void RewardSounds::OnDisable() {
    levelComplete.Reset();
    starUpdated.Reset();
    moneyUpdated.Reset();
}

} // namespace Main::Scripts::UserInterface
