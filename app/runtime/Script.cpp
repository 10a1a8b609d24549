/*
 * Turns script text into typed steps, or into one message about the first line that cannot be
 * read. The text is cut at line feeds; a line is trimmed, split into a command word and the rest,
 * and the command checks its own arguments. The number helpers report bad input as an empty
 * optional, which the command turns into words for the user.
 */
#include "app/runtime/Script.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace App {

namespace {
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, since substr throws when its start is npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Splits off the first word; the rest keeps its inner spaces.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    const auto end = text.find_first_of(" \t");
    if (end == std::string_view::npos) return {text, {}};
    return {text.substr(0, end), Trim(text.substr(end))};
}

std::optional<double> Number(std::string_view word) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "1.5s" stops at the s and is refused. from_chars also reads
    // "inf" and "nan", hence the finite test.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A pixel coordinate: a number a float can hold, since casting a larger
// double to float is undefined.
std::optional<float> Coordinate(std::string_view word) {
    const std::optional<double> value = Number(word);
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}
} // namespace

std::variant<std::monostate, ScriptStep, std::string> ParseScriptLine(std::string_view line) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') return std::monostate{};
    const auto [command, rest] = FirstWord(text);
    if (command == "wait") {
        // Number gets everything after the command, so "wait 1 2" is refused at the space.
        const std::optional<double> seconds = Number(rest);
        if (!seconds || *seconds < 0.0) return std::string("wait needs a number of seconds, 0 or more");
        return ScriptStep{WaitStep{*seconds}};
    }
    if (command == "tap") {
        const auto [first, second] = FirstWord(rest);
        // "tap 10 20 30" leaves "30" in extra and is refused; "tap 10" leaves secondWord empty,
        // which is no number either.
        const auto [secondWord, extra] = FirstWord(second);
        const std::optional<float> x = Coordinate(first);
        const std::optional<float> y = Coordinate(secondWord);
        if (!x || !y || !extra.empty()) return std::string("tap needs two numbers: X Y in window pixels");
        return ScriptStep{TapStep{*x, *y}};
    }
    if (command == "tap-object") {
        if (rest.empty()) return std::string("tap-object needs an object name");
        return ScriptStep{TapObjectStep{std::string(rest)}};
    }
    if (command == "screenshot") {
        if (rest.empty()) return std::string("screenshot needs a file path");
        return ScriptStep{ScreenshotStep{std::string(rest)}};
    }
    if (command == "quit") {
        if (!rest.empty()) return std::string("quit takes nothing after it");
        return ScriptStep{QuitStep{}};
    }
    return "unknown step \"" + std::string(command) + "\" (wait, tap, tap-object, screenshot, quit)";
}

ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    std::size_t start = 0;
    for (int number = 1;; ++number) {
        const std::size_t end = text.find('\n', start);
        auto parsed = ParseScriptLine(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (auto* message = std::get_if<std::string>(&parsed)) {
            script.error = "line " + std::to_string(number) + ": " + *message;
            // An error discards the steps already read, so a caller never holds half a script.
            script.steps.clear();
            return script;
        }
        // Blank and comment lines add no step but still count, so number matches the line in the
        // file.
        if (auto* step = std::get_if<ScriptStep>(&parsed)) script.steps.push_back({number, std::move(*step)});
        if (end == std::string_view::npos) return script;
        // After a final line feed start equals the text's size, which substr allows; that last
        // empty line is skipped as blank.
        start = end + 1;
    }
}

} // namespace App
