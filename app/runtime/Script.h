#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace App {

// The steps a script can take, one a line:
//   wait SECONDS        let the game run for that many seconds of its clock
//   tap X Y             tap the window pixel (top-left origin, as a screenshot reads)
//   tap-object NAME     tap the named object where it is seen
//   screenshot PATH     save the window as a PNG
//   quit                end the run
// Blank lines and lines starting with '#' are skipped.
struct WaitStep {
    double seconds = 0.0;
};
struct TapStep {
    float x = 0.0f;
    float y = 0.0f;
};
struct TapObjectStep {
    std::string name;
};
struct ScreenshotStep {
    std::string path;
};
struct QuitStep {};

using ScriptStep = std::variant<WaitStep, TapStep, TapObjectStep, ScreenshotStep, QuitStep>;

// One step and the line it came from, for messages.
struct ScriptLine {
    int line = 0;
    ScriptStep step;
};

// A parsed script, or the first line that could not be read.
struct ParsedScript {
    std::vector<ScriptLine> steps;
    // Empty when the whole script was understood; otherwise
    // "line N: what is wrong".
    std::string error;

    [[nodiscard]] bool Ok() const noexcept { return error.empty(); }
};

// Reads a script from its text. Numbers must be finite and waits not
// negative; a name or path runs to the end of its line (spaces included).
[[nodiscard]] ParsedScript ParseScript(std::string_view text);

// Reads one line; nothing for a blank or comment line, an error message
// (without the line number) for a line that is not a step.
[[nodiscard]] std::variant<std::monostate, ScriptStep, std::string> ParseScriptLine(std::string_view line);

} // namespace App
