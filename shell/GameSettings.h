#pragma once

#include "shell/SceneReference.h"

#include <optional>
#include <string_view>

namespace Kiln {

// The game's build settings asset: which scene list is used and whether
// this is a debug build.
struct GameSettingsSO {
    // The scene list in use; none until one is chosen.
    std::optional<SceneManagement::SceneLoadSettingsSO> SelectedSceneLoadSettings;
    bool IsUsingLevelScene = false;
    // The debug tools create their controls only when this is set.
    bool IsDebugBuild = true;
};

// Static access to the "GameSettings" asset. The program installs the asset
// in the engine's service registry at start-up and every access looks it up
// there, so a run without it reads the documented empty values.
class GameSettings {
public:
    static constexpr std::string_view SETTINGSFILEPATH = "GameSettings";

    // The asset, or nullptr when none is installed.
    [[nodiscard]] static GameSettingsSO* GameSettingsSo();
    // The asset's scene list; nullptr when the asset is missing or chose none.
    [[nodiscard]] static const SceneManagement::SceneLoadSettingsSO* SelectedSceneLoadSettings();
    // Writes the scene list through to the asset; does nothing without one.
    static void SetSelectedSceneLoadSettings(SceneManagement::SceneLoadSettingsSO settings);
    // False when the asset is missing.
    [[nodiscard]] static bool IsUsingLevelScene();
};

} // namespace Kiln
