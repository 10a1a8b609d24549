// huedeck-sim: plays the game headless from the splash on the fixed 60 Hz
// step, tapping through the real input path, and prints one line per level
// and a summary.
//
//   huedeck-sim [--levels N] [--random] [--take-offers] [--seed N] [--data-dir DIR]
//               [--remote-config FILE] [--content-dir DIR]
//               [--ads finish|skip|fail|unavailable|test|off] [--ad-delay S]
//               [--room spend|off] [--bonus claim|ignore] [--progression adventure|room]
//               [--daily collect|ignore] [--verbose]
//
// Without --data-dir the save is kept in memory, so a simulation never
// touches the player's progress. Adverts play with nobody watching: each
// ends by itself after --ad-delay seconds as --ads says (watched to the
// end by default), and real time is the simulated time. With --take-offers
// the player watches the success panel's video and claims extra moves when
// out of moves, instead of continuing and giving up. The summary ends with
// the money, star and energy balances. With --room spend the player spends
// every star in the room at each visit (the cheapest item first, every
// "FREE" upgrade once a visit) before pressing play, and the summary adds
// each item's level and where every star went. The player claims the
// room's bonus prompts (--bonus claim, the default) and plays their bonus
// levels, which the summary counts apart from the levels; --bonus ignore
// leaves the prompt, which holds the room until it is claimed, so the run
// ends there.
// With --progression adventure the meta scene shows the map, and the
// player taps the newest node before pressing play. The summary's last line
// is the map's LastUnlockedNode with the stars per node.
// The daily reward is collected whenever it is ready unless --daily ignore,
// and the summary counts the coins collected and the undos and hints bought.

#include "tools/sim/lib/AutoPlayer.h"

#include "economy/GameEconomy.h"
#include "economy/TimeManager.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/RealTimeClock.h"
#include "engine/core/Services.h"
#include "engine/services/AnalyticsService.h"
#include "map/NodeSaveManager.h"
#include "puzzle/LevelLoader.h"
#include "room/ItemStarLedger.h"
#include "scenes/HuedeckGame.h"
#include "shell/NodePrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/PrefKeyFormats.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Huedeck::Sim::LevelResult;

// Game seconds one level may take before the run counts as stuck.
constexpr double kSecondsPerLevelLimit = 900.0;

struct SimOptions {
    int levels = 50;
    bool random = false;
    bool takeOffers = false;
    bool spendInRoom = false;
    bool claimBonus = true;
    bool collectDaily = true;
    std::vector<std::string_view> gameArguments;
};

bool ParseCount(std::string_view text, int& count) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return error == std::errc{} && stop == end && count > 0;
}

// The simulated clock starts where the save's clock stopped ("LastFocusTime",
// local time), so that a save advanced here and opened in the game counts
// no time away that never passed; a fresh save starts at the real now.
void StartClockAtTheSave(Engine::World& world) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    const long offset = localtime_r(&now, &local) != nullptr ? local.tm_gmtoff : 0;
    double start = static_cast<double>(now);
    if (Engine::Preferences().HasKey("LastFocusTime")) {
        using Main::Scripts::Managers::TimeManager;
        const std::string stored = TimeManager::LastFocusTime();
        if (const auto calendar = TimeManager::SecondsBetween("1970-01-01 00:00:00", stored)) {
            start = *calendar - static_cast<double>(offset);
        }
    }
    Engine::Services::Set<Engine::RealTimeClock>(
        std::make_unique<Engine::FrameRealTimeClock>(world, start, static_cast<int>(offset)));
}

