#pragma once

#include "engine/tweens/Ease.h"

#include <optional>
#include <string_view>

namespace Engine {

// The easing shapes by the names content files use for them, the
// enumerators' own spelling: "Linear", "InOutQuad", "OutBack"...
[[nodiscard]] std::string_view EaseName(Ease ease) noexcept;
// The shape of a name, exactly as spelt; none for an unknown name.
[[nodiscard]] std::optional<Ease> EaseNamed(std::string_view name) noexcept;

} // namespace Engine
