/*
 * Joins the map's layout with the models its pieces are made of, and throws at the first piece
 * whose model or model part is missing. LoadMapContent builds the two paths and reads the files,
 * then hands the results to MakeMapContent, which does the checks and needs no files itself. The
 * file names travel along only to start the error messages.
 */
#include "map/MapContent.h"

#include "engine/models/ModelLoader.h"

#include <initializer_list>
#include <string_view>

namespace ProgressionMap {

namespace {

// The null test comes first because the part search reads the model. An empty parts list asks only
// that the model exists.
void RequireParts(const Engine::Model* model, std::string_view name, std::initializer_list<std::string_view> parts,
                  const std::string& modelsName) {
    if (model == nullptr) throw MapLayoutError(modelsName + ": models: no model \"" + std::string(name) + "\"");
    for (const std::string_view part : parts) {
        if (model->FindPart(part) == nullptr) {
            throw MapLayoutError(modelsName + ": models." + std::string(name) + ": no part \"" + std::string(part) + "\"");
        }
    }
}

} // namespace

MapContent MakeMapContent(MapLayout layout, Engine::ModelFile models, const std::string& layoutName,
                          const std::string& modelsName) {
    MapContent content;
    // Both are moved in before any lookup, so the node model pointers are taken from content's own
    // models, not from the emptied parameter.
    content.layout = std::move(layout);
    content.models = std::move(models);
    // Counts up until a name is missing, so the numbering must have no gap: with node_0, node_1
    // and node_3 only the first two are gathered.
    for (int i = 0;; ++i) {
        const std::string name = "node_" + std::to_string(i);
        const Engine::Model* model = content.models.Find(name);
        if (model == nullptr) break;
        RequireParts(model, name, {"base", "inner"}, modelsName);
        content.nodeModels.push_back(model);
    }
    // A null model makes RequireParts throw, which reports an empty list as a missing node_0.
    if (content.nodeModels.empty()) RequireParts(nullptr, "node_0", {}, modelsName);
    RequireParts(content.models.Find("star_mark"), "star_mark", {"mark"}, modelsName);
    RequireParts(content.models.Find("final_node"), "final_node", {"base", "inner"}, modelsName);
    RequireParts(content.models.Find("figure"), "figure", {}, modelsName);
    RequireParts(content.models.Find("ground"), "ground", {}, modelsName);
    for (std::size_t i = 0; i < content.layout.scenery.size(); ++i) {
        const std::string& name = content.layout.scenery[i].model;
        if (content.models.Find(name) != nullptr) continue;
        // The message starts with the layout's name, as the scenery entry there holds the
        // unmatched name.
        throw MapLayoutError(layoutName + ": scenery[" + std::to_string(i) + "].model: no model \"" + name + "\" in " +
                             modelsName);
    }
    return content;
}

std::filesystem::path MapModelsFilePath(const std::filesystem::path& contentDirectory) {
    return contentDirectory / "map" / "models.json";
}

MapContent LoadMapContent(const std::filesystem::path& contentDirectory) {
    const std::filesystem::path layoutFile = MapLayoutFilePath(contentDirectory);
    const std::filesystem::path modelsFile = MapModelsFilePath(contentDirectory);
    return MakeMapContent(LoadMapLayoutFile(layoutFile), Engine::LoadModelFile(modelsFile), layoutFile.string(),
                          modelsFile.string());
}

} // namespace ProgressionMap
