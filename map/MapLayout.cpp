/*
 * Turns the map's JSON text into a checked MapLayout, and builds the point list of a single
 * segment from it. ParseMapLayout parses the text and passes the document to ReadLayout, which
 * goes down through one Read function per kind of object. Value checks a single JSON value and
 * carries its path, while Fields hands out an object's members and remembers which were asked for.
 * A failed check throws a Fault with that path, and ParseMapLayout turns it into a MapLayoutError
 * with the source name in front.
 */
#include "map/MapLayout.h"

#include "engine/tweens/EaseNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace ProgressionMap {
namespace {

using Json = nlohmann::json;

// No map reaches further than this from the origin, in world units; it
// keeps every later sum and square finite.
constexpr float kFarthest = 10000.0f;
// A segment longer to fill than this would leave the player waiting.
constexpr float kLongestFill = 30.0f;
// With the two ends added, SegmentPath returns at most 18 points.
constexpr std::size_t kMostBends = 16;
// Scenery pieces a map may hold, and the sizes they may take.
constexpr std::size_t kMostScenery = 512;
constexpr float kSmallestScenery = 0.1f;
constexpr float kLargestScenery = 10.0f;

// Thrown while reading; the loader puts the file name in front.
struct Fault {
    // The path from the document's root, such as "segments[3].via[0]".
    std::string field;
    std::string message;
};

// Being noreturn, it lets callers go on below a failed check as if the value were good, with no
// return of their own.
[[noreturn]] void Reject(std::string field, std::string message) { throw Fault{std::move(field), std::move(message)}; }

// One value of the document and the path that names it in messages.
class Value {
public:
    Value(const Json& json, std::string where) : json(json), where(std::move(where)) {}

    [[nodiscard]] const Json& Raw() const { return json; }
    [[nodiscard]] const std::string& Where() const { return where; }

    // Whole numbers are accepted too, so 60 reads like 60.0. The range is tested on the double,
    // before narrowing to float could change the value.
    [[nodiscard]] float Number(float low, float high) const {
        if (!json.is_number()) Reject(where, "expected a number");
        const double number = json.get<double>();
        if (!std::isfinite(number) || number < low || number > high) {
            std::ostringstream range;
            range << "expected a number in " << low << " .. " << high;
            Reject(where, range.str());
        }
        return static_cast<float>(number);
    }

    [[nodiscard]] int Integer() const {
        // A number written with a fraction or exponent, such as 10.0, is stored as floating point
        // and fails here.
        if (!json.is_number_integer()) Reject(where, "expected an integer");
        // The library keeps unsigned and signed integers apart, so each is compared in its own
        // type. Read as signed, 18446744073709551615 would turn into -1 and pass; compared as
        // unsigned it is refused.
        const bool fits = json.is_number_unsigned()
                              ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : json.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    json.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) Reject(where, "integer out of range");
        return static_cast<int>(json.get<std::int64_t>());
    }

    [[nodiscard]] std::string Text() const {
        if (!json.is_string()) Reject(where, "expected a string");
        return json.get<std::string>();
    }

    // A list of at least `fewest` and at most `most` items.
    [[nodiscard]] std::size_t Length(std::size_t fewest, std::size_t most) const {
        if (!json.is_array()) Reject(where, "expected a list");
        // A fixed count gets the shorter message: 39 nodes give "expected 40 entries, found 39",
        // while 17 bends give "expected 0 to 16 entries, found 17".
        if (json.size() < fewest || json.size() > most) {
            Reject(where, fewest == most ? "expected " + std::to_string(fewest) + " entries, found " + std::to_string(json.size())
                                         : "expected " + std::to_string(fewest) + " to " + std::to_string(most) +
                                               " entries, found " + std::to_string(json.size()));
        }
        return json.size();
    }
    // The index is not checked here, so callers must first check the list's length, through Length
    // or by its size. Item 3 of "nodes" gets the path "nodes[3]".
    [[nodiscard]] Value Item(std::size_t index) const { return {json[index], where + "[" + std::to_string(index) + "]"}; }

    // A world point [x, y, z].
    [[nodiscard]] Engine::Vector3 Point() const {
        // The size has to be settled before the three Item calls below. A bad y in the fourth node
        // is then reported at "nodes[3][1]".
        if (!json.is_array() || json.size() != 3) Reject(where, "expected a point [x, y, z]");
        return {Item(0).Number(-kFarthest, kFarthest), Item(1).Number(-kFarthest, kFarthest), Item(2).Number(-kFarthest, kFarthest)};
    }

private:
    // A reference into the parsed document, not a copy, so the document must outlive each Value
    // made from it.
    const Json& json;
    std::string where;
};

