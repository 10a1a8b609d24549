/*
 * Each accessor starts from GameSettingsSo and checks the result, so a run without the asset reads
 * nullptr or false and its writes are dropped.
 */
#include "shell/GameSettings.h"

#include "engine/core/Services.h"

#include <utility>

namespace Kiln {

GameSettingsSO* GameSettings::GameSettingsSo() { return Engine::Services::Find<GameSettingsSO>(); }

const SceneManagement::SceneLoadSettingsSO* GameSettings::SelectedSceneLoadSettings() {
    const GameSettingsSO* asset = GameSettingsSo();
    if (asset == nullptr || !asset->SelectedSceneLoadSettings) return nullptr;
    // This points into the asset itself, so it holds only while the asset lives and keeps a
    // selection.
    return &*asset->SelectedSceneLoadSettings;
}

void GameSettings::SetSelectedSceneLoadSettings(SceneManagement::SceneLoadSettingsSO settings) {
    if (GameSettingsSO* asset = GameSettingsSo()) asset->SelectedSceneLoadSettings = std::move(settings);
}

bool GameSettings::IsUsingLevelScene() {
    const GameSettingsSO* asset = GameSettingsSo();
    return asset != nullptr && asset->IsUsingLevelScene;
}

} // namespace Kiln
