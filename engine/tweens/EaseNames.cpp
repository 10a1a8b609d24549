#include "engine/tweens/EaseNames.h"

#include <array>

namespace Engine {

namespace {
// In the order of the Ease enumeration.
constexpr std::array<std::string_view, EaseCount> Names{
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",     "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",   "InCirc",       "OutCirc",   "InOutCirc",  "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic",  "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce",
};
} // namespace

std::string_view EaseName(Ease ease) noexcept {
    const auto index = static_cast<std::size_t>(ease);
    return index < Names.size() ? Names[index] : Names[0];
}

std::optional<Ease> EaseNamed(std::string_view name) noexcept {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

} // namespace Engine
