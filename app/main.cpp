// The Huedeck program: the game in a window (or offscreen), driven by the
// mouse, touch or a script.

#include "app/runtime/Options.h"
#include "app/runtime/Script.h"
#include "app/sdl/Application.h"
#include "app/sdl/Display.h"
#include "app/sdl/ProgramAudio.h"
#include "app/sdl/SdlContext.h"

#include "engine/core/Log.h"
#include "puzzle/LevelLoader.h"
#include "scenes/GameOptions.h"
#include "scenes/HuedeckGame.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// Returning the code lets a caller report and leave in one statement. In main, 2 stands for bad
// options or a bad script, 1 for a failure while starting or loading a level.
int Fail(const std::string& message, int code) {
    std::cerr << "huedeck: " << message << '\n';
    return code;
}

std::variant<App::ParsedScript, std::string> LoadScript(const std::string& path) {
    // A folder opens as a stream that reads nothing: an empty script, not an error.
    std::error_code error;
    // The overload taking an error code does not throw. A missing path simply counts as no folder
    // and is reported by the open check below.
    if (std::filesystem::is_directory(path, error)) return "the script " + path + " is a folder, not a file";
    std::ifstream file(path);
    if (!file) return "cannot read the script " + path;
    std::ostringstream text;
    text << file.rdbuf();
    App::ParsedScript script = App::ParseScript(text.str());
    if (!script.Ok()) return path + ", " + script.error;
    return script;
}

Huedeck::GameOptions GameOptionsFrom(const App::Options& options) {
    Huedeck::GameOptions game;
    game.dataDirectory = options.dataDirectory.value_or("");
    game.remoteConfigFile = options.remoteConfig.value_or("");
    game.contentDirectory = options.contentDirectory.value_or("");
    // Without a seed option the field keeps the default it has in GameOptions, while unset paths
    // become empty strings.
    if (options.seed) game.seed = *options.seed;
    game.progression = options.progression;
    return game;
}

void PrintStats(const App::Application& application) {
    const App::FrameStats& stats = application.Stats();
    std::printf("frames %zu (skipped unchanged %lld), frame time median %.3f ms, worst %.3f ms\n", stats.Count(),
                static_cast<long long>(stats.Skipped()), stats.Median(), stats.Worst());
    if (const auto first = application.FirstFrameMilliseconds()) std::printf("first frame after %.1f ms\n", *first);
    std::printf("text textures %zu held, %llu rendered\n", application.Raster().Texts().Size(),
                static_cast<unsigned long long>(application.Raster().Texts().Renders()));
    std::printf("peak memory %.1f MB\n", App::PeakMemoryMegabytes());
}

} // namespace

int main(int argc, char** argv) {
    // Read before any other work, so that times measured from it include parsing, the SDL start
    // and the loading of the game.
    const auto launched = std::chrono::steady_clock::now();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    auto parsed = App::ParseOptions(arguments);
    if (auto* message = std::get_if<std::string>(&parsed)) return Fail(*message, 2);
    const App::Options options = std::get<App::Options>(std::move(parsed));
    if (options.help) {
        std::cout << App::HelpText();
        return 0;
    }
    Engine::Log::SetVerbose(options.verbose);

    // The script is read before SDL starts, so a bad one ends the program with code 2 and no
    // window ever opens.
    std::vector<App::ScriptLine> steps;
    if (options.script) {
        auto script = LoadScript(*options.script);
        if (auto* message = std::get_if<std::string>(&script)) return Fail(*message, 2);
        steps = std::move(std::get<App::ParsedScript>(script).steps);
    }

    // Declared before the display and so destroyed after it: locals go in reverse order, and the
    // window must not outlive SDL.
    auto context = App::SdlContext::Start(options.offscreen);
    if (auto* message = std::get_if<std::string>(&context)) return Fail(*message, 1);
    auto display = App::Display::Open(options.width, options.height, options.offscreen);
    if (auto* message = std::get_if<std::string>(&display)) return Fail(*message, 1);

    try {
        // The application is handed this game's world, so the game is declared first and outlives
        // it.
        Huedeck::HuedeckGame game(GameOptionsFrom(options));
        game.World().SetTimeScale(options.timeScale);
        const App::ProgramAudio audio(options);
        game.Start();
        App::Application application(game.World(), *std::get<std::unique_ptr<App::Display>>(display), options,
                                     std::move(steps), launched);
        int code = application.Run();
        // Runs after the main loop, on unscaled time, so the time scale option does not stretch
        // it. A failure here turns even a successful run into code 1, but the statistics are still
        // printed.
        if (!audio.Finish(game.World().Time().unscaledTime)) code = 1;
        if (options.stats) PrintStats(application);
        return code;
    } catch (const Main::Scripts::GamePlay::LevelLoadError& error) {
        // Unwinding has already destroyed the game and whatever else the try block built; the
        // display and SDL context last until main returns.
        return Fail(error.what(), 1);
    }
}