constexpr const char* kUsage =
    "usage: huedeck-sim [options]\n"
    "Plays levels headless from the splash, tapping cards as a player would,\n"
    "and prints one line per level and a summary.\n"
    "  --levels N            levels to play (default 50)\n"
    "  --random              pick pairs at random instead of by the hint rule\n"
    "  --take-offers         take the success video and claim extra moves\n"
    "  --seed N              seed of the game's random numbers\n"
    "  --data-dir DIR        use (and keep) the save and analytics in DIR\n"
    "  --remote-config FILE  remote values to apply at start-up\n"
    "  --content-dir DIR     level content to play\n"
    "  --ads MODE            finish|skip|fail|unavailable|test|off\n"
    "  --ad-delay SECONDS    how long a headless advert takes\n"
    "  --room spend|off      spend the stars in the room at every visit (default off)\n"
    "  --bonus claim|ignore  claim the room's bonus prompts (default claim)\n"
    "  --progression KIND    adventure (the map, shown after every level) or room\n"
    "  --daily MODE          collect|ignore the daily reward when ready (default collect)\n"
    "  --verbose             print every log line (by default only warnings and errors)\n";

// Takes the simulator's own options out and leaves the game's for the game.
bool ParseSimOptions(int argc, char** argv, SimOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (argument == "--random") {
            options.random = true;
        } else if (argument == "--take-offers") {
            options.takeOffers = true;
        } else if (argument == "--room") {
            const std::string_view mode = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
            if (mode != "spend" && mode != "off") {
                std::fprintf(stderr, "huedeck-sim: --room takes spend or off\n");
                return false;
            }
            options.spendInRoom = mode == "spend";
            ++i;
        } else if (argument == "--bonus") {
            const std::string_view mode = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
            if (mode != "claim" && mode != "ignore") {
                std::fprintf(stderr, "huedeck-sim: --bonus takes claim or ignore\n");
                return false;
            }
            options.claimBonus = mode == "claim";
            ++i;
        } else if (argument == "--daily") {
            const std::string_view mode = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
            if (mode != "collect" && mode != "ignore") {
                std::fprintf(stderr, "huedeck-sim: --daily needs collect or ignore\n");
                return false;
            }
            options.collectDaily = mode == "collect";
            ++i;
        } else if (argument == "--verbose") {
            Engine::Log::SetVerbose(true);
        } else if (argument == "--levels") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "huedeck-sim: --levels needs a value\n");
                return false;
            }
            if (!ParseCount(argv[i + 1], options.levels)) {
                std::fprintf(stderr, "huedeck-sim: --levels takes a whole number from 1 to %d, not %s\n",
                             std::numeric_limits<int>::max(), argv[i + 1]);
                return false;
            }
            ++i;
        } else {
            options.gameArguments.push_back(argument);
        }
    }
    return true;
}

void PrintLevel(const LevelResult& result) {
    std::printf("level %3d  %-4s  moves %3d  stars %d  %7.1f s\n", result.level, result.won ? "won" : "lost",
                result.moves, result.stars, result.seconds);
}

// The map's progress as the save holds it: how many nodes are unlocked and
// the best stars of each, node 0 first.
void PrintMap() {
    using ProgressionMap::NodePrefKeys;
    const int unlocked = NodePrefKeys::LastUnlockedNode();
    std::printf("map: LastUnlockedNode %d, stars per node", unlocked);
    for (int node = 0; node < unlocked; ++node) std::printf(" %d", ProgressionMap::NodeSaveManager::GetNodeStarCount(node));
    std::printf("\n");
}

void PrintBonusLevel(const Huedeck::Sim::BonusResult& result) {
    std::printf("bonus     at level %3d  won   stars %d  %7.1f s\n", result.level, result.stars, result.seconds);
}

