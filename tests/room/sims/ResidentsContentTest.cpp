// The residents' content as the loader reads it: the shipped file, and
// damaged copies of it that are refused with the field at fault instead of
// reaching the room as places nobody can stand on or numbers out of reach.
#include "tests/room/sims/ResidentsWorld.h"

#include "room/RoomContent.h"
#include "room/sims/ResidentsContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace {

using Json = nlohmann::json;
using Main::Scripts::Room::RoomContentError;

// Parses the file anew on each call, so a caller may damage its copy without touching the next
// one. It goes round the loader, which leaves the JSON free to be edited.
Json ShippedDocument() {
    std::ifstream in(ResidentsTest::ShippedRoom() / "residents.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

TEST(ResidentsContent, TheShippedFileGivesEveryFloorMoreFreePlacesThanResidents) {
    const auto room = Main::Scripts::Room::LoadRoomContent(ResidentsTest::ShippedRoom());
    const auto content = Main::Scripts::Sims::LoadResidentsContent(ResidentsTest::ShippedRoom(), room);
    ASSERT_EQ(content.residents.size(), 3u);
    for (const int floor : {0, 1}) {
        int standing = 0;
        int resting = 0;
        for (const auto& place : content.places) {
            if (place.floor != floor) continue;
            // A place with a rest animation counts as resting, any other as standing.
            ++(place.rest ? resting : standing);
        }
        // Strictly more: with three residents a floor needs at least four standing places, so that
        // one is still free when each resident holds one.
        EXPECT_GT(standing, static_cast<int>(content.residents.size())) << "floor " << floor;
        EXPECT_GT(resting, 0) << "floor " << floor;
    }
    const auto* pet = content.Resident("pet");
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->isPet);
    EXPECT_EQ(pet->items, std::vector<int>{12});
}

// One edit to the shipped document and the text its refusal has to contain.
struct Damage {
    const char* what;
    std::function<void(Json&)> apply;
    // A part of the message: the field at fault.
    const char* field;
};

TEST(ResidentsContent, DamagedContentIsRefusedNamingTheField) {
    const auto room = Main::Scripts::Room::LoadRoomContent(ResidentsTest::ShippedRoom());
    // The indices lean on the order of the shipped file: residents[2] is the pet, places[5] has a
    // seat and places[7] is a rest place. Reordering that file means adjusting them here.
    const std::vector<Damage> damages{
        {"a floor with as many places as residents",
         [](Json& d) {
             Json kept = Json::array();
             int groundStanding = 0;
             for (const Json& place : d["places"]) {
                 const bool standing = place["floor"] == 0 && !place.contains("rest");
                 // The counter goes up only for standing places on floor 0, thanks to the short
                 // circuit. The first three are kept and the fourth onwards dropped, leaving 3
                 // places for 3 residents, the largest number that must still be refused. Rest
                 // places and the other floor stay as they are.
                 if (standing && ++groundStanding > 3) continue;
                 kept.push_back(place);
             }
             d["places"] = kept;
         },
         "places"},
        {"a huge walking speed", [](Json& d) { d["residents"][0]["speed"] = 1e30; }, "residents[0].speed"},
        {"a resident id below zero", [](Json& d) { d["residents"][1]["id"] = -4; }, "residents[1].id"},
        {"two residents with one id", [](Json& d) { d["residents"][2]["id"] = d["residents"][0]["id"]; }, "residents[2].id"},
        {"no pet", [](Json& d) { d["residents"].erase(2); }, "residents"},
        {"a place far outside the room", [](Json& d) { d["places"][0]["position"] = {1e9, 0, 0}; }, "places[0].position"},
        {"a floor that does not exist", [](Json& d) { d["places"][0]["floor"] = 7; }, "places[0].floor"},
        {"a rest animation that is no rest", [](Json& d) { d["places"][7]["rest"] = "Walk"; }, "places[7].rest"},
        {"a seat on an item that is no furniture", [](Json& d) { d["places"][5]["seat"]["item"] = 9; }, "places[5].seat.item"},
        {"an idle of no time", [](Json& d) { d["idleSeconds"] = 0; }, "idleSeconds"},
        {"a rest that is not a number", [](Json& d) { d["restSeconds"] = "long"; }, "restSeconds"},
        {"a mesh cell of nothing", [](Json& d) { d["navigation"]["cellSize"] = 0; }, "navigation.cellSize"},
        {"an unknown field", [](Json& d) { d["upgradePlace"]["colour"] = 3; }, "upgradePlace"},
    };
    for (const Damage& damage : damages) {
        // A fresh document each time, so that a refusal can only come from this one damage.
        Json document = ShippedDocument();
        damage.apply(document);
        // Caught by hand because the message is examined as well as the type. Content that is
        // accepted records a failure and the loop goes on to the next damage.
        try {
            (void)Main::Scripts::Sims::ReadResidentsContent(document.dump(), "residents.json", room);
            ADD_FAILURE() << damage.what << ": accepted";
        } catch (const RoomContentError& error) {
            // The field is looked for anywhere in the message, so an entry with an index, such as
            // places[0].floor, pins the fault down more tightly than plain places does.
            EXPECT_NE(std::string(error.what()).find(damage.field), std::string::npos) << damage.what << ": " << error.what();
        }
    }
}

TEST(ResidentsContent, TextThatIsNoDocumentIsRefused) {
    const auto room = Main::Scripts::Room::LoadRoomContent(ResidentsTest::ShippedRoom());
    // Nothing at all, an object never closed, valid JSON whose top level is an array instead of an
    // object, and NaN, which JSON does not allow as a value.
    for (const char* text : {"", "{", "[1, 2]", "{\"residents\": NaN}"}) {
        // The parser's own exception type would fail here: callers are to see only
        // RoomContentError, whether the syntax or the shape is at fault.
        EXPECT_THROW((void)Main::Scripts::Sims::ReadResidentsContent(text, "residents.json", room), RoomContentError) << text;
    }
}

} // namespace
