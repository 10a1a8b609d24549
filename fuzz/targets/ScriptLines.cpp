/*
 * Parses the input as a script and checks the result: a refused script names a line in its error
 * and holds no steps, and an accepted one has steps in line order with usable numbers.
 */
#include "fuzz/Targets.h"

#include "app/runtime/Script.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace Fuzz {

namespace {

void CheckStep(const App::ScriptStep& step) {
    std::visit(
        [](const auto& held) {
            using Step = std::decay_t<decltype(held)>;
            // NaN is not below 0.0, so the isfinite test is what catches it; step types other than
            // waits and taps pass unchecked.
            if constexpr (std::is_same_v<Step, App::WaitStep>) {
                if (!std::isfinite(held.seconds) || held.seconds < 0.0) throw Violation("a wait of no real length");
            } else if constexpr (std::is_same_v<Step, App::TapStep>) {
                if (!std::isfinite(held.x) || !std::isfinite(held.y)) throw Violation("a tap at no real point");
            }
        },
        step);
}

} // namespace

void ScriptLines(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const App::ParsedScript script = App::ParseScript(text);
    // One more than the newlines, so a text ending in a newline counts its empty last line too.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!script.Ok()) {
        if (!script.error.starts_with("line ")) throw Violation("a script error without its line: " + script.error);
        if (!script.steps.empty()) throw Violation("a refused script kept steps");
        return;
    }
    int previous = 0;
    for (const App::ScriptLine& line : script.steps) {
        if (line.line <= previous || line.line > lines) throw Violation("a step on a line the script lacks");
        previous = line.line;
        CheckStep(line.step);
    }
}

} // namespace Fuzz
