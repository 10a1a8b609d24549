/*
 * Saved keys are assembled from fixed text and a number; changing any spelling would leave
 * existing saved values unreachable.
 */
#include "shell/PrefKeyFormats.h"

namespace Main::Scripts::PrefKeyFormats {

std::string SimUnlocked(int id) { return "IsSimUnlocked" + std::to_string(id); }

std::string NodeStarCount(int nodeIndex) { return "Node_" + std::to_string(nodeIndex) + "_Star_Count"; }

// The trailing underscore belongs to the key: item 3 gives "Item_3_Level_".
std::string ItemLevel(int itemIndex) { return "Item_" + std::to_string(itemIndex) + "_Level_"; }

std::string ItemRequiredStar(int itemIndex) { return "Item_" + std::to_string(itemIndex) + "_Required_Star_"; }

// "Sock" with id 4 gives "prompt_Sock_4".
std::string PromptShown(std::string_view promptTypeName, int id) {
    std::string key = "prompt_";
    key.append(promptTypeName).append("_").append(std::to_string(id));
    return key;
}

} // namespace Main::Scripts::PrefKeyFormats
