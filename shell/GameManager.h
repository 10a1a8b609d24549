#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "shell/SceneReference.h"
#include "shell/SceneType.h"
#include "shell/Singleton.h"

#include <memory>
#include <optional>
#include <string>

namespace Kiln::SceneManagement {

// Performs every scene load of the game and asks the store for a rating.
// It keeps its object alive across scene loads, so its load routines
// outlive the scene they replace.
class GameManager final : public Utilities::Singleton<GameManager> {
public:
    // Raised after every scene load, once the new scene's objects are shown.
    Engine::Event<> OnGameSceneLoaded;

    // True when the key "Rated" is in the store; the game itself never writes it.
    [[nodiscard]] static bool IsRateUsShown();

    // Loads the meta scene. RoomScene and AdventureScene become the loaded
    // scene type; GameScene leaves the type as it was. Running tweens are
    // completed and cleared first.
    void LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType type);
    // Loads the game scene (the level given by CurrentLevel), completing and
    // clearing running tweens first.
    void LoadGamePlayScene();
    // Asks the store's in-app review facility to show its rating dialog.
    void RequestStoreReviewPrompt();

    // The scene load in progress or last finished, for inspection.
    [[nodiscard]] const std::shared_ptr<Engine::SceneLoadOperation>& AsyncOperation() const noexcept {
        return asyncOperation;
    }

protected:
    void Awake() override;

private:
    // Ends the tweens of the scene being left: their end values and
    // completion steps apply, then nothing of them remains.
    static void FinishAllTweens();
    void StartLoad(const std::optional<std::string>& sceneName);
    Engine::Routine StartLoadSceneProcess(std::string sceneName);
    Engine::Routine ReviewFlow();

    std::optional<SceneLoadSettingsSO> sceneLoadSettingsSo;
    std::shared_ptr<Engine::SceneLoadOperation> asyncOperation;
    std::string playReviewInfo;
    Engine::Subscription sceneLoaded;
};

} // namespace Kiln::SceneManagement
