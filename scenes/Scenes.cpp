#include "scenes/Scenes.h"

#include <utility>

namespace Huedeck::Scenes {

void RegisterScenes(Engine::World& world, std::shared_ptr<const GameContent> content) {
    world.RegisterScene(kSplash, [content](Engine::World& w) { BuildSplashScene(w, *content); });
    world.RegisterScene(kGame, [content](Engine::World& w) { BuildGameScene(w, *content); });
    world.RegisterScene(kMeta, [](Engine::World& w) { BuildMetaScene(w); });
}

} // namespace Huedeck::Scenes
