/*
 * Turns the text of residents.json into a checked ResidentsContent, or throws a
 * Room::RoomContentError naming the file and the field. LoadResidentsContent reads the file and
 * hands the text to ReadResidentsContent, which parses it and lets ReadDocument go through the
 * top-level fields. Nested objects go to small readers, which take their fields through Fields,
 * check each value's range and finish with RejectUnknown. Item ids are checked against the room's
 * layout, so the room must be loaded first. A fault travels up as a FieldError and becomes a
 * RoomContentError in ReadResidentsContent.
 */
#include "room/sims/ResidentsContent.h"

#include "room/ItemType.h"

#include "engine/models/JsonFields.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace Main::Scripts::Sims {

namespace {

using namespace Engine::JsonFields;
using Pioneer::Character::AnimationType;

// The size of this list also limits the length of the document's residents list. ReadDocument
// wants each name exactly once.
constexpr std::array<const char*, 3> kResidentNames{"woman", "man", "pet"};
// Bounds x, y and z of points alike, on both sides of zero.
constexpr float kRoomReach = 100.0f;
constexpr std::size_t kMostPlaces = 64;
constexpr float kMostSeconds = 600.0f;
// The unlock flags' ids: small, so that "IsSimUnlocked" + id stays a short key.
constexpr int kMostResidentId = 9999;
// The furniture the residents may walk round: every furniture item but the
// room's own surfaces (wall, floor, window, stairs), which they walk on or
// which stand outside the walkable areas.
constexpr std::array<Room::ItemType, 4> kSurfaces{Room::ItemType::Wall, Room::ItemType::Floor, Room::ItemType::Window,
                                                  Room::ItemType::Stairs};

// Shared by places and camera views, so both keep to the same reach.
Engine::Vector3 ReadPoint(const Json& node, const std::string& path) { return ReadVector(node, path, -kRoomReach, kRoomReach); }

// Reads a camera placement for either upgrade view. All three fields are required; a missing one
// is not filled from a default.
Room::CameraPlacement ReadView(const Json& node, const std::string& path) {
    Fields fields(node, path);
    Room::CameraPlacement view;
    view.position = ReadPoint(fields.Need("position"), fields.Path("position"));
    view.rotation = ReadVector(fields.Need("rotation"), fields.Path("rotation"), -360.0f, 360.0f);
    view.fieldOfView = ReadNumber(fields.Need("fieldOfView"), fields.Path("fieldOfView"), 5.0f, 120.0f);
    fields.RejectUnknown();
    return view;
}

// Takes an item id and returns the room's own entry for it, not a copy, so the reference must not
// outlive `room`. Callers rely on Fail not returning: the last line dereferences the pointer it
// has just checked.
const Room::RoomItemPlacement& ReadFurniture(const Json& node, const std::string& path, const Room::RoomContent& room) {
    const int id = ReadInteger(node, path, 0, Room::kRoomItemCount - 1);
    // An id within range may still have no entry in the layout, hence the null test.
    const Room::RoomItemPlacement* item = room.Item(id);
    if (item == nullptr || !item->isFurniture) Fail(path, "item " + std::to_string(id) + " is no furniture");
    return *item;
}

// `floor` is the floor of the place that owns the seat, so a place upstairs cannot be fitted to
// furniture on the ground floor.
FurnitureSeat ReadSeat(const Json& node, const std::string& path, const Room::RoomContent& room, int floor) {
    Fields fields(node, path);
    FurnitureSeat seat;
    const Room::RoomItemPlacement& item = ReadFurniture(fields.Need("item"), fields.Path("item"), room);
    if (item.floor != floor) Fail(fields.Path("item"), "item " + std::to_string(item.id) + " stands on the other floor");
    seat.item = item.id;
    const std::string at = fields.Path("surfaceAt");
    const Json& point = fields.Need("surfaceAt");
    if (!point.is_array() || point.size() != 2) Fail(at, "expected [x, z]");
    seat.surfaceX = ReadNumber(point[0], Element(at, 0), -kRoomReach, kRoomReach);
    seat.surfaceZ = ReadNumber(point[1], Element(at, 1), -kRoomReach, kRoomReach);
    // May be negative: -0.1 puts the place a tenth of a unit below the furniture's top.
    seat.aboveSurface = ReadNumber(fields.Need("aboveSurface"), fields.Path("aboveSurface"), -1.0f, 1.0f);
    fields.RejectUnknown();
    return seat;
}

AnimationType ReadRestAnimation(const Json& node, const std::string& path) {
    if (!node.is_string()) Fail(path, "expected HandShaking, Cheer, Sleeping or Siting");
    const std::optional<AnimationType> type = Pioneer::Character::AnimationTypeNamed(node.get_ref<const std::string&>());
    // AnimationTypeNamed may know names that are no rest, so a known name must also be one of
    // these four. The test of `type` comes first because an empty optional must not be
    // dereferenced.
    const bool restful = type && (*type == AnimationType::HandShaking || *type == AnimationType::Cheer ||
                                  *type == AnimationType::Sleeping || *type == AnimationType::Siting);
    if (!restful) Fail(path, "expected HandShaking, Cheer, Sleeping or Siting");
    return *type;
}

// Reads both the room's places and the upgrade place. With `restAllowed` false, "rest" and "seat"
// are never asked for, which leaves them to RejectUnknown.
PlaceContent ReadPlace(const Json& node, const std::string& path, const Room::RoomContent& room, bool restAllowed) {
    Fields fields(node, path);
    PlaceContent place;
    place.position = ReadPoint(fields.Need("position"), fields.Path("position"));
    place.turn = ReadNumber(fields.Need("turn"), fields.Path("turn"), -360.0f, 360.0f);
    // Read before the seat, because ReadSeat compares the furniture's floor with this one.
    place.floor = ReadInteger(fields.Need("floor"), fields.Path("floor"), 0, 1);
    if (restAllowed) {
        if (const Json* rest = fields.Find("rest")) place.rest = ReadRestAnimation(*rest, fields.Path("rest"));
        if (const Json* seat = fields.Find("seat")) {
            // The rest is read first, so this test does not depend on the order of the fields in
            // the document.
            if (!place.rest) Fail(fields.Path("seat"), "only a rest place sits on furniture");
            place.seat = ReadSeat(*seat, fields.Path("seat"), room, place.floor);
        }
    }
    fields.RejectUnknown();
    return place;
}

// Reads one resident and checks it by itself. Clashes with other residents (name, id, object) are
// left to ReadDocument, which has the ones read so far.
ResidentContent ReadResident(const Json& node, const std::string& path, const Room::RoomContent& room) {
    Fields fields(node, path);
    ResidentContent resident;
    resident.name = ReadName(fields.Need("name"), fields.Path("name"));
    // Compares text, not pointers, since resident.name is a std::string. The name must be settled
    // before the items, which are matched against it.
    if (std::ranges::find(kResidentNames, resident.name) == kResidentNames.end()) Fail(fields.Path("name"), "expected woman, man or pet");
    resident.object = ReadName(fields.Need("object"), fields.Path("object"));
    resident.id = ReadInteger(fields.Need("id"), fields.Path("id"), 0, kMostResidentId);
    resident.isPet = ReadBool(fields.Need("isPet"), fields.Path("isPet"));
    const std::string itemsPath = fields.Path("items");
    const Json& items = ReadList(fields.Need("items"), itemsPath, 3);
    if (items.empty()) Fail(itemsPath, "a resident wears at least one item");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int id = ReadInteger(items[i], Element(itemsPath, i), 0, Room::kRoomItemCount - 1);
        const Room::RoomItemPlacement* item = room.Item(id);
        // An item is accepted only when the layout lists it, does not call it furniture and gives
        // it to this same resident. The woman cannot name an item that the layout gives to the
        // man.
        if (item == nullptr || item->isFurniture || item->resident != resident.name) {
            Fail(Element(itemsPath, i), "item " + std::to_string(id) + " is not the " + resident.name + "'s");
        }
        // Looks only at the ids accepted so far, so the error points at the second mention, not
        // the first.
        if (std::ranges::find(resident.items, id) != resident.items.end()) Fail(Element(itemsPath, i), "item " + std::to_string(id) + " twice");
        resident.items.push_back(id);
    }
    resident.speed = ReadNumber(fields.Need("speed"), fields.Path("speed"), 0.1f, 3.0f);
    resident.radius = ReadNumber(fields.Need("radius"), fields.Path("radius"), 0.02f, 0.5f);
    resident.height = ReadNumber(fields.Need("height"), fields.Path("height"), 0.1f, 2.0f);
    fields.RejectUnknown();
    return resident;
}

