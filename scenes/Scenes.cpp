/*
 * Ties each scene name to its builder; every lambda holds its own shared pointer to the content,
 * which therefore outlives this call.
 */
#include "scenes/Scenes.h"

#include <utility>

namespace Huedeck::Scenes {

void RegisterScenes(Engine::World& world, std::shared_ptr<const GameContent> content) {
    world.RegisterScene(kSplash, [content](Engine::World& w) { BuildSplashScene(w, *content); });
    world.RegisterScene(kGame, [content](Engine::World& w) { BuildGameScene(w, *content); });
    world.RegisterScene(kMeta, [content](Engine::World& w) { BuildMetaScene(w, *content); });
}

} // namespace Huedeck::Scenes