// The fields of one object, each read at most once; a field nobody read is
// a misspelling or a stray and is reported instead of ignored.
class Fields {
public:
    explicit Fields(const Value& value) : object(value) {
        // The root object has an empty path, so a name in brackets stands in for it in the
        // message.
        if (!value.Raw().is_object()) Reject(value.Where().empty() ? "(document)" : value.Where(), "expected an object");
    }

    [[nodiscard]] std::optional<Value> Optional(const std::string& key) {
        // Noted before the lookup, so each key asked for counts as known whether or not it is
        // present.
        taken.push_back(key);
        const auto found = object.Raw().find(key);
        // Only an absent key gives nullopt. An explicit null is returned as a Value and then fails
        // the type check of whoever reads it.
        if (found == object.Raw().end()) return std::nullopt;
        return Value(*found, PathOf(key));
    }

    [[nodiscard]] Value Required(const std::string& key) {
        std::optional<Value> value = Optional(key);
        if (!value) Reject(PathOf(key), "missing");
        return *value;
    }

    // Call this after the last Required or Optional, since a key not asked for by then is taken
    // for a stray.
    void RejectOthers() const {
        for (const auto& item : object.Raw().items()) {
            if (std::find(taken.begin(), taken.end(), item.key()) == taken.end()) Reject(PathOf(item.key()), "unknown field");
        }
    }

private:
    // Joins with a dot below the root, as in "camera.fieldOfView"; a root field is just "nodes".
    [[nodiscard]] std::string PathOf(const std::string& key) const {
        return object.Where().empty() ? key : object.Where() + "." + key;
    }

    Value object;
    std::vector<std::string> taken;
};

// The count is fixed, so the returned list is not empty, and ReadLayout relies on that when it
// calls back(). Equal depths are refused as well as falling ones.
std::vector<Engine::Vector3> ReadNodes(const Value& list) {
    const std::size_t count = list.Length(kMapNodeCount, kMapNodeCount);
    std::vector<Engine::Vector3> nodes;
    for (std::size_t i = 0; i < count; ++i) {
        const Engine::Vector3 node = list.Item(i).Point();
        // The map scrolls by depth: each node must lie further on than the one before.
        if (!nodes.empty() && !(node.z > nodes.back().z)) Reject(list.Item(i).Where(), "depth must be greater than the node before");
        nodes.push_back(node);
    }
    return nodes;
}

MapSegment ReadSegment(const Value& value) {
    Fields fields(value);
    MapSegment segment;
    segment.fillDuration = fields.Required("fillDuration").Number(0.0f, kLongestFill);
    // Number lets its lower bound through, so zero needs a test of its own. Testing the float also
    // catches a value like 1e-60, which narrows to zero.
    if (!(segment.fillDuration > 0.0f)) Reject(value.Where() + ".fillDuration", "expected more than 0 seconds");
    const Value ease = fields.Required("fillingEase");
    const std::string name = ease.Text();
    const std::optional<Engine::Ease> shape = Engine::EaseNamed(name);
    if (!shape) Reject(ease.Where(), "unknown easing \"" + name + "\"");
    segment.fillingEase = *shape;
    // Without "via" the list stays empty and the path has just its two ends.
    if (const std::optional<Value> via = fields.Optional("via")) {
        const std::size_t bends = via->Length(0, kMostBends);
        for (std::size_t i = 0; i < bends; ++i) segment.via.push_back(via->Item(i).Point());
    }
    fields.RejectOthers();
    return segment;
}

MapCameraLayout ReadCamera(const Value& value) {
    Fields fields(value);
    MapCameraLayout camera;
    camera.camMinLimitZ = fields.Required("camMinLimitZ").Number(-kFarthest, kFarthest);
    // Kept as a Value so that the comparison below can report the field's path.
    const Value maxLimit = fields.Required("camMaxLimitZ");
    camera.camMaxLimitZ = maxLimit.Number(-kFarthest, kFarthest);
    if (!(camera.camMaxLimitZ > camera.camMinLimitZ)) Reject(maxLimit.Where(), "must be greater than camMinLimitZ");
    camera.rigPosition = fields.Required("rigPosition").Point();
    const Value angles = fields.Required("rigEulerAngles");
    // Point is not used here because angles have their own range, -360 to 360, and their own
    // message. Item needs this size check first.
    if (!angles.Raw().is_array() || angles.Raw().size() != 3) Reject(angles.Where(), "expected angles [x, y, z] in degrees");
    camera.rigEulerAngles = {angles.Item(0).Number(-360.0f, 360.0f), angles.Item(1).Number(-360.0f, 360.0f),
                             angles.Item(2).Number(-360.0f, 360.0f)};
    // The limits themselves pass, and the open ends 0 and 180 degrees stay out of reach.
    camera.fieldOfView = fields.Required("fieldOfView").Number(1.0f, 179.0f);
    camera.priority = fields.Required("priority").Integer();
    fields.RejectOthers();
    return camera;
}

