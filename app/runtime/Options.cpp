/*
 * Turns the command line into an Options value, or into a message saying what is wrong with it.
 * ParseOptions goes through the arguments once from left to right, taking an option's value from
 * the argument after it, and stops at the first error. Read and Size turn text into checked
 * numbers and report failure as an empty optional, which ParseOptions words for the player. A
 * repeated option simply overwrites the earlier value.
 */
#include "app/runtime/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace App {

namespace {
// Reads a number only if it fills the whole text. std::from_chars ignores the locale and skips no
// leading spaces, and empty text or a number too large for the type is an error.
template <class Number>
std::optional<Number> Read(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12a" parses as 12 but stops before the "a".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "WxH" with both sides in 1..16384.
std::optional<std::pair<int, int>> Size(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    // Split at the first lowercase "x": "540x960" gives 540 and 960, while "540x960x2" leaves
    // "960x2" for the height, which Read refuses.
    const auto width = Read<int>(text.substr(0, cross));
    const auto height = Read<int>(text.substr(cross + 1));
    // The empty checks come first because the comparisons read through the optionals.
    if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384) return std::nullopt;
    return std::pair{*width, *height};
}
} // namespace

// Plain text that nothing ties to the parser: an option or default changed elsewhere has to be
// changed here too.
std::string HelpText() {
    return "Usage: huedeck [options]\n"
           "  --offscreen            draw into memory, no window (SDL's offscreen driver)\n"
           "  --size WxH             window size in pixels (default 540x960)\n"
           "  --script FILE          run the steps of FILE, one a line:\n"
           "                           wait SECONDS | tap X Y | tap-object NAME | screenshot PATH | quit\n"
           "                         (tap points are window pixels from the top-left corner)\n"
           "  --screenshot PATH      save the last frame as a PNG at exit\n"
           "  --data-dir DIR         keep the save and other player files in DIR\n"
           "  --remote-config FILE   read remote configuration values from FILE (JSON)\n"
           "  --content-dir DIR      play the levels of DIR/levels (default: the shipped content)\n"
           "  --seed N               seed the game's random numbers\n"
           "  --progression KIND     adventure (the map of level nodes) or room (the default)\n"
           "  --time-scale X         run game time X times as fast (default 1)\n"
           "  --frames N             stop after N frames\n"
           "  --mute                 no sound for this run\n"
           "  --audio-out FILE       write the run's sound to FILE (44.1 kHz 16-bit WAV), mixed at game time\n"
           "  --stats                print frame times, start-up time and peak memory at exit\n"
           "  --verbose              print every log line (by default only warnings and errors)\n"
           "  --help                 show this text\n";
}

// Every argument must be an option or an option's value, so the caller has to leave out the
// program's name, which would be reported as unknown.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string_view>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Moves i on to the value, so the loop's own step then passes it; call it once per option.
        // It takes the next argument whatever it looks like: "--script --mute" names a script
        // called "--mute" and does not mute.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        // Still names the option after value() has moved i, because argument was copied before.
        const auto missing = [&] { return std::string(argument) + " needs a value (see --help)"; };
        if (argument == "--offscreen") {
            options.offscreen = true;
        } else if (argument == "--mute") {
            options.mute = true;
        } else if (argument == "--stats") {
            options.stats = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--help" || argument == "-h") {
            // Only sets the flag. Parsing goes on, so a bad option after --help still returns an
            // error.
            options.help = true;
        } else if (argument == "--size") {
            const auto text = value();
            if (!text) return missing();
            const auto size = Size(*text);
            if (!size) return "--size wants WxH, for example 540x960, not \"" + std::string(*text) + "\"";
            options.width = size->first;
            options.height = size->second;
        } else if (argument == "--script" || argument == "--screenshot" || argument == "--data-dir" ||
                   argument == "--remote-config" || argument == "--audio-out" || argument == "--content-dir") {
            const auto text = value();
            // An empty path counts as missing, so these fields are either unset or hold some text.
            if (!text || text->empty()) return missing();
            // The last choice stands for --content-dir without a test of its own. An option added
            // to the condition above but not here would overwrite the content directory.
            std::optional<std::string>& target = argument == "--script"          ? options.script
                                                 : argument == "--screenshot"    ? options.screenshot
                                                 : argument == "--data-dir"      ? options.dataDirectory
                                                 : argument == "--audio-out"     ? options.audioOut
                                                 : argument == "--remote-config" ? options.remoteConfig
                                                                                 : options.contentDirectory;
            // Copies the text, so the options do not depend on the argument views staying alive.
            target = std::string(*text);
        } else if (argument == "--seed") {
            const auto text = value();
            if (!text) return missing();
            // Unsigned, so the full 64-bit range is accepted and "-1" is refused, not wrapped
            // round.
            const auto seed = Read<std::uint64_t>(*text);
            if (!seed) return "--seed wants a whole number, not \"" + std::string(*text) + "\"";
            options.seed = *seed;
        } else if (argument == "--progression") {
            const auto text = value();
            if (!text) return missing();
            // The result is stored before it is checked; on failure the whole Options is dropped
            // with the return, so an empty value does not get out this way.
            options.progression = ProgressionMap::ParseProgressionType(*text);
            if (!options.progression) return "--progression wants adventure or room, not \"" + std::string(*text) + "\"";
        } else if (argument == "--time-scale") {
            const auto text = value();
            if (!text) return missing();
            const auto scale = Read<float>(*text);
            // std::from_chars also reads "inf" and "nan". A NaN would pass both range comparisons,
            // so the finite check has to stay. Both 0 and 100 are accepted.
            if (!scale || !std::isfinite(*scale) || *scale < 0.0f || *scale > 100.0f) {
                return "--time-scale wants a number from 0 to 100, not \"" + std::string(*text) + "\"";
            }
            options.timeScale = *scale;
        } else if (argument == "--frames") {
            const auto text = value();
            if (!text) return missing();
            const auto frames = Read<std::int64_t>(*text);
            // Zero is refused along with negative counts, so a given limit is at least one frame.
            if (!frames || *frames < 1) return "--frames wants a whole number above 0, not \"" + std::string(*text) + "\"";
            options.frames = *frames;
        } else {
            // Stray words without dashes end up here as well, since there are no positional
            // arguments.
            return "unknown option \"" + std::string(argument) + "\" (see --help)";
        }
    }
    return options;
}

} // namespace App
