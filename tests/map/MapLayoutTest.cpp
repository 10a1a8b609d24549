/*
 * Reads the map layout from JSON and checks both the shipped file and the parser's refusals. The
 * shipped map is tested for its shape, with segments joining node to node, and for its framing, by
 * projecting nodes and paths through a camera placed as the scroll would place it. The error tests
 * take the shipped text, change one thing and parse it again, so they also depend on what the
 * shipped map contains. A refusal is a MapLayoutError whose text starts with the file name and,
 * for a bad field, goes on with the field's path.
 */
#include "map/MapLayout.h"

#include "tests/support/TempFolder.h"

#include "engine/core/World.h"
#include "engine/paths/Spline.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace ProgressionMap {
namespace {

using Json = nlohmann::json;

// Returns the raw text so that tests can edit it as JSON. If the file cannot be opened the text is
// empty, and the JSON parse in the calling test then throws.
std::string ShippedText() {
    std::ifstream in(MapLayoutFilePath(TestSupport::SourceContent()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MapLayout, TheShippedMapHasFortyNodesOneSegmentEachAndTheFinalNodeBeyond) {
    const MapLayout layout = LoadMapLayoutFile(MapLayoutFilePath(TestSupport::SourceContent()));
    ASSERT_EQ(layout.nodes.size(), static_cast<std::size_t>(kMapNodeCount));
    ASSERT_EQ(layout.segments.size(), static_cast<std::size_t>(kMapNodeCount));
    // The final node is kept apart from the list of nodes and must lie deeper than the last of
    // them.
    EXPECT_GT(layout.finalNode.z, layout.nodes.back().z);
    for (int i = 0; i < kMapNodeCount; ++i) {
        const std::vector<Engine::Vector3> path = layout.SegmentPath(i);
        ASSERT_GE(path.size(), 2u) << i;
        EXPECT_EQ(path.front(), layout.nodes[static_cast<std::size_t>(i)]) << i;
        // There are as many segments as nodes because the last one leads out of the list: segment
        // 0 joins nodes 0 and 1, while segment 39 joins node 39 and the final node.
        const Engine::Vector3 end = i + 1 < kMapNodeCount ? layout.nodes[static_cast<std::size_t>(i) + 1] : layout.finalNode;
        EXPECT_EQ(path.back(), end) << i;
    }
    // An index outside 0 to 39 gives an empty path instead of an error.
    EXPECT_TRUE(layout.SegmentPath(kMapNodeCount).empty());
    EXPECT_TRUE(layout.SegmentPath(-1).empty());
}

// Where the scroll puts the rig with a node as the reference, every node of
// the path and the final node sit on a portrait phone's screen, clear of
// its edges, and so does the winding path around them.
TEST(MapLayout, TheShippedCameraRangeFramesEveryNodeInPortrait) {
    const MapLayout layout = LoadMapLayoutFile(MapLayoutFilePath(TestSupport::SourceContent()));
    Engine::World world;
    // This is a 9:16 portrait screen. Its narrow width makes the sideways limits below the hard
    // ones to meet.
    world.System<Engine::Screen>().SetSize({540.0f, 960.0f});
    Engine::GameObject& eye = world.CreateObject("Map Rig");
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(layout.camera.fieldOfView);
    eye.GetTransform().SetEulerAngles(layout.camera.rigEulerAngles);
    const float first = layout.nodes.front().z;
    const float last = layout.nodes.back().z;
    // Maps a node's depth linearly onto the camera's z range: the first node gives share 0 and
    // camMinLimitZ, the last gives 1 and camMaxLimitZ, and a depth midway gives 0.5 and the middle
    // of the range. The division is sound because the parser insists that depths increase from
    // node to node.
    const auto placeFor = [&](float depth) {
        const float share = (depth - first) / (last - first);
        Engine::Vector3 at = layout.camera.rigPosition;
        at.z = layout.camera.camMinLimitZ + (layout.camera.camMaxLimitZ - layout.camera.camMinLimitZ) * share;
        eye.GetTransform().SetPosition(at);
    };
    Engine::Spline& spline = world.CreateObject("Segment").AddComponent<Engine::Spline>();
    // The loop runs one past the list, and that extra round stands for the final node.
    for (int i = 0; i <= kMapNodeCount; ++i) {
        const Engine::Vector3 node = i < kMapNodeCount ? layout.nodes[static_cast<std::size_t>(i)] : layout.finalNode;
        // The final node lies beyond the last one and would give a share above 1. Holding the
        // depth at the last node keeps the rig within its limit, so the final node has to be
        // visible from there.
        placeFor(std::min(node.z, last));
        const Engine::Vector3 seen = camera.WorldToViewportPoint(node);
        // A point behind the camera can still project to coordinates inside the frame, so the
        // depth is checked as well.
        EXPECT_GT(seen.z, 0.0f) << i;
        EXPECT_GT(seen.x, 0.15f) << i;
        EXPECT_LT(seen.x, 0.85f) << i;
        EXPECT_GT(seen.y, 0.15f) << i << " clear of the bottom buttons";
        EXPECT_LT(seen.y, 0.8f) << i << " clear of the top strip";
        // No segment leaves the final node, so there is no path to sample.
        if (i == kMapNodeCount) continue;
        spline.SetPoints(layout.SegmentPath(i));
        // A curve may swing wider than the nodes it joins, so it is sampled between them. Its
        // margin is looser, 0.05 against 0.15 for nodes, and only the sideways position counts.
        for (const float ratio : {0.25f, 0.5f, 0.75f}) {
            const Engine::Vector3 onPath = camera.WorldToViewportPoint(spline.PointAt(ratio));
            EXPECT_GT(onPath.x, 0.05f) << i << " at " << ratio;
            EXPECT_LT(onPath.x, 0.95f) << i << " at " << ratio;
        }
    }
}

TEST(MapLayout, EveryMalformedFieldIsAnErrorNamingTheFileAndTheField) {
    const Json shipped = Json::parse(ShippedText());
    // The field is just a label for failures, spoil makes the change and message is the text to
    // look for. Some cases rest on the shipped values: a depth of 0.5 for nodes[4] is wrong only
    // while node 3 lies at least that deep, and the scenery cases need two pieces. A fillDuration
    // of 0 lies within 0 .. 30 and still has its own refusal, while -1 fails the range.
    const struct {
        const char* field;
        std::function<void(Json&)> spoil;
        const char* message;
    } cases[] = {
        {"nodes", [](Json& d) { d.erase("nodes"); }, "nodes: missing"},
        {"nodes", [](Json& d) { d["nodes"].erase(0); }, "nodes: expected 40 entries, found 39"},
        {"nodes", [](Json& d) { d["nodes"] = 3; }, "nodes: expected a list"},
        {"nodes[3]", [](Json& d) { d["nodes"][3] = Json::array({1.0, 2.0}); }, "nodes[3]: expected a point [x, y, z]"},
        {"nodes[3][0]", [](Json& d) { d["nodes"][3][0] = "left"; }, "nodes[3][0]: expected a number"},
        {"nodes[3][2]", [](Json& d) { d["nodes"][3][2] = 1e30; }, "nodes[3][2]: expected a number in"},
        {"nodes[4]", [](Json& d) { d["nodes"][4][2] = 0.5; }, "nodes[4]: depth must be greater than the node before"},
        {"finalNode", [](Json& d) { d["finalNode"][2] = 10.0; }, "finalNode: depth must be greater than the last node's"},
        {"segments", [](Json& d) { d["segments"].push_back(d["segments"][0]); }, "segments: expected 40 entries, found 41"},
        {"segments[2]", [](Json& d) { d["segments"][2] = Json::array(); }, "segments[2]: expected an object"},
        {"fillDuration", [](Json& d) { d["segments"][2].erase("fillDuration"); }, "segments[2].fillDuration: missing"},
        {"fillDuration", [](Json& d) { d["segments"][2]["fillDuration"] = 0.0; }, "segments[2].fillDuration: expected more than 0 seconds"},
        {"fillDuration", [](Json& d) { d["segments"][2]["fillDuration"] = -1.0; }, "segments[2].fillDuration: expected a number in 0 .. 30"},
        {"fillDuration", [](Json& d) { d["segments"][2]["fillDuration"] = 1e9; }, "segments[2].fillDuration: expected a number in 0 .. 30"},
        {"fillingEase", [](Json& d) { d["segments"][2]["fillingEase"] = "Bouncy"; }, "segments[2].fillingEase: unknown easing \"Bouncy\""},
        {"fillingEase", [](Json& d) { d["segments"][2]["fillingEase"] = 3; }, "segments[2].fillingEase: expected a string"},
        {"via", [](Json& d) { d["segments"][2]["via"] = "bend"; }, "segments[2].via: expected a list"},
        {"via[0]", [](Json& d) { d["segments"][2]["via"] = Json::array({Json::array({0, 0})}); }, "segments[2].via[0]: expected a point"},
        {"speed", [](Json& d) { d["segments"][2]["speed"] = 2; }, "segments[2].speed: unknown field"},
        {"camMaxLimitZ", [](Json& d) { d["camera"]["camMaxLimitZ"] = -100.0; }, "camera.camMaxLimitZ: must be greater than camMinLimitZ"},
        {"camMinLimitZ", [](Json& d) { d["camera"]["camMinLimitZ"] = true; }, "camera.camMinLimitZ: expected a number"},
        {"rigEulerAngles", [](Json& d) { d["camera"]["rigEulerAngles"] = Json::array({50}); }, "camera.rigEulerAngles: expected angles"},
        {"rigEulerAngles[0]", [](Json& d) { d["camera"]["rigEulerAngles"][0] = 4000; }, "camera.rigEulerAngles[0]: expected a number in -360 .. 360"},
        {"fieldOfView", [](Json& d) { d["camera"]["fieldOfView"] = 0; }, "camera.fieldOfView: expected a number in 1 .. 179"},
        {"priority", [](Json& d) { d["camera"]["priority"] = 1.5; }, "camera.priority: expected an integer"},
        {"priority", [](Json& d) { d["camera"]["priority"] = 1000000000000; }, "camera.priority: integer out of range"},
        {"rigPosition", [](Json& d) { d["camera"].erase("rigPosition"); }, "camera.rigPosition: missing"},
        {"scenery", [](Json& d) { d["scenery"] = "trees"; }, "scenery: expected a list"},
        {"scenery[1].model", [](Json& d) { d["scenery"][1].erase("model"); }, "scenery[1].model: missing"},
        {"scenery[1].size", [](Json& d) { d["scenery"][1]["size"] = 0.0; }, "scenery[1].size: expected a number in 0.1 .. 10"},
        {"scenery[1].turn", [](Json& d) { d["scenery"][1]["turn"] = 720; }, "scenery[1].turn: expected a number in -360 .. 360"},
        {"scenery[1].position", [](Json& d) { d["scenery"][1]["position"][0] = 1e6; }, "scenery[1].position[0]: expected a number in"},
        {"scenery[1].colour", [](Json& d) { d["scenery"][1]["colour"] = "#00FF00"; }, "scenery[1].colour: unknown field"},
        {"stray", [](Json& d) { d["legend"] = "here be dragons"; }, "legend: unknown field"},
        {"document", [](Json& d) { d = Json::array(); }, "(document): expected an object"},
    };
    for (const auto& c : cases) {
        // Each case spoils its own copy, so the changes do not add up and the first error found is
        // the one meant.
        Json spoilt = shipped;
        c.spoil(spoilt);
        try {
            (void)ParseMapLayout(spoilt.dump(), "content/map/map.json");
            ADD_FAILURE() << c.field << ": accepted";
        } catch (const MapLayoutError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can only match at the very start, so this asks
            // whether the message begins with the file name.
            EXPECT_EQ(message.rfind("content/map/map.json: ", 0), 0u) << message;
            // A partial match is enough because some expected texts stop before the bounds, as in
            // "expected a number in".
            EXPECT_NE(message.find(c.message), std::string::npos) << c.field << ": " << message;
        }
    }
}

TEST(MapLayout, TextThatIsNotJsonOrAFileThatIsMissingIsAnErrorNamingIt) {
    // The inner catch checks the wording and throws the error on, so the outer check still sees
    // its type. It also fails if nothing is thrown, which the inner catch alone would let pass.
    EXPECT_THROW(
        {
            try {
                (void)ParseMapLayout("{\"nodes\": [", "broken.json");
            } catch (const MapLayoutError& error) {
                EXPECT_STREQ(error.what(), "broken.json: not valid JSON");
                throw;
            }
        },
        MapLayoutError);
    // The path has the usual form but leads into a temporary folder where this test writes no map.
    const TestSupport::TempFolder folder;
    const auto missing = MapLayoutFilePath(folder.path);
    try {
        (void)LoadMapLayoutFile(missing);
        ADD_FAILURE() << "a missing file was read";
    } catch (const MapLayoutError& error) {
        // A file that cannot be read is named by its full path, as it was passed in.
        EXPECT_EQ(std::string(error.what()), missing.string() + ": cannot be read");
    }
}

TEST(MapLayout, SceneryMayBeLeftOutAndItsTurnAndSizeDefault) {
    Json document = Json::parse(ShippedText());
    // The outer braces hold the array's single element, and the pairs inside become an object
    // because each starts with a string. Turn and size are left out and must come back as 0 and 1.
    document["scenery"] = Json::array({{{"model", "tree"}, {"position", {4.0, 0.0, 9.0}}}});
    const MapLayout layout = ParseMapLayout(document.dump(), "map.json");
    ASSERT_EQ(layout.scenery.size(), 1u);
    EXPECT_EQ(layout.scenery[0].model, "tree");
    EXPECT_EQ(layout.scenery[0].position, (Engine::Vector3{4.0f, 0.0f, 9.0f}));
    EXPECT_FLOAT_EQ(layout.scenery[0].turn, 0.0f);
    EXPECT_FLOAT_EQ(layout.scenery[0].size, 1.0f);
    // Without the key the list is empty, whereas the other top-level keys removed in the malformed
    // cases are required.
    document.erase("scenery");
    EXPECT_TRUE(ParseMapLayout(document.dump(), "map.json").scenery.empty());
}

TEST(MapLayout, ASegmentMayLeaveOutItsBends) {
    Json document = Json::parse(ShippedText());
    document["segments"][5].erase("via");
    const MapLayout layout = ParseMapLayout(document.dump(), "map.json");
    EXPECT_TRUE(layout.segments[5].via.empty());
    // With no bends between them, only the two end nodes remain.
    EXPECT_EQ(layout.SegmentPath(5).size(), 2u);
    // The easing comes from segment 5 of the shipped map, so changing it there means changing it
    // here.
    EXPECT_EQ(layout.segments[5].fillingEase, Engine::Ease::InOutQuad);
}

} // namespace
} // namespace ProgressionMap
