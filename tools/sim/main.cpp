// huedeck-sim: plays the game headless from the splash on the fixed 60 Hz
// step, tapping through the real input path, and prints one line per level
// and a summary.
//
//   huedeck-sim [--levels N] [--random] [--take-offers] [--seed N] [--data-dir DIR]
//               [--remote-config FILE] [--content-dir DIR]
//               [--ads finish|skip|fail|unavailable|test|off] [--ad-delay S]
//
// Without --data-dir the save is kept in memory, so a simulation never
// touches the player's progress. Adverts play with nobody watching: each
// ends by itself after --ad-delay seconds as --ads says (watched to the
// end by default), and real time is the simulated time. With --take-offers
// the player watches the success panel's video and claims extra moves when
// out of moves, instead of continuing and giving up. The summary ends with
// the money, star and energy balances.

#include "tools/sim/lib/AutoPlayer.h"

#include "economy/GameEconomy.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "puzzle/LevelLoader.h"
#include "scenes/HuedeckGame.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    std::vector<std::string_view> gameArguments;
};

bool ParseCount(std::string_view text, int& count) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return error == std::errc{} && stop == end && count > 0;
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
    "  --ad-delay SECONDS    how long a headless advert takes\n";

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
        } else if (argument == "--levels") {
            if (i + 1 >= argc || !ParseCount(argv[i + 1], options.levels)) {
                std::fprintf(stderr, "huedeck-sim: --levels needs a count of at least 1\n");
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

void PrintSummary(const std::vector<LevelResult>& results, double simulated, double wall) {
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
    using Kiln::Economy::GameEconomy;
    std::printf("balances: money %d, stars %d, energy %d/%d\n", GameEconomy::PlayerMoney(), GameEconomy::PlayerStar(),
                GameEconomy::CurrentEnergy(), GameEconomy::MaxEnergy());
}

int Run(const SimOptions& simOptions, const Huedeck::GameOptions& gameOptions) {
    Engine::Log::SetQuiet(true);
    Huedeck::HuedeckGame game(gameOptions);
    Engine::World& world = game.World();
    const auto strategy = simOptions.random ? Huedeck::Sim::MoveStrategy::Random : Huedeck::Sim::MoveStrategy::Hint;
    Huedeck::Sim::AutoPlayer player(world, strategy, gameOptions.seed);
    player.SetTakeOffers(simOptions.takeOffers);
    const auto wallStart = std::chrono::steady_clock::now();
    game.Start();
    std::size_t printed = 0;
    double lastProgress = 0.0;
    while (player.Results().size() < static_cast<std::size_t>(simOptions.levels)) {
        world.Step(Engine::FixedStep);
        player.Tick();
        for (; printed < player.Results().size(); ++printed) {
            PrintLevel(player.Results()[printed]);
            lastProgress = world.Time().time;
        }
        if (world.Time().time - lastProgress > kSecondsPerLevelLimit) {
            std::fprintf(stderr, "huedeck-sim: no level ended within %.0f game seconds; stopping\n", kSecondsPerLevelLimit);
            return 1;
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    PrintSummary(player.Results(), world.Time().time, wall.count());
    return 0;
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
