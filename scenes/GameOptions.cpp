/*
 * Turns the argument list into a GameOptions, or into the text of the first problem met, going
 * through it once from left to right. The small parsers return false on bad input and
 * ParseGameOptions words the message, so a caller never receives half-read options. An option
 * given twice is read twice, and for plain values the later one wins.
 */
#include "scenes/GameOptions.h"

#include <charconv>

namespace Huedeck {

namespace {

bool ParseSeed(std::string_view text, std::uint64_t& seed) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // The whole text must be used up: "12" passes, while "12x" stops early and "-1" or a number
    // too large for 64 bits is an error.
    return error == std::errc{} && stop == end && !text.empty();
}

bool ParseAds(std::string_view text, GameOptions& options) {
    if (text == "test" || text == "off") {
        options.adSwitches = text == "test" ? AdSwitches::Test : AdSwitches::Off;
        return true;
    }
    options.adOutcome = Engine::ParseAdOutcome(text);
    options.adSwitches = AdSwitches::On;
    // A word the engine does not know gives no outcome, and the caller then drops the options with
    // an error.
    return options.adOutcome.has_value();
}

bool ParseSeconds(std::string_view text, float& seconds) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // The comparison refuses negative numbers and also "nan", which from_chars can read but which
    // is not at or above zero.
    return error == std::errc{} && stop == end && seconds >= 0.0f;
}

} // namespace

std::variant<GameOptions, std::string> ParseGameOptions(std::span<const std::string_view> arguments) {
    GameOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--memory-save") {
            options.memorySave = true;
            continue;
        }
        const bool known = option == "--data-dir" || option == "--remote-config" || option == "--content-dir" ||
                           option == "--seed" || option == "--ad-app-key" || option == "--ads" || option == "--ad-delay" ||
                           option == "--progression";
        // Checked before the value, so an unknown word at the end is reported as unknown and not
        // as lacking a value.
        if (!known) return "unknown option " + std::string(option);
        if (i + 1 >= arguments.size()) return std::string(option) + " needs a value";
        // Steps over the value, whatever it looks like: in "--seed --ads" the second word is taken
        // as the seed and refused as a number.
        const std::string_view value = arguments[++i];
        if (option == "--data-dir") options.dataDirectory = value;
        if (option == "--remote-config") options.remoteConfigFile = value;
        if (option == "--content-dir") options.contentDirectory = value;
        if (option == "--seed" && !ParseSeed(value, options.seed)) {
            return "--seed needs a whole number from 0 up, not " + std::string(value);
        }
        if (option == "--ad-app-key") options.adAppKey = value;
        if (option == "--ads" && !ParseAds(value, options)) {
            return "--ads needs finish, skip, fail, unavailable, test or off, not " + std::string(value);
        }
        if (option == "--progression") {
            options.progression = ProgressionMap::ParseProgressionType(value);
            if (!options.progression) return "--progression needs adventure or room, not " + std::string(value);
        }
        if (option == "--ad-delay" && !ParseSeconds(value, options.adDelaySeconds)) {
            return "--ad-delay needs a number of seconds from 0 up, not " + std::string(value);
        }
    }
    return options;
}

} // namespace Huedeck