void PrintSummary(const std::vector<LevelResult>& results, const std::vector<Huedeck::Sim::BonusResult>& bonus,
                  const Huedeck::Sim::AutoPlayer::Spending& spent, double simulated, double wall) {
    int won = 0;
    int stars = 0;
    int moves = 0;
    for (const LevelResult& result : results) {
        won += result.won ? 1 : 0;
        stars += result.stars;
        moves += result.moves;
    }
    const double speedup = wall > 0.0 ? simulated / wall : 0.0;
    std::printf("%zu levels: %d won, %zu lost, %d moves, %d stars, %.1f simulated s in %.2f wall s (%.0fx)\n",
                results.size(), won, results.size() - static_cast<std::size_t>(won), moves, stars, simulated, wall,
                speedup);
    int bonusStars = 0;
    for (const Huedeck::Sim::BonusResult& result : bonus) bonusStars += result.stars;
    std::printf("%zu bonus levels played, %d stars without their videos\n", bonus.size(), bonusStars);
    std::printf("daily reward: collected %d times, %d coins; bought %d undos, %d hints\n", spent.dailyCollections,
                spent.coinsCollected, spent.undosBought, spent.hintsBought);
    using Kiln::Economy::GameEconomy;
    std::printf("balances: money %d, stars %d, energy %d/%d\n", GameEconomy::PlayerMoney(), GameEconomy::PlayerStar(),
                GameEconomy::CurrentEnergy(), GameEconomy::MaxEnergy());
    std::printf("tutorials: IsFTUE %d, IsRoomFTUE %d\n", Main::Scripts::PlayerPrefKeys::IsFTUE(),
                Main::Scripts::PlayerPrefKeys::IsRoomFTUE());
    PrintMap();
}

// Where the stars went: counted in while the game runs, and read from the save at the end.
class StarBook {
public:
    StarBook(Engine::World& world, const Huedeck::HuedeckGame& game)
        : items(game.Content().roomItems), residents(game.Content().residents), startBalance(Kiln::Economy::GameEconomy::PlayerStar()), lastBalance(startBalance),
          startPending(Pending()), startPaid(Main::Scripts::Room::SavedStarsPaidInto(items)) {
        credits = Kiln::Economy::GameEconomy::Events::Of(world).OnPlayerStarUpdated.Subscribe([this](int balance, bool) {
            if (balance > lastBalance) credited += balance - lastBalance;
            lastBalance = balance;
        });
    }

    // Prints each item's level and the stars' account; false when a star is missing or made up.
    // Without offers taken no video pays stars, so any such stars were made up.
    bool Print(const std::vector<LevelResult>& results, long long fromBonusLevels, bool videosPay) const {
        std::printf("room:");
        for (const auto& item : items) {
            const int level = Engine::Preferences().GetInt(Main::Scripts::PrefKeyFormats::ItemLevel(item->id), 0);
            std::printf(" %s %d", std::string(Main::Scripts::Room::ItemTypeName(item->itemType)).c_str(), level);
        }
        std::printf("\n");
        std::printf("residents:");
        if (residents) {
            for (const auto& resident : residents->residents) {
                const bool unlocked = Main::Scripts::PlayerPrefKeys::GetIsSimUnlocked(resident.id);
                std::printf(" %s %s", resident.name.c_str(), unlocked ? "unlocked" : "locked");
            }
        }
        std::printf("\n");
        long long fromLevels = 0;
        for (const LevelResult& result : results) fromLevels += result.stars;
        const long long balance = Kiln::Economy::GameEconomy::PlayerStar();
        const long long paid = Main::Scripts::Room::SavedStarsPaidInto(items);
        const long long pending = Pending();
        // Whatever reached the balance or waits to, beyond the levels' stars, came from videos.
        const long long fromVideos = credited + pending - startPending - fromLevels - fromBonusLevels;
        const long long earned = startBalance + startPending + startPaid + fromLevels + fromBonusLevels + fromVideos;
        const long long accounted = balance + paid + pending;
        const bool whole = earned == accounted && fromVideos >= 0 && (videosPay || fromVideos == 0);
        std::printf("stars: %lld at the start + %lld from levels + %lld from bonus levels + %lld from videos = balance %lld + "
                    "paid into items %lld (%lld this run) + pending %lld: %s\n",
                    startBalance + startPending + startPaid, fromLevels, fromBonusLevels, fromVideos, balance, paid,
                    paid - startPaid, pending,
                    whole ? "every star accounted for" : "STARS MISSING OR MADE UP");
        return whole;
    }

private:
    static long long Pending() { return Engine::Preferences().GetInt("earned_star_count", 0); }