ObstacleContent ReadObstacle(const Json& node, const std::string& path, const Room::RoomContent& room) {
    Fields fields(node, path);
    ObstacleContent obstacle;
    const Room::RoomItemPlacement& item = ReadFurniture(fields.Need("item"), fields.Path("item"), room);
    // The cast works because a furniture item's id is also its ItemType value. A new surface type
    // must be added to kSurfaces to be refused here.
    if (std::ranges::find(kSurfaces, static_cast<Room::ItemType>(item.id)) != kSurfaces.end()) {
        Fail(fields.Path("item"), "the " + item.type + " is one of the room's own surfaces");
    }
    obstacle.item = item.id;
    obstacle.height = ReadNumber(fields.Need("height"), fields.Path("height"), 0.05f, 3.0f);
    if (const Json* inset = fields.Find("inset")) {
        // The footprint holds low x, low z, high x, high z. The inset comes off both sides, so at
        // most 0.45 of the narrower side keeps a tenth of it. A footprint of 0.4 by 1.0 allows an
        // inset up to 0.18, which leaves a box 0.04 wide.
        const float narrowest = std::min(item.footprint[2] - item.footprint[0], item.footprint[3] - item.footprint[1]);
        obstacle.inset = ReadNumber(*inset, fields.Path("inset"), 0.0f, narrowest * 0.45f);
    }
    fields.RejectUnknown();
    return obstacle;
}

