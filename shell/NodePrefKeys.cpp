/*
 * Map progress is stored as independent preference keys, each with its own default. Only the
 * unlocked-node count is kept in range, on writing and on reading; the other numbers come back as
 * stored, so callers must check them before using one as an index.
 */
#include "shell/NodePrefKeys.h"

#include "engine/core/PreferenceStore.h"
#include "shell/SavedValue.h"

#include <algorithm>

namespace ProgressionMap {

namespace {
using Main::Scripts::SavedValue::Int;
using Main::Scripts::SavedValue::SetIntLogged;

// 0 becomes 1 and 57 becomes 40, while 1 to 40 pass unchanged.
int ClampToNodes(int value) { return std::clamp(value, 1, NodePrefKeys::LevelNodeCount); }
} // namespace

int NodePrefKeys::LastUnlockedNode() { return ClampToNodes(Int("LastUnlockedNode", 1)); }

void NodePrefKeys::SetLastUnlockedNode(int value) {
    // Logged before clamping: setting 41 logs 41 but stores 40.
    Main::Scripts::SavedValue::LogSet("LastUnlockedNode", value);
    Engine::Preferences().SetInt("LastUnlockedNode", ClampToNodes(value));
}

int NodePrefKeys::LastPlayedNode() { return Int("LastPlayedNode", 0); }
void NodePrefKeys::SetLastPlayedNode(int value) { SetIntLogged("LastPlayedNode", value); }

// The default is one above LevelNodeCount but written out separately, so changing that count does
// not move it.
int NodePrefKeys::FinalNodeID() { return Int("FinalNodeID", 41); }
void NodePrefKeys::SetFinalNodeID(int value) { SetIntLogged("FinalNodeID", value); }

int NodePrefKeys::LastPlayedNodeEarnedStarCount() { return Int("LastPlayedNodeEarnedStarCount", 0); }
void NodePrefKeys::SetLastPlayedNodeEarnedStarCount(int value) { SetIntLogged("LastPlayedNodeEarnedStarCount", value); }

int NodePrefKeys::NodeUnlocked() { return Int("NodeUnlocked", 0); }
void NodePrefKeys::SetNodeUnlocked(int value) { SetIntLogged("NodeUnlocked", value); }

bool NodePrefKeys::FinalNodeReady() { return Main::Scripts::SavedValue::Flag("FinalNodeReady", false); }
void NodePrefKeys::SetFinalNodeReady(bool value) { Main::Scripts::SavedValue::SetFlagLogged("FinalNodeReady", value); }

} // namespace ProgressionMap
