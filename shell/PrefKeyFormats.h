#pragma once

#include <string>
#include <string_view>

// The saved keys that are built from a fixed text and a number, defined once
// so that every class reading or writing them spells them alike. Numbers are
// written in plain decimal.
namespace Main::Scripts::PrefKeyFormats {

// "IsSimUnlocked" + id: resident `id` is unlocked.
[[nodiscard]] std::string SimUnlocked(int id);

// "Node_{0}_Star_Count": the best stars earned on map node {0}.
[[nodiscard]] std::string NodeStarCount(int nodeIndex);

// "Item_{0}_Level_": the upgrade level of room item {0}.
[[nodiscard]] std::string ItemLevel(int itemIndex);

// "Item_{0}_Required_Star_": stars still needed for item {0}'s next upgrade.
[[nodiscard]] std::string ItemRequiredStar(int itemIndex);

// "prompt_" + type + "_" + id: that prompt has been shown. The type is the
// enumerator name of the prompt type ("Sock", "Woman", "None", ...).
[[nodiscard]] std::string PromptShown(std::string_view promptTypeName, int id);

} // namespace Main::Scripts::PrefKeyFormats
