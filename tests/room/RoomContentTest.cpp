/*
 * Loads the room that ships with the game and checks its contents, then damages copies of it and
 * checks the error each one gives. The malformed cases copy the shipped folder to a temporary one,
 * change a single value in its JSON and compare the whole message, so the file path, the field
 * path and the wording are all fixed here. Another test holds the furniture's upgrade tables equal
 * to the defaults in GlobalSettings. Changes to the shipped room's order of items, residents or
 * models can therefore break cases that address them by index.
 */
#include "room/RoomContent.h"

#include "shell/GlobalSettings.h"

#include "tests/support/CaseNames.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace Main::Scripts::Room {
namespace {

using Json = nlohmann::json;

// Read straight from the source content; tests that change anything work on a copy.
std::filesystem::path ShippedRoom() { return TestSupport::SourceContent() / "room"; }

// Compares what is listed here exactly, floats included, and in order: the same parts in another
// order count as different. The sizes are compared first, which keeps the index into b within
// range.
bool SameParts(const Engine::Model& a, const Engine::Model& b) {
    if (a.parts.size() != b.parts.size() || a.attachTo != b.attachTo) return false;
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        const Engine::ModelPart& p = a.parts[i];
        const Engine::ModelPart& q = b.parts[i];
        const bool same = p.name == q.name && p.shape == q.shape && p.parent == q.parent && p.color == q.color &&
                          p.material == q.material && p.position.x == q.position.x && p.position.y == q.position.y &&
                          p.position.z == q.position.z && p.scale.x == q.scale.x && p.scale.y == q.scale.y &&
                          p.scale.z == q.scale.z;
        if (!same) return false;
    }
    return true;
}

TEST(RoomContent, TheShippedRoomHoldsEveryItemWithSevenDifferentLevels) {
    const RoomContent room = LoadRoomContent(ShippedRoom());
    ASSERT_EQ(room.items.size(), static_cast<std::size_t>(kRoomItemCount));
    // The position in this list is the item's id, so reordering it changes what the ids are
    // expected to mean.
    const char* types[] = {"Wall", "Floor", "Window", "Desk", "Bed", "Stairs", "Sofa", "CoffeeTable",
                           "Lamp", "WomanUp", "WomanMid", "WomanDown", "Pet", "ManUp", "ManMid", "ManDown"};
    for (int id = 0; id < kRoomItemCount; ++id) {
        const RoomItemPlacement& item = room.items[static_cast<std::size_t>(id)];
        EXPECT_EQ(item.id, id);
        EXPECT_EQ(item.type, types[id]);
        // Ids 0 to 8 are the furniture, and 9 to 15 belong to the residents.
        EXPECT_EQ(item.isFurniture, id <= 8) << "item " << id;
        // Each level is compared with the one after it, so seven levels give six pairs and the
        // last index read is 6.
        for (int level = 0; level + 1 < kItemLevelCount; ++level) {
            EXPECT_FALSE(SameParts(room.ItemModel(item, level), room.ItemModel(item, level + 1)))
                << item.ModelOf(level + 1) << " looks like the level before it";
        }
    }
    EXPECT_NE(room.Resident("woman"), nullptr);
    EXPECT_NE(room.Resident("pet"), nullptr);
    // Both floors and the stairs between them can be walked.
    const auto heights = [&room](float y) {
        // Counts the areas that lie flat at exactly this height. A sloping area has points at
        // other heights and is left out.
        return std::ranges::count_if(room.walkable, [y](const WalkableArea& area) {
            return std::ranges::all_of(area.polygon, [y](const Engine::Vector3& point) { return point.y == y; });
        });
    };
    EXPECT_GE(heights(0.0f), 1);
    EXPECT_GE(heights(1.7f), 1);
    // An area with corners on both floors can only be a slope, so it is never counted by the flat
    // check above.
    const auto sloped = std::ranges::count_if(room.walkable, [](const WalkableArea& area) {
        return std::ranges::any_of(area.polygon, [](const Engine::Vector3& p) { return p.y == 0.0f; }) &&
               std::ranges::any_of(area.polygon, [](const Engine::Vector3& p) { return p.y == 1.7f; });
    });
    EXPECT_EQ(sloped, 1) << "the stairs join the two floors";
}

