#pragma once

namespace Main::Scripts::GamePlay {

// The themes of the room's bonus prompts. A bonus level played for prompt k
// is dressed in the theme of value k + 1; None is never played.
enum class PromptType { None = 0, Sock = 1, Plate = 2, Tshirt = 3, Fabric = 4, Book = 5, EyeShadow = 6 };

// Number of PromptType values, None included.
inline constexpr int kPromptTypeCount = 7;

} // namespace Main::Scripts::GamePlay
