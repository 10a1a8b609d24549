#pragma once

#include "shell/FeatureTunables.h"
#include "shell/GlobalSettings.h"
#include "shell/ItemPrefKeys.h"
#include "shell/RemoteConfigsManager.h"

#include <tuple>

namespace ShellTest {

// Every process-wide value that remote configuration may change, as one
// tuple of references, so tests can copy, compare and restore them together.
inline auto RemoteTunables() {
    using Main::Scripts::GlobalSettings::GlobalSettings;
    using Journey = UserJourneyReporterTunables;
    return std::tie(Kiln::UI::UIManagerTunables::IsEnabledDebugUser, Journey::ResetMinimumSeconds,
                    GlobalSettings::LevelOrder, GlobalSettings::DefaultItemHolder, Journey::RateUsTimerDuration,
                    Journey::FirstInterTimerDuration, Journey::RegularInterTimerDuration, Journey::OnlyLevelEndInter,
                    Journey::InterClickCount, Journey::InterDeckCount, Journey::IsClickCountActivate,
                    Journey::IsDeckCountActivate, Journey::FirstInterStartLevel, Journey::RateUsStartLevel,
                    Journey::OnlyInGameInter, ProgressionMap::ItemPrefKeys::BonusLevelFrequency,
                    ProgressionMap::ItemPrefKeys::BonusLevelFirstAppearing,
                    RemoteConfigsManager::BonusLevelMultiplierEarnedStar,
                    OutOfStarUITunables::OutOfStarPromptFrequency, OutOfStarUITunables::OutOfStarPromptClickFrequency,
                    RemoteConfigsManager::OutOfStarPromptCanAppearOnFirst, RemoteConfigsManager::OutOfStarEarnedStar,
                    RemoteConfigsManager::BonusLevelEarnedStar, RemoteConfigsManager::LoseItButtonAppearingDelay,
                    RemoteConfigsManager::isRemoteConfigLoaded);
}

// A copy of the values behind a tuple of references.
template <class... T>
std::tuple<T...> CopyOf(const std::tuple<T&...>& references) {
    return references;
}

using TunableValues = decltype(CopyOf(RemoteTunables()));

// Puts every remote tunable back as it was when the snapshot was taken, so
// one test's remote values never leak into the next.
class TunablesSnapshot {
public:
    TunablesSnapshot() : saved(RemoteTunables()) {}
    ~TunablesSnapshot() { RemoteTunables() = saved; }
    TunablesSnapshot(const TunablesSnapshot&) = delete;
    TunablesSnapshot& operator=(const TunablesSnapshot&) = delete;

    [[nodiscard]] const TunableValues& Saved() const noexcept { return saved; }

private:
    TunableValues saved;
};

} // namespace ShellTest