// One way to damage the layout. The change edits the parsed room.json in place, and error is the
// text expected after the file's path and a colon.
struct LayoutCase {
    std::string description;
    std::function<void(Json&)> change;
    std::string error;
};

// Lets GoogleTest print a failing case by its description instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& layout) { return out << layout.description; }

class MalformedRoomLayout : public ::testing::TestWithParam<LayoutCase> {};

// A copy of the shipped room with its layout changed, and the error loading it gives.
TEST_P(MalformedRoomLayout, NamesTheFileAndTheField) {
    const TestSupport::TempFolder folder;
    // The loader needs the model files beside the layout, so the whole folder is copied. It has to
    // stay flat, as copy_file does not copy directories.
    for (const auto& entry : std::filesystem::directory_iterator(ShippedRoom())) {
        std::filesystem::copy_file(entry.path(), folder.path / entry.path().filename());
    }
    Json layout = Json::parse(std::ifstream(ShippedRoom() / "room.json"));
    GetParam().change(layout);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(folder.path / "room.json") << layout.dump(2);
    // Stays in place if the damaged room loads, so the comparison below fails with a readable
    // text.
    std::string error = "(no error)";
    try {
        (void)LoadRoomContent(folder.path);
    } catch (const RoomContentError& failure) {
        error = failure.what();
    }
    EXPECT_EQ(error, (folder.path / "room.json").string() + ": " + GetParam().error);
}

// Some errors name an item by its place in the array, as "items[3].file", and others by its id, as
// "items (id 3).model". The doubled item is caught by its type: entry 6 is the Sofa, and with id 5
// it would have to be a Stairs. The descriptions become test names, which GoogleTest requires to
// be unique, so each must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    RoomContent, MalformedRoomLayout,
    ::testing::Values(
        LayoutCase{"an item missing", [](Json& j) { j["items"].erase(5); }, "items: no item 5"},
        LayoutCase{"an item twice", [](Json& j) { j["items"][6]["id"] = 5; }, "items[6].type: item 5 is a Stairs"},
        LayoutCase{"an id out of range", [](Json& j) { j["items"][0]["id"] = 16; },
                   "items[0].id: expected a whole number from 0 to 15"},
        LayoutCase{"a level model missing", [](Json& j) { j["items"][3]["model"] = "bed"; j["items"][3]["file"] = "desk.json"; },
                   "items (id 3).model: desk.json has no model bed_0"},
        LayoutCase{"a file beyond the folder", [](Json& j) { j["items"][3]["file"] = "../desk.json"; },
                   "items[3].file: expected a file name beside room.json, like \"desk.json\""},
        LayoutCase{"a footprint the wrong way round", [](Json& j) { j["items"][4]["footprint"] = {1.0, 0.0, 0.0, 1.0}; },
                   "items[4].footprint: x0 and z0 are the lower corner"},
        LayoutCase{"a floor that is not there", [](Json& j) { j["items"][4]["floor"] = 2; },
                   "items[4].floor: expected a whole number from 0 to 1"},
        LayoutCase{"a huge position", [](Json& j) { j["items"][4]["position"] = {0.0, 1e30, 0.0}; },
                   "items[4].position[1]: expected a number from -100 to 100"},
        LayoutCase{"an unknown resident", [](Json& j) { j["items"][9]["resident"] = "cat"; },
                   "items[9].resident: expected woman, man or pet"},
        LayoutCase{"an attachment point the figure lacks", [](Json& j) { j["residents"][1]["attachmentPoints"].erase("hips"); },
                   "items (id 15).model: manDown_0 attaches to \"hips\", which the man has not"},
        LayoutCase{"a walkable area turning the wrong way",
                   [](Json& j) {
                       // Swapping the second and fourth corners of a four-sided area turns the
                       // order 0, 1, 2, 3 into 0, 3, 2, 1: the same outline walked the other way
                       // round. Only the winding is wrong then, not the shape.
                       auto& polygon = j["walkable"][0]["polygon"];
                       std::swap(polygon[1], polygon[3]);
                   },
                   "walkable[0].polygon: expected a convex polygon, counter-clockwise seen from above"},
        LayoutCase{"a figure missing", [](Json& j) { j["residents"].erase(2); }, "residents: no figure of pet"},
        LayoutCase{"an unknown field", [](Json& j) { j["items"][0]["colour"] = "#FFFFFF"; }, "items[0].colour: unknown field"},
        LayoutCase{"no camera", [](Json& j) { j.erase("camera"); }, "camera: missing"},
        LayoutCase{"no upgrade table", [](Json& j) { j["items"][2].erase("requiredStars"); }, "items[2].requiredStars: missing"},
        LayoutCase{"a short upgrade table", [](Json& j) { j["items"][2]["requiredStars"] = {1, 2, 3}; },
                   "items[2].requiredStars: expected 6 entries, one per upgrade"},
        LayoutCase{"an upgrade for nothing", [](Json& j) { j["items"][2]["requiredStars"][4] = 0; },
                   "items[2].requiredStars[4]: expected a whole number from 1 to 100000"},
        LayoutCase{"an upgrade beyond reach", [](Json& j) { j["items"][2]["requiredStars"][4] = 1e12; },
                   "items[2].requiredStars[4]: expected a whole number from 1 to 100000"},
        LayoutCase{"a video flag that is not one", [](Json& j) { j["items"][12]["isRw"][0] = 1; }, "items[12].isRw[0]: expected true or false"},
        LayoutCase{"too many video flags", [](Json& j) { j["items"][12]["isRw"].push_back(false); },
                   "items[12].isRw: more than 6 entries"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return TestSupport::CaseName(info.param.description); });

