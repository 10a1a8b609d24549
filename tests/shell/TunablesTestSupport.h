#pragma once

#include "engine/core/World.h"
#include "shell/FeatureTunables.h"
#include "shell/GlobalSettings.h"
#include "shell/ItemPrefKeys.h"
#include "shell/RemoteConfigsManager.h"

#include <tuple>

namespace ShellTest {

// Every value of a run of the game that remote configuration may change, as
// one tuple of references into the world that runs it, so tests can copy
// and compare them together. Each test's world owns its own, so nothing
// needs putting back.
inline auto RemoteTunables(Engine::World& world) {
    using Main::Scripts::GlobalSettings::GlobalSettings;
    GlobalSettings& settings = GlobalSettings::Of(world);
    UserJourneyReporterTunables& journey = UserJourneyReporterTunables::Of(world);
    ProgressionMap::ItemPrefKeysTunables& bonus = ProgressionMap::ItemPrefKeysTunables::Of(world);
    OutOfStarUITunables& outOfStar = OutOfStarUITunables::Of(world);
    RemoteConfigsValues& values = RemoteConfigsValues::Of(world);
    return std::tie(Kiln::UI::UIManagerTunables::Of(world).IsEnabledDebugUser, journey.ResetMinimumSeconds,
                    settings.LevelOrder, settings.DefaultItemHolder, journey.RateUsTimerDuration,
                    journey.FirstInterTimerDuration, journey.RegularInterTimerDuration, journey.OnlyLevelEndInter,
                    journey.InterClickCount, journey.InterDeckCount, journey.IsClickCountActivate,
                    journey.IsDeckCountActivate, journey.FirstInterStartLevel, journey.RateUsStartLevel,
                    journey.OnlyInGameInter, bonus.BonusLevelFrequency, bonus.BonusLevelFirstAppearing,
                    values.BonusLevelMultiplierEarnedStar, outOfStar.OutOfStarPromptFrequency,
                    outOfStar.OutOfStarPromptClickFrequency, values.OutOfStarPromptCanAppearOnFirst,
                    values.OutOfStarEarnedStar, values.BonusLevelEarnedStar, values.LoseItButtonAppearingDelay,
                    values.isRemoteConfigLoaded);
}

// A copy of the values behind a tuple of references.
template <class... T>
std::tuple<T...> CopyOf(const std::tuple<T&...>& references) {
    return references;
}

using TunableValues = decltype(CopyOf(RemoteTunables(std::declval<Engine::World&>())));

} // namespace ShellTest
