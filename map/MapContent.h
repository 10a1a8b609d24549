#pragma once

#include "map/MapLayout.h"

#include "engine/models/ModelData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ProgressionMap {

// Everything the map view is built from: the layout (content/map/map.json)
// and the models (content/map/models.json) its pieces are made of.
//
// The models a map needs: the level nodes' "node_0", "node_1", … (node i
// takes the model i modulo their count), each with a "base" and an "inner"
// part; "star_mark" with its "mark"; "final_node" with a "base" and an
// "inner"; the walking "figure"; the "ground" under the map; and every
// model the scenery names.
struct MapContent {
    MapLayout layout;
    Engine::ModelFile models;
    // The level nodes' models, in order.
    std::vector<const Engine::Model*> nodeModels;

    // A model the checks have found; nullptr for any other name.
    [[nodiscard]] const Engine::Model* Model(const std::string& name) const { return models.Find(name); }
};

// Reads and checks both files of a content folder. A fault throws
// MapLayoutError naming the file and the field, for example
// "content/map/map.json: scenery[4].model: no model \"shrub\" in content/map/models.json";
// a model file that cannot be read throws Engine::ModelLoadError.
[[nodiscard]] MapContent LoadMapContent(const std::filesystem::path& contentDirectory);

// Checks models against a layout and gathers the node models; the file
// names start the messages.
[[nodiscard]] MapContent MakeMapContent(MapLayout layout, Engine::ModelFile models, const std::string& layoutName,
                                        const std::string& modelsName);

// The model file of a content folder: map/models.json.
[[nodiscard]] std::filesystem::path MapModelsFilePath(const std::filesystem::path& contentDirectory);

} // namespace ProgressionMap
