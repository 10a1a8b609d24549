/*
 * Joins a map layout with the models it is drawn from, and checks that a gap between the two is
 * reported. The first test loads the shipped content from disk. The others pass small model texts
 * through the parser and pair them with the shipped layout, whose scenery they replace, so that
 * one thing at a time is wrong. Errors are compared as whole strings, so rewording a message
 * breaks these tests.
 */
#include "map/MapContent.h"

#include "tests/support/TempFolder.h"

#include "engine/models/ModelLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace ProgressionMap {
namespace {

constexpr const char* kLayoutName = "content/map/map.json";
constexpr const char* kModelsName = "content/map/models.json";

MapLayout ShippedLayout() { return LoadMapLayoutFile(MapLayoutFilePath(TestSupport::SourceContent())); }

// Models enough for a map: one node model and every other one it needs.
std::string ModelsWith(const std::string& node, const std::string& final) {
    // Only the node and the final model vary. The star mark, the figure and the ground are present
    // in every text, so they cannot be the cause of an error.
    return R"({"models": [)" + node + "," + final + R"(,
      {"name": "star_mark", "parts": [{"name": "mark", "shape": "star", "color": "#FFFFFF"}]},
      {"name": "figure", "parts": [{"name": "body", "shape": "capsule", "color": "#5B8DEF"}]},
      {"name": "ground", "parts": [{"name": "meadow", "shape": "box", "color": "#A8D08A"}]}]})";
}
const std::string kNode =
    R"({"name": "node_0", "parts": [{"name": "base", "shape": "cylinder", "color": "#FFFFFF"}, {"name": "inner", "shape": "cylinder", "color": "#FF0000"}]})";
const std::string kFinal =
    R"({"name": "final_node", "parts": [{"name": "base", "shape": "box", "color": "#FFFFFF"}, {"name": "inner", "shape": "star", "color": "#FFD700"}]})";

// The two file names are used for messages only here, since the layout and the model text are
// already in memory.
MapContent Make(const std::string& models, MapLayout layout) {
    return MakeMapContent(std::move(layout), Engine::ParseModelFile(models, kModelsName), kLayoutName, kModelsName);
}

TEST(MapContent, TheShippedMapHasItsModelsAndEveryPieceOfSceneryOne) {
    const MapContent content = LoadMapContent(TestSupport::SourceContent());
    EXPECT_EQ(content.nodeModels.size(), 7u);
    EXPECT_FALSE(content.layout.scenery.empty());
    for (const MapScenery& piece : content.layout.scenery) EXPECT_NE(content.Model(piece.model), nullptr) << piece.model;
}

TEST(MapContent, AMissingModelOrPartNamesTheFileAndWhatIsMissing) {
    MapLayout layout = ShippedLayout();
    // Shipped scenery may name models that these small texts lack, which would bring up an error
    // other than the one under test.
    layout.scenery.clear();
    const std::string withoutInner =
        R"({"name": "node_0", "parts": [{"name": "base", "shape": "cylinder", "color": "#FFFFFF"}]})";
    // The first case has a model called node, which does not stand in for node_0: the number is
    // part of the name.
    const struct {
        std::string models;
        std::string message;
    } cases[] = {
        {ModelsWith(R"({"name": "node", "parts": [{"name": "base", "shape": "box", "color": "#FFFFFF"}]})", kFinal),
         "content/map/models.json: models: no model \"node_0\""},
        {ModelsWith(withoutInner, kFinal), "content/map/models.json: models.node_0: no part \"inner\""},
        {ModelsWith(kNode, R"({"name": "castle", "parts": [{"name": "base", "shape": "box", "color": "#FFFFFF"}]})"),
         "content/map/models.json: models: no model \"final_node\""},
    };
    for (const auto& c : cases) {
        try {
            (void)Make(c.models, layout);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const MapLayoutError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // The same layout with both models whole is accepted, so the errors above come from the spoilt
    // models. A single node model is enough, although the shipped file has seven.
    const MapContent made = Make(ModelsWith(kNode, kFinal), layout);
    EXPECT_EQ(made.nodeModels.size(), 1u);
}

TEST(MapContent, SceneryNamingAModelTheFileHasNotIsAnErrorNamingThePiece) {
    MapLayout layout = ShippedLayout();
    // The first piece names a model that exists, so the error has to point at index 1 and not
    // simply at the start of the list.
    layout.scenery = {{"ground", {4, 0, 1}, 0, 1}, {"shrub", {4, 0, 3}, 0, 1}};
    try {
        (void)Make(ModelsWith(kNode, kFinal), layout);
        ADD_FAILURE() << "accepted";
    } catch (const MapLayoutError& error) {
        EXPECT_EQ(std::string(error.what()), "content/map/map.json: scenery[1].model: no model \"shrub\" in content/map/models.json");
    }
}

} // namespace
} // namespace ProgressionMap
