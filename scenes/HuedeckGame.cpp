/*
 * Gets the game ready to run and takes it down again. Constructing the game first loads the
 * content (levels, room, residents, map, ad key), then seeds the world's random numbers, installs
 * the shared services and registers the scenes with that content; Start then loads the splash
 * scene. The run's options steer each stage, from the content folder to the clock, the save store
 * and the adverts. Room, resident and map faults are rethrown as the level loader's error, so a
 * caller can catch one type for them. The services live in a registry outside the game object, so
 * the destructor takes them out again.
 */
#include "scenes/HuedeckGame.h"

#include "scenes/Scenes.h"

#include "ads/RWManager.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/RealTimeClock.h"
#include "engine/core/Services.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPreferences.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DesktopAdNetwork.h"
#include "engine/services/DesktopAdSettings.h"
#include "engine/services/FileRemoteConfigService.h"
#include "engine/services/JsonLinesAnalyticsService.h"
#include "engine/services/LogVibration.h"
#include "engine/services/RecordingAnalyticsService.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ReviewService.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/Vibration.h"
#include "engine/models/ModelLoader.h"
#include "puzzle/LevelContent.h"
#include "puzzle/LevelLoader.h"
#include "shell/GameConfigsSO.h"
#include "shell/GameSettings.h"
#include "shell/ProgressionType.h"

#include <filesystem>

