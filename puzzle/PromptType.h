#pragma once

#include <string_view>

namespace Main::Scripts::GamePlay {

// The themes of the room's bonus prompts. A bonus level played for prompt k
// is dressed in the theme of value k + 1; None is never played.
enum class PromptType { None = 0, Sock = 1, Plate = 2, Tshirt = 3, Fabric = 4, Book = 5, EyeShadow = 6 };

// Number of PromptType values, None included.
inline constexpr int kPromptTypeCount = 7;

// The theme's name as saved keys and card shapes spell it ("Sock" ...
// "EyeShadow", "None"); empty for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view PromptTypeName(PromptType type) {
    switch (type) {
    case PromptType::None: return "None";
    case PromptType::Sock: return "Sock";
    case PromptType::Plate: return "Plate";
    case PromptType::Tshirt: return "Tshirt";
    case PromptType::Fabric: return "Fabric";
    case PromptType::Book: return "Book";
    case PromptType::EyeShadow: return "EyeShadow";
    }
    return {};
}

} // namespace Main::Scripts::GamePlay
