#include "economy/GameEconomy.h"

#include "engine/core/PreferenceStore.h"
#include "shell/GlobalSettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Kiln::Economy {

namespace {
using Settings = Main::Scripts::GlobalSettings::GlobalSettings;

int ReadBalance(const std::string& key, int defaultValue) {
    return std::max(Engine::Preferences().GetInt(key, defaultValue), 0);
}

// Stores old + amount within 0 and the largest storable value and raises
// the change; 64-bit sums keep a huge grant from wrapping round.
// Stores the adjusted balance and tells the running game; without a game
// running (a tool, say) the balance is still stored.
void Adjust(const std::string& key, int amount, Engine::Event<int, bool> GameEconomy::Events::*changed) {
    const int old = ReadBalance(key, 0);
    const std::int64_t sum = static_cast<std::int64_t>(old) + amount;
    const int next = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    Engine::Preferences().SetInt(key, next);
    if (Engine::World* world = Engine::World::Current()) (world->State<GameEconomy::Events>().*changed).Invoke(next, next > old);
}
} // namespace

int GameEconomy::PlayerMoney() { return ReadBalance("PlayerMoney", 0); }
int GameEconomy::PlayerStar() { return ReadBalance("PlayerStar", 0); }

int GameEconomy::MaxEnergy() {
    return ReadBalance("MaxEnergy", Settings::CurrentOrDefaults().MaxEnergy);
}
void GameEconomy::SetMaxEnergy(int value) {
    // Until it is first written, the current energy reads as the tank size;
    // it is pinned first so that a new tank size does not change it.
    if (!Engine::Preferences().HasKey("CurrentEnergy")) SetCurrentEnergy(CurrentEnergy());
    Engine::Preferences().SetInt("MaxEnergy", std::max(value, 0));
}

int GameEconomy::CurrentEnergy() { return ReadBalance("CurrentEnergy", MaxEnergy()); }
void GameEconomy::SetCurrentEnergy(int value) { Engine::Preferences().SetInt("CurrentEnergy", std::max(value, 0)); }

void GameEconomy::AdjustPlayerMoney(int amount) { Adjust("PlayerMoney", amount, &Events::OnPlayerMoneyUpdate); }
void GameEconomy::AdjustPlayerStar(int amount) { Adjust("PlayerStar", amount, &Events::OnPlayerStarUpdated); }

bool GameEconomy::HasPlayerEnoughMoney(int amount) { return PlayerMoney() >= amount; }
bool GameEconomy::HasPlayerEnoughStar(int amount) { return PlayerStar() >= amount; }

} // namespace Kiln::Economy