    std::vector<std::shared_ptr<Main::Scripts::Room::ItemData>> items;
    std::shared_ptr<const Main::Scripts::Sims::ResidentsContent> residents;
    long long startBalance = 0;
    long long lastBalance = 0;
    long long startPending = 0;
    long long startPaid = 0;
    long long credited = 0;
    Engine::Subscription credits;
};

// A run without a data folder writes its analytics nowhere. The game's
// memory save records every event for tests to read, which a run of
// thousands of levels has no use for: it grew by about a kilobyte a level.
class DroppedAnalytics final : public Engine::AnalyticsService {
public:
    [[nodiscard]] bool IsReady() const override { return true; }
    void Send(const Engine::AnalyticsEvent&) override {}
};

int Run(const SimOptions& simOptions, const Huedeck::GameOptions& gameOptions) {
    Huedeck::HuedeckGame game(gameOptions);
    if (gameOptions.memorySave) Engine::Services::Set<Engine::AnalyticsService>(std::make_unique<DroppedAnalytics>());
    Engine::World& world = game.World();
    StartClockAtTheSave(world);
    const auto strategy = simOptions.random ? Huedeck::Sim::MoveStrategy::Random : Huedeck::Sim::MoveStrategy::Hint;
    Huedeck::Sim::AutoPlayer player(world, strategy, gameOptions.seed);
    player.SetTakeOffers(simOptions.takeOffers);
    player.SetSpendInRoom(simOptions.spendInRoom);
    player.SetClaimBonus(simOptions.claimBonus);
    const StarBook stars(world, game);
    player.SetCollectDaily(simOptions.collectDaily);
    const auto wallStart = std::chrono::steady_clock::now();
    game.Start();
    std::size_t printed = 0;
    std::size_t printedBonus = 0;
    double lastProgress = 0.0;
    while (player.Results().size() < static_cast<std::size_t>(simOptions.levels)) {
        world.Step(Engine::FixedStep);
        player.Tick();
        for (; printed < player.Results().size(); ++printed) {
            PrintLevel(player.Results()[printed]);
            lastProgress = world.Time().time;
        }
        for (; printedBonus < player.BonusResults().size(); ++printedBonus) {
            PrintBonusLevel(player.BonusResults()[printedBonus]);
            lastProgress = world.Time().time;
        }
        if (player.StuckAtBonusPrompt()) {
            std::printf("the bonus prompt is up and is left unclaimed: the room has no other way on, so the run ends here\n");
            break;
        }
        if (world.Time().time - lastProgress > kSecondsPerLevelLimit) {
            std::fprintf(stderr, "huedeck-sim: no level ended within %.0f game seconds; stopping\n", kSecondsPerLevelLimit);
            return 1;
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    PrintSummary(player.Results(), player.BonusResults(), player.Spent(), world.Time().time, wall.count());
    if (!simOptions.spendInRoom) return 0;
    return stars.Print(player.Results(), player.BonusStars(), simOptions.takeOffers) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    SimOptions simOptions;
    if (!ParseSimOptions(argc, argv, simOptions)) return 2;
    auto parsed = Huedeck::ParseGameOptions(simOptions.gameArguments);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "huedeck-sim: %s\n", problem->c_str());
        return 2;
    }
    Huedeck::GameOptions gameOptions = std::get<Huedeck::GameOptions>(parsed);
    gameOptions.memorySave = gameOptions.dataDirectory.empty();
    gameOptions.headless = true;
    try {
        return Run(simOptions, gameOptions);
    } catch (const Main::Scripts::GamePlay::LevelLoadError& error) {
        std::fprintf(stderr, "huedeck-sim: %s\n", error.what());
        return 1;
    }
}
