/*
 * Progression names are matched as whole words without regard to letter case.
 */
#include "shell/ProgressionType.h"

#include <algorithm>
#include <cctype>

namespace ProgressionMap {

namespace {
// lowerWord must already be lower case, since only text is converted. The size check keeps
// std::equal from reading past its end.
bool SameWord(std::string_view text, std::string_view lowerWord) {
    return text.size() == lowerWord.size() && std::equal(text.begin(), text.end(), lowerWord.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, hence the cast.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}
} // namespace

std::optional<ProgressionType> ParseProgressionType(std::string_view name) {
    if (SameWord(name, "adventure")) return ProgressionType::Adventure;
    if (SameWord(name, "room")) return ProgressionType::Room;
    return std::nullopt;
}

} // namespace ProgressionMap