// The same upgrade costs and video flags are kept in two places, the room's layout and the default
// settings. A change to one must be made in the other as well, or this fails.
TEST(RoomContent, TheFurnituresUpgradeTablesAreTheDefaultItemTable) {
    const RoomContent room = LoadRoomContent(ShippedRoom());
    const Main::Scripts::GlobalSettings::GlobalSettings defaults;
    const auto& table = defaults.DefaultItemHolder.items;
    ASSERT_EQ(table.size(), 9u);
    // A row's index in the default table is the id of the furniture it belongs to.
    for (std::size_t id = 0; id < table.size(); ++id) {
        const RoomItemPlacement& item = *room.Item(static_cast<int>(id));
        EXPECT_EQ(item.requiredStars, table[id].requiredStars) << "item " << id;
        EXPECT_EQ(item.isRw, table[id].isRw) << "item " << id;
    }
    // The residents' items have rows of the same shape.
    for (int id = 9; id < kRoomItemCount; ++id) {
        // Six entries, one for each step between the seven levels.
        EXPECT_EQ(room.Item(id)->requiredStars.size(), 6u);
        EXPECT_EQ(room.Item(id)->isRw.size(), 6u);
    }
}

TEST(RoomContent, AMalformedModelFileIsNamedWithItsField) {
    const TestSupport::TempFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedRoom())) {
        std::filesystem::copy_file(entry.path(), folder.path / entry.path().filename());
    }
    Json sofa = Json::parse(std::ifstream(ShippedRoom() / "sofa.json"));
    // The layout itself stays valid here, so the message has to name sofa.json and not room.json.
    // It gives the model by its name, sofa_0, and the part by its index.
    sofa["models"][0]["parts"][0]["color"] = "pink";
    std::ofstream(folder.path / "sofa.json") << sofa.dump(2);
    try {
        (void)LoadRoomContent(folder.path);
        // FAIL records the failure and returns from the test, so a file that loads by mistake
        // never reaches the message check.
        FAIL() << "a malformed model file loaded";
    } catch (const RoomContentError& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  (folder.path / "sofa.json").string() + ": models.sofa_0.parts[0].color: expected a colour \"#RRGGBB\"");
    }
}

} // namespace
} // namespace Main::Scripts::Room