namespace Huedeck {

namespace {

namespace GamePlay = Main::Scripts::GamePlay;

// A folder given in the options wins without a search and without a check here that it exists; the
// search runs if none was given. The ad network asks again through this same function, so its
// settings come from the folder rule the levels use.
std::filesystem::path ContentDirectory(const GameOptions& options) {
    if (!options.contentDirectory.empty()) return options.contentDirectory;
    if (auto found = GamePlay::FindContentDirectory()) return *found;
    throw GamePlay::LevelLoadError("no level content found: set --content-dir or HUEDECK_CONTENT_DIR");
}

// The room's faults stop the game as the levels' do, with the file and the field.
Main::Scripts::Room::RoomContent LoadRoom(const std::filesystem::path& folder) {
    try {
        return Main::Scripts::Room::LoadRoomContent(folder);
    } catch (const Main::Scripts::Room::RoomContentError& error) {
        throw GamePlay::LevelLoadError(error.what());
    }
}

// Takes the loaded room because the residents are read against it, so the room must load first.
// Their faults arrive as the room's error type, which is why that is the type caught here.
Main::Scripts::Sims::ResidentsContent LoadResidents(const std::filesystem::path& folder, const Main::Scripts::Room::RoomContent& room) {
    try {
        return Main::Scripts::Sims::LoadResidentsContent(folder, room);
    } catch (const Main::Scripts::Room::RoomContentError& error) {
        throw GamePlay::LevelLoadError(error.what());
    }
}

// The map's files are content like the levels: a fault in them stops the
// launch with the file and field named, the way a level's does.
std::shared_ptr<const ProgressionMap::MapContent> LoadMap(const std::filesystem::path& directory) {
    try {
        return std::make_shared<const ProgressionMap::MapContent>(ProgressionMap::LoadMapContent(directory));
    } catch (const ProgressionMap::MapLayoutError& error) {
        throw GamePlay::LevelLoadError(error.what());
    } catch (const Engine::ModelLoadError& error) {
        // Loading the map can also fail on a model, which has an error type of its own; without
        // this second catch it would leave as a different type from the other content faults.
        throw GamePlay::LevelLoadError(error.what());
    }
}

std::shared_ptr<GameContent> LoadGameContent(const GameOptions& options) {
    const std::filesystem::path directory = ContentDirectory(options);
    GamePlay::LevelContent loaded = GamePlay::LoadContent(directory);
    // The levels are assigned through a pointer that a new GameContent must already have filled,
    // while the bonus lists are moved straight into their field.
    auto content = std::make_shared<GameContent>();
    *content->levels = std::move(loaded.levels);
    content->bonusLists = std::move(loaded.bonusLists);
    auto room = std::make_shared<const Main::Scripts::Room::RoomContent>(LoadRoom(directory / "room"));
    content->roomItems = Main::Scripts::Room::MakeItemData(*room);
    content->residents = std::make_shared<const Main::Scripts::Sims::ResidentsContent>(LoadResidents(directory / "room", *room));
    // Moved last: the items and residents above read the room through this local pointer, which is
    // null after the move.
    content->room = std::move(room);
    content->map = LoadMap(directory);
    content->adAppKey = Engine::ResolveAdAppKey(options.adAppKey, Engine::AdConfigFile(directory));
    return content;
}

// The desktop ad network, timed by the content's ad settings; a headless
// run puts a player in front of it that meets every advert as --ads says.
std::unique_ptr<Engine::AdService> AdNetwork(const GameOptions& options) {
    const Engine::DesktopAdSettings settings =
        Engine::DesktopAdSettings::FromFile(Engine::AdConfigFile(ContentDirectory(options)));
    // An empty policy leaves the network without a scripted player. A headless run with no outcome
    // given gets Finish; a windowed run gets a policy only when an outcome is given. The delay
    // counts only when there is a policy.
    std::optional<Engine::AdPolicy> policy;
    if (options.headless || options.adOutcome) {
        policy = Engine::AdPolicy{options.adOutcome.value_or(Engine::AdOutcome::Finish), options.adDelaySeconds};
    }
    return std::make_unique<Engine::DesktopAdNetwork>(settings, policy);
}

// Writes the stored ad switches --ads asked for.
void ApplyAdSwitches(AdSwitches switches) {
    // Keep leaves the stored switches as they were. Off writes false to both, Test writes true to
    // both, and any other value turns adverts on with the debug ones off.
    if (switches == AdSwitches::Keep) return;
    RWManager::SetIsAdsEnable(switches != AdSwitches::Off);
    RWManager::SetIsDebugAdsEnable(switches == AdSwitches::Test);
}

// The scene list the scene loader reads: the scenes by their asset paths.
std::unique_ptr<Kiln::GameSettingsSO> SceneSettings() {
    Kiln::SceneManagement::SceneLoadSettingsSO scenes;
    scenes.splashScene = Kiln::SceneManagement::SceneReference("Scenes/Splash.scene");
    scenes.levelSelectScene = Kiln::SceneManagement::SceneReference("Scenes/Meta.scene");
    scenes.gameSceneList = {Kiln::SceneManagement::SceneReference("Scenes/Game.scene")};
    auto settings = std::make_unique<Kiln::GameSettingsSO>();
    settings->SelectedSceneLoadSettings = std::move(scenes);
    return settings;
}

std::unique_ptr<Kiln::GameConfigsSO> ProductIdentity() {
    auto configs = std::make_unique<Kiln::GameConfigsSO>();
    configs->companyName = "Huedeck";
    configs->productName = "Huedeck";
    configs->bundleID = "org.huedeck.game";
    configs->version = "1.0";
    configs->buildNo = 1;
    configs->icon = "HuedeckIcon";
    return configs;
}

} // namespace

// The content loads in the initialiser, so a fault in it throws before any service has been
// installed and there is nothing to remove.
HuedeckGame::HuedeckGame(const GameOptions& options) : content(LoadGameContent(options)) {
    world.Random().InitState(options.seed);
    // Without a progression option the world's tunables stay untouched, chosenForRun included.
    if (options.progression) {
        auto& progression = ProgressionMap::ProgressionTunables::Of(world);
        progression.progressionType = *options.progression;
        progression.chosenForRun = true;
    }
    InstallServices(options);
    Scenes::RegisterScenes(world, content);
}

// This body runs before the members are destroyed, so the world still exists while the headless
// clock built on it is removed.
HuedeckGame::~HuedeckGame() { RemoveServices(); }

void HuedeckGame::Start() { world.LoadScene(Scenes::kSplash); }

void HuedeckGame::InstallServices(const GameOptions& options) {
    using Engine::Services;
    // A headless run's real time is the time it has simulated.
    if (options.headless) {
        Services::Set<Engine::RealTimeClock>(std::make_unique<Engine::FrameRealTimeClock>(world));
    } else {
        Services::Set<Engine::RealTimeClock>(std::make_unique<Engine::SystemRealTimeClock>());
    }
    // A memory save swaps the preferences and the analytics together, and the data directory
    // option is not consulted at all in this branch.
    if (options.memorySave) {
        Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        Services::Set<Engine::AnalyticsService>(std::make_unique<Engine::RecordingAnalyticsService>());
    } else {
        Services::Set<Engine::PreferenceStore>(Engine::OpenPlayerPreferences(options.dataDirectory));
        const std::filesystem::path data = Engine::DataDirectory::Resolve(options.dataDirectory);
        // The callback captures nothing and asks for the time at each call, so it relies on the
        // clock installed above.
        Services::Set<Engine::AnalyticsService>(
            std::make_unique<Engine::JsonLinesAnalyticsService>(data, [] { return Engine::RealTime().Now(); }));
    }
    // Comes after the preference store is set, since the switches are stored values.
    ApplyAdSwitches(options.adSwitches);
    Services::Set<Engine::AdService>(AdNetwork(options));
    auto remote = std::make_unique<Engine::FileRemoteConfigService>(
        Engine::FileRemoteConfigService::ResolvePath(options.remoteConfigFile));
    // Fetched while this function still owns the service; the pointer is null once it is handed
    // over.
    remote->Fetch();
    Services::Set<Engine::RemoteConfigService>(std::move(remote));
    Services::Set<Engine::VibrationBackend>(std::make_unique<Engine::LogVibration>());
    Services::Set<Engine::ReviewService>(std::make_unique<Engine::LoggingReviewService>());
    Services::Set<Engine::SocialSdk>(std::make_unique<Engine::LoggingSocialSdk>());
    Services::Set<Kiln::GameSettingsSO>(SceneSettings());
    Services::Set<Kiln::GameConfigsSO>(ProductIdentity());
}

// Exactly the reverse of the order of installing, so a service goes before those installed ahead
// of it, such as the analytics before the clock it reads. A service added to one list needs its
// place in the other.
void HuedeckGame::RemoveServices() {
    using Engine::Services;
    Services::Remove<Kiln::GameConfigsSO>();
    Services::Remove<Kiln::GameSettingsSO>();
    Services::Remove<Engine::SocialSdk>();
    Services::Remove<Engine::ReviewService>();
    Services::Remove<Engine::VibrationBackend>();
    Services::Remove<Engine::RemoteConfigService>();
    Services::Remove<Engine::AdService>();
    Services::Remove<Engine::AnalyticsService>();
    Services::Remove<Engine::PreferenceStore>();
    Services::Remove<Engine::RealTimeClock>();
}

} // namespace Huedeck
