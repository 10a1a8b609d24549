#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A settings document from outside (a file, a download) that must hold one
// JSON object.
struct JsonObjectText {
    // The object, or nothing when the text is not one.
    std::optional<nlohmann::json> object;
    // Why the text did not parse, in the parser's own words (a syntax error,
    // a number beyond a double); empty when it parsed to something else.
    std::string parseError;

    // " (the parser's words)" when there are any, for a warning's sentence.
    [[nodiscard]] std::string InParentheses() const { return parseError.empty() ? "" : " (" + parseError + ")"; }
};

// Never throws: every parser error comes back as `parseError`.
[[nodiscard]] JsonObjectText ParseJsonObject(std::string_view text);

} // namespace Engine