// Reads the sizes for building the navigation mesh. Each one is required, so a document cannot
// fall back on the engine's defaults without notice.
Engine::NavMeshBuildSettings ReadNavigation(const Json& node, const std::string& path) {
    Fields fields(node, path);
    Engine::NavMeshBuildSettings settings;
    settings.cellSize = ReadNumber(fields.Need("cellSize"), fields.Path("cellSize"), 0.01f, 1.0f);
    settings.cellHeight = ReadNumber(fields.Need("cellHeight"), fields.Path("cellHeight"), 0.005f, 1.0f);
    settings.agentRadius = ReadNumber(fields.Need("agentRadius"), fields.Path("agentRadius"), 0.0f, 1.0f);
    settings.agentHeight = ReadNumber(fields.Need("agentHeight"), fields.Path("agentHeight"), 0.1f, 3.0f);
    settings.agentMaxClimb = ReadNumber(fields.Need("agentMaxClimb"), fields.Path("agentMaxClimb"), 0.0f, 1.0f);
    settings.agentMaxSlope = ReadNumber(fields.Need("agentMaxSlope"), fields.Path("agentMaxSlope"), 1.0f, 89.0f);
    settings.regionMinArea = ReadNumber(fields.Need("regionMinArea"), fields.Path("regionMinArea"), 0.0f, 10.0f);
    settings.detailSampleDistance = ReadNumber(fields.Need("detailSampleDistance"), fields.Path("detailSampleDistance"), 0.0f, 10.0f);
    const float reach = ReadNumber(fields.Need("placementReach"), fields.Path("placementReach"), 0.05f, 5.0f);
    // One number serves all three axes, so the search for a spot on the mesh reaches equally far
    // up and sideways.
    settings.placementExtents = {reach, reach, reach};
    fields.RejectUnknown();
    // Room for the residents and a few more walkers.
    settings.maxAgents = 8;
    return settings;
}

// Each floor needs more places to stand than there are residents: all of
// them may stand on one floor, each holding a place, and one more is left
// for the one choosing where to go next.
void RequireStandingRoom(const ResidentsContent& content) {
    const auto residents = static_cast<int>(content.residents.size());
    for (const int floor : {0, 1}) {
        // Rest places do not count. With three residents a floor needs four places without a rest;
        // four places of which one has a rest count as three and fail.
        const auto standing = static_cast<int>(std::ranges::count_if(content.places, [floor](const PlaceContent& place) {
            return place.floor == floor && !place.rest;
        }));
        if (standing <= residents) {
            Fail("places", "floor " + std::to_string(floor) + " has " + std::to_string(standing) + " places to stand, " +
                               "not more than the " + std::to_string(residents) + " residents");
        }
    }
}

