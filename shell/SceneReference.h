#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Kiln::SceneManagement {

// A scene named by its asset path; scenes are loaded by the file name alone.
class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string path) : scenePath(std::move(path)) {}

    // The scene's asset path, for example "Scenes/Game.scene".
    [[nodiscard]] const std::string& ScenePath() const noexcept { return scenePath; }
    // The file name of the path without folders and extension, for example "Game".
    [[nodiscard]] std::string Name() const { return std::filesystem::path(scenePath).stem().string(); }

private:
    std::string scenePath;
};

// Which scenes make up the game. The game uses levelSelectScene as the meta
// scene and the first entry of gameSceneList as the game scene; the other
// entries are there for the framework's own screens.
struct SceneLoadSettingsSO {
    SceneReference splashScene;
    SceneReference levelSelectScene;
    SceneReference loadingScene;
    std::vector<SceneReference> tutorialScenes;
    std::vector<SceneReference> gameSceneList;
    std::vector<SceneReference> otherScenes;
};

} // namespace Kiln::SceneManagement