// Whether the named model exists is not checked here, as the layout is read without the models;
// MakeMapContent does it. An absent turn or size keeps the default in MapScenery.
MapScenery ReadScenery(const Value& value) {
    Fields fields(value);
    MapScenery piece;
    piece.model = fields.Required("model").Text();
    piece.position = fields.Required("position").Point();
    if (const std::optional<Value> turn = fields.Optional("turn")) piece.turn = turn->Number(-360.0f, 360.0f);
    if (const std::optional<Value> size = fields.Optional("size")) piece.size = size->Number(kSmallestScenery, kLargestScenery);
    fields.RejectOthers();
    return piece;
}

MapLayout ReadLayout(const Json& document) {
    Fields fields(Value(document, ""));
    MapLayout layout;
    layout.nodes = ReadNodes(fields.Required("nodes"));
    const Value finalNode = fields.Required("finalNode");
    layout.finalNode = finalNode.Point();
    // Must follow ReadNodes, as it measures against the last node. It carries the rule of rising
    // depth on to the final node.
    if (!(layout.finalNode.z > layout.nodes.back().z)) Reject(finalNode.Where(), "depth must be greater than the last node's");
    const Value segments = fields.Required("segments");
    // There are as many segments as nodes, not one fewer, because the last node also has a
    // segment, which leads to the final node.
    const std::size_t count = segments.Length(kMapNodeCount, kMapNodeCount);
    for (std::size_t i = 0; i < count; ++i) layout.segments.push_back(ReadSegment(segments.Item(i)));
    layout.camera = ReadCamera(fields.Required("camera"));
    if (const std::optional<Value> scenery = fields.Optional("scenery")) {
        const std::size_t pieces = scenery->Length(0, kMostScenery);
        for (std::size_t i = 0; i < pieces; ++i) layout.scenery.push_back(ReadScenery(scenery->Item(i)));
    }
    fields.RejectOthers();
    return layout;
}

} // namespace

std::vector<Engine::Vector3> MapLayout::SegmentPath(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. Both lists are
    // checked because they are public and may differ in length in a layout filled by hand.
    if (index < 0 || static_cast<std::size_t>(index) >= segments.size() || static_cast<std::size_t>(index) >= nodes.size()) return {};
    const auto at = static_cast<std::size_t>(index);
    std::vector<Engine::Vector3> path;
    path.reserve(segments[at].via.size() + 2);
    path.push_back(nodes[at]);
    path.insert(path.end(), segments[at].via.begin(), segments[at].via.end());
    // With 40 nodes, segment 38 ends at node 39, and segment 39 finds no node 40 and ends at the
    // final node.
    path.push_back(at + 1 < nodes.size() ? nodes[at + 1] : finalNode);
    return path;
}

MapLayout ParseMapLayout(std::string_view jsonText, std::string_view sourceName) {
    // The last argument turns parse exceptions off, so broken text comes back as a discarded
    // value, tested next. The document stays alive in this function while the Values refer to it.
    const Json document = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (document.is_discarded()) throw MapLayoutError(std::string(sourceName) + ": not valid JSON");
    try {
        return ReadLayout(document);
    } catch (const Fault& fault) {
        throw MapLayoutError(std::string(sourceName) + ": " + fault.field + ": " + fault.message);
    }
}

MapLayout LoadMapLayoutFile(const std::filesystem::path& file) {
    // Binary mode passes the bytes on unchanged. An empty file opens normally and is then refused
    // by the parser as invalid JSON.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MapLayoutError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseMapLayout(text.str(), file.string());
}

std::filesystem::path MapLayoutFilePath(const std::filesystem::path& contentDirectory) {
    return contentDirectory / "map" / "map.json";
}

} // namespace ProgressionMap