// Reads the whole document in a set order: the residents come before the places, since
// RequireStandingRoom compares the two counts. Top-level fields are named plainly in errors,
// without the kFile path that stands for the document itself.
ResidentsContent ReadDocument(const Json& document, const Room::RoomContent& room) {
    Fields fields(document, std::string(kFile));
    ResidentsContent content;
    const Json& residents = ReadList(fields.Need("residents"), "residents", kResidentNames.size());
    for (std::size_t i = 0; i < residents.size(); ++i) {
        ResidentContent resident = ReadResident(residents[i], Element("residents", i), room);
        const std::string path = Element("residents", i);
        if (content.Resident(resident.name) != nullptr) Fail(path + ".name", "a second " + resident.name);
        // Ids must differ because each is the key of an unlock flag: two residents with one id
        // would be unlocked together.
        for (const ResidentContent& other : content.residents) {
            if (other.id == resident.id) Fail(path + ".id", "the " + other.name + " has id " + std::to_string(other.id) + " already");
            if (other.object == resident.object) Fail(path + ".object", "the " + other.name + "'s object has that name already");
        }
        content.residents.push_back(std::move(resident));
    }
    // Unknown and repeated names have failed by now, so only a missing resident is left to find.
    for (const char* name : kResidentNames) {
        if (content.Resident(name) == nullptr) Fail("residents", std::string("no ") + name);
    }
    const Json& places = ReadList(fields.Need("places"), "places", kMostPlaces);
    for (std::size_t i = 0; i < places.size(); ++i) content.places.push_back(ReadPlace(places[i], Element("places", i), room, true));
    // Needs both lists complete, and runs before the upgrade place is read, which does not count
    // as a place to stand.
    RequireStandingRoom(content);
    content.upgradePlace = ReadPlace(fields.Need("upgradePlace"), "upgradePlace", room, false);
    content.upgradeView = ReadView(fields.Need("upgradeView"), "upgradeView");
    content.petUpgradeView = ReadView(fields.Need("petUpgradeView"), "petUpgradeView");
    content.idleSeconds = ReadNumber(fields.Need("idleSeconds"), "idleSeconds", kLeastIdleSeconds, kMostSeconds);
    // The rest varies by two seconds either way, so the least value 2 gives 0 to 4 seconds and the
    // wait cannot turn negative. The idle's least value of 1 does the same for its one second.
    content.restSeconds = ReadNumber(fields.Need("restSeconds"), "restSeconds", kLeastRestSeconds, kMostSeconds);
    const Json& obstacles = ReadList(fields.Need("obstacles"), "obstacles", Room::kRoomItemCount);
    for (std::size_t i = 0; i < obstacles.size(); ++i) content.obstacles.push_back(ReadObstacle(obstacles[i], Element("obstacles", i), room));
    content.navigation = ReadNavigation(fields.Need("navigation"), "navigation");
    fields.RejectUnknown();
    return content;
}

// Binary mode hands the bytes to the parser unchanged on every platform. A file that cannot be
// opened throws here, before any field is known, so the message holds only the path.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Room::RoomContentError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The pointer leads into the `residents` vector, so adding a resident may invalidate it.
// ReadDocument only tests it for null while the list grows.
const ResidentContent* ResidentsContent::Resident(std::string_view name) const {
    const auto found = std::ranges::find(residents, name, &ResidentContent::name);
    return found == residents.end() ? nullptr : &*found;
}

ResidentsContent ReadResidentsContent(std::string_view text, const std::string& fileName, const Room::RoomContent& room) {
    // Parsing is inside the try as well, so a FieldError from malformed text is reported in the
    // same way as one from a bad field.
    try {
        return ReadDocument(ParseDocument(text), room);
    } catch (const FieldError& error) {
        // A fault of the document as a whole has kFile as its field, and the file name alone is
        // enough. Others read like "residents.json: idleSeconds: ...".
        if (error.field == kFile) throw Room::RoomContentError(fileName + ": " + error.message);
        throw Room::RoomContentError(fileName + ": " + error.field + ": " + error.message);
    }
}

// The file's path is also the name used in errors, so a message shows which room folder was read.
ResidentsContent LoadResidentsContent(const std::filesystem::path& roomFolder, const Room::RoomContent& room) {
    const std::filesystem::path file = roomFolder / "residents.json";
    return ReadResidentsContent(ReadText(file), file.string(), room);
}

} // namespace Main::Scripts::Sims
