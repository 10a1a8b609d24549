/*
 * Loads room.json into a RoomContent and checks it before handing it out. ReadLayout goes through
 * the document section by section; the object readers take each node with its path for error
 * messages and refuse unknown fields. LoadRoomContent then loads each model file once and checks
 * that the named models and the wearables' attachment points exist. ItemModel and Shell
 * dereference their lookups unchecked and rely on those checks having passed.
 */
#include "room/RoomContent.h"

#include "room/ItemType.h"

#include "engine/models/JsonFields.h"
#include "engine/models/ModelLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Main::Scripts::Room {

namespace {

using namespace Engine::JsonFields;

// The only names a resident field may hold; ReadLayout also demands one figure for each of them.
constexpr std::array<const char*, 3> kResidents{"woman", "man", "pet"};
// Bounds each coordinate in both directions, for points and footprint corners alike.
constexpr float kRoomReach = 100.0f;
constexpr std::size_t kMostEntries = 64;

// The message already names the file, so this throws RoomContentError directly instead of a field
// error that LoadRoomContent would have to complete.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RoomContentError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file name beside room.json: a plain name ending in .json, never a path.
std::string ReadFileName(const Json& node, const std::string& path) {
    if (!node.is_string()) Fail(path, "expected a file name");
    const auto& name = node.get_ref<const std::string&>();
    // More than 5 characters means at least one stands before ".json", so ".json" alone is
    // refused.
    const bool plain = name.size() > 5 && name.size() <= 64 && name.ends_with(".json") &&
                       std::ranges::all_of(name, [](char c) {
                           // Capitals and slashes are not in the set: "Desk.json" and
                           // "models/desk.json" both fail.
                           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
                       }) &&
                       name.find("..") == std::string::npos;
    if (!plain) Fail(path, "expected a file name beside room.json, like \"desk.json\"");
    return name;
}

std::string ReadResidentName(const Json& node, const std::string& path) {
    std::string name = ReadName(node, path);
    if (std::ranges::find(kResidents, name) == kResidents.end()) Fail(path, "expected woman, man or pet");
    return name;
}

Engine::Vector3 ReadPoint(const Json& node, const std::string& path) { return ReadVector(node, path, -kRoomReach, kRoomReach); }

CameraPlacement ReadCamera(const Json& node, const std::string& path) {
    Fields fields(node, path);
    CameraPlacement camera;
    camera.position = ReadPoint(fields.Need("position"), fields.Path("position"));
    camera.rotation = ReadVector(fields.Need("rotation"), fields.Path("rotation"), -360.0f, 360.0f);
    camera.fieldOfView = ReadNumber(fields.Need("fieldOfView"), fields.Path("fieldOfView"), 5.0f, 120.0f);
    fields.RejectUnknown();
    return camera;
}

// One entry per upgrade, from level 0 to the last level below the top.
void ReadUpgradeTable(Fields& fields, RoomItemPlacement& item) {
    // Seven levels have six upgrades; entry i is the step from level i to level i + 1.
    constexpr std::size_t upgrades = kItemLevelCount - 1;
    const std::string starsPath = fields.Path("requiredStars");
    const Json& stars = ReadList(fields.Need("requiredStars"), starsPath, upgrades);
    // The exact count matters because the table is read by level: a shorter one would leave some
    // level below the top without an entry.
    if (stars.size() != upgrades) Fail(starsPath, "expected " + std::to_string(upgrades) + " entries, one per upgrade");
    for (std::size_t i = 0; i < upgrades; ++i) {
        // Every entry needs at least one star, even where isRw marks the same upgrade as rewarded.
        item.requiredStars.push_back(ReadInteger(stars[i], Element(starsPath, i), 1, kMostStarsPerUpgrade));
    }
    const std::string rwPath = fields.Path("isRw");
    const Json& rewarded = ReadList(fields.Need("isRw"), rwPath, upgrades);
    if (rewarded.size() != upgrades) Fail(rwPath, "expected " + std::to_string(upgrades) + " entries, one per upgrade");
    for (std::size_t i = 0; i < upgrades; ++i) item.isRw.push_back(ReadBool(rewarded[i], Element(rwPath, i)));
}

RoomItemPlacement ReadItem(const Json& node, const std::string& path) {
    Fields fields(node, path);
    RoomItemPlacement item;
    item.id = ReadInteger(fields.Need("id"), fields.Path("id"), 0, kRoomItemCount - 1);
    item.type = ReadName(fields.Need("type"), fields.Path("type"));
    // The id doubles as the ItemType number, so the written type is only a cross-check: id 3 with
    // type "Bed" fails with "item 3 is a Desk".
    const std::string_view expected = ItemTypeName(static_cast<ItemType>(item.id));
    if (item.type != expected) {
        Fail(fields.Path("type"), "item " + std::to_string(item.id) + " is a " + std::string(expected));
    }
    item.isFurniture = ReadBool(fields.Need("isFurniture"), fields.Path("isFurniture"));
    item.file = ReadFileName(fields.Need("file"), fields.Path("file"));
    item.model = ReadName(fields.Need("model"), fields.Path("model"));
    item.label = ReadPoint(fields.Need("label"), fields.Path("label"));
    if (item.isFurniture) {
        item.position = ReadPoint(fields.Need("position"), fields.Path("position"));
        if (const Json* rotation = fields.Find("rotation")) {
            item.rotation = ReadVector(*rotation, fields.Path("rotation"), -360.0f, 360.0f);
        }
        const Json& footprint = fields.Need("footprint");
        const std::string footprintPath = fields.Path("footprint");
        if (!footprint.is_array() || footprint.size() != 4) Fail(footprintPath, "expected [x0, z0, x1, z1]");
        for (std::size_t i = 0; i < 4; ++i) {
            item.footprint[i] = ReadNumber(footprint[i], Element(footprintPath, i), -kRoomReach, kRoomReach);
        }
        // The order is x0, z0, x1, z1, so 0 pairs with 2 and 1 with 3. Equal values pass.
        if (item.footprint[0] > item.footprint[2] || item.footprint[1] > item.footprint[3]) {
            Fail(footprintPath, "x0 and z0 are the lower corner");
        }
        item.floor = ReadInteger(fields.Need("floor"), fields.Path("floor"), 0, 1);
    } else {
        // A wearable gets its place from its resident's figure. Position, rotation, footprint and
        // floor are not read on this branch, so RejectUnknown refuses them if they are present.
        item.resident = ReadResidentName(fields.Need("resident"), fields.Path("resident"));
    }
    ReadUpgradeTable(fields, item);
    fields.RejectUnknown();
    return item;
}

WalkableArea ReadWalkable(const Json& node, const std::string& path) {
    Fields fields(node, path);
    WalkableArea area;
    area.name = ReadName(fields.Need("name"), fields.Path("name"));
    const std::string polygonPath = fields.Path("polygon");
    const Json& points = ReadList(fields.Need("polygon"), polygonPath, kMostEntries);
    if (points.size() < 3) Fail(polygonPath, "a polygon has at least three points");
    for (std::size_t i = 0; i < points.size(); ++i) area.polygon.push_back(ReadPoint(points[i], Element(polygonPath, i)));
    // Counter-clockwise from above (x right, z away): every turn is to the left.
    const std::size_t count = area.polygon.size();
    // The indexes wrap round, so the corners at the last and first points are tested too.
    for (std::size_t i = 0; i < count; ++i) {
        const Engine::Vector3& a = area.polygon[i];
        const Engine::Vector3& b = area.polygon[(i + 1) % count];
        const Engine::Vector3& c = area.polygon[(i + 2) % count];
        // Cross product of two successive edges on the floor plane; y plays no part. For (0,0),
        // (1,0), (1,1) it is 1 * 1 - 0 * 0 = 1, a left turn. The same corner walked backwards
        // gives -1, and a repeated point or three points in line give 0; both are refused.
        const float turn = (b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x);
        if (turn <= 0.0f) Fail(polygonPath, "expected a convex polygon, counter-clockwise seen from above");
    }
    fields.RejectUnknown();
    return area;
}

ResidentFigure ReadResident(const Json& node, const std::string& path) {
    Fields fields(node, path);
    ResidentFigure figure;
    figure.name = ReadResidentName(fields.Need("name"), fields.Path("name"));
    figure.file = ReadFileName(fields.Need("file"), fields.Path("file"));
    figure.body = ReadName(fields.Need("body"), fields.Path("body"));
    const std::string pointsPath = fields.Path("attachmentPoints");
    Fields points(fields.Need("attachmentPoints"), pointsPath);
    // Each point is optional here. A missing one is an error only when a wearable's model attaches
    // to it, which LoadRoomContent checks once the models are loaded.
    for (const std::string_view name : {"head", "torso", "hips", "neck", "back"}) {
        if (const Json* point = points.Find(name)) figure.attachmentPoints.emplace(name, ReadPoint(*point, points.Path(name)));
    }
    // The outer check sees attachmentPoints as a single field, so a misspelt point name has to be
    // caught here.
    points.RejectUnknown();
    fields.RejectUnknown();
    return figure;
}

FigurePlacement ReadFigure(const Json& node, const std::string& path) {
    Fields fields(node, path);
    FigurePlacement figure;
    figure.resident = ReadResidentName(fields.Need("resident"), fields.Path("resident"));
    figure.position = ReadPoint(fields.Need("position"), fields.Path("position"));
    figure.turn = ReadNumber(fields.Need("turn"), fields.Path("turn"), -360.0f, 360.0f);
    fields.RejectUnknown();
    return figure;
}

RoomContent ReadLayout(const Json& document) {
    Fields fields(document, std::string(kFile));
    RoomContent room;
    const Json& shell = fields.Need("shell");
    {
        Fields shellFields(shell, "shell");
        room.shellFile = ReadFileName(shellFields.Need("file"), shellFields.Path("file"));
        room.shellModel = ReadName(shellFields.Need("model"), shellFields.Path("model"));
        shellFields.RejectUnknown();
    }
    const Json& items = ReadList(fields.Need("items"), "items", kMostEntries);
    for (std::size_t i = 0; i < items.size(); ++i) {
        RoomItemPlacement item = ReadItem(items[i], Element("items", i));
        // Tested before the push, or the item would find itself and count as its own duplicate.
        if (room.Item(item.id) != nullptr) Fail(Element("items", i) + ".id", "a second item " + std::to_string(item.id));
        room.items.push_back(std::move(item));
    }
    // Ids are in range and unique by now, so finding every id proves that there is exactly one
    // item for each.
    for (int id = 0; id < kRoomItemCount; ++id) {
        if (room.Item(id) == nullptr) Fail("items", "no item " + std::to_string(id));
    }
    const Json& walkable = ReadList(fields.Need("walkable"), "walkable", kMostEntries);
    for (std::size_t i = 0; i < walkable.size(); ++i) room.walkable.push_back(ReadWalkable(walkable[i], Element("walkable", i)));
    room.camera = ReadCamera(fields.Need("camera"), "camera");
    // The size limit, the duplicate check and the search for each name below together leave one
    // figure per resident, in whatever order the file lists them.
    const Json& residents = ReadList(fields.Need("residents"), "residents", kResidents.size());
    for (std::size_t i = 0; i < residents.size(); ++i) {
        ResidentFigure figure = ReadResident(residents[i], Element("residents", i));
        if (room.Resident(figure.name) != nullptr) Fail(Element("residents", i) + ".name", "a second figure of " + figure.name);
        room.residents.push_back(std::move(figure));
    }
    for (const char* name : kResidents) {
        if (room.Resident(name) == nullptr) Fail("residents", std::string("no figure of ") + name);
    }
    // Without this field no figures are listed. A resident may appear twice; BuildRoomView uses
    // the first placement and skips the rest.
    if (const Json* figures = fields.Find("previewFigures")) {
        const Json& list = ReadList(*figures, "previewFigures", kMostEntries);
        for (std::size_t i = 0; i < list.size(); ++i) room.figures.push_back(ReadFigure(list[i], Element("previewFigures", i)));
    }
    fields.RejectUnknown();
    // Since each id occurs once, sorting also makes an item's index equal to its id, whatever the
    // order in the file.
    std::ranges::sort(room.items, {}, &RoomItemPlacement::id);
    return room;
}

void RequireModel(const RoomContent& room, const std::string& file, const std::string& model, const std::string& field,
                  const std::filesystem::path& layout) {
    // The file has to be in room.files already, as at() throws otherwise; callers run load first.
    const Engine::ModelFile& models = room.files.at(file);
    if (models.Find(model) == nullptr) {
        throw RoomContentError(layout.string() + ": " + field + ": " + file + " has no model " + model);
    }
}

} // namespace

// The pointer leads into the items vector, so it holds only until that vector changes; an unknown
// id gives nullptr.
const RoomItemPlacement* RoomContent::Item(int id) const {
    const auto found = std::ranges::find(items, id, &RoomItemPlacement::id);
    return found == items.end() ? nullptr : &*found;
}

const Engine::Model& RoomContent::ItemModel(const RoomItemPlacement& item, int level) const {
    // Levels outside the range take the nearest end: -1 shows level 0 and 9 shows level 6. Find
    // cannot come back empty after LoadRoomContent, which required the model of every level.
    return *files.at(item.file).Find(item.ModelOf(std::clamp(level, 0, kItemLevelCount - 1)));
}

const ResidentFigure* RoomContent::Resident(std::string_view name) const {
    const auto found = std::ranges::find(residents, name, &ResidentFigure::name);
    return found == residents.end() ? nullptr : &*found;
}

const Engine::Model& RoomContent::Shell() const { return *files.at(shellFile).Find(shellModel); }

RoomContent LoadRoomContent(const std::filesystem::path& roomFolder) {
    const std::filesystem::path layout = roomFolder / "room.json";
    RoomContent room;
    try {
        room = ReadLayout(ParseDocument(ReadText(layout)));
    } catch (const FieldError& error) {
        // A fault of the document as a whole carries the file's own name as its field, and the
        // layout path already says that.
        if (error.field == kFile) throw RoomContentError(layout.string() + ": " + error.message);
        throw RoomContentError(layout.string() + ": " + error.field + ": " + error.message);
    }
    const auto load = [&](const std::string& file) {
        // Items and figures may share a model file; the first to name it loads it.
        if (room.files.contains(file)) return;
        try {
            room.files.emplace(file, Engine::LoadModelFile(roomFolder / file));
        } catch (const Engine::ModelLoadError& error) {
            throw RoomContentError(error.what());
        }
    };
    load(room.shellFile);
    RequireModel(room, room.shellFile, room.shellModel, "shell.model", layout);
    for (const ResidentFigure& figure : room.residents) {
        load(figure.file);
        RequireModel(room, figure.file, figure.body, "residents (" + figure.name + ").body", layout);
    }
    for (const RoomItemPlacement& item : room.items) {
        load(item.file);
        const std::string field = "items (id " + std::to_string(item.id) + ").model";
        // All levels are checked at load time, so a missing upgrade model stops the load instead
        // of surfacing when a player reaches that level.
        for (int level = 0; level < kItemLevelCount; ++level) {
            RequireModel(room, item.file, item.ModelOf(level), field, layout);
            if (item.isFurniture) continue;
            // A wearable sits on a point its resident's figure has.
            const Engine::Model& model = room.ItemModel(item, level);
            // Never null: ReadResidentName accepts only the names in kResidents, and ReadLayout
            // demanded a figure for each.
            const ResidentFigure& figure = *room.Resident(item.resident);
            if (!figure.attachmentPoints.contains(model.attachTo)) {
                throw RoomContentError(layout.string() + ": " + field + ": " + model.name + " attaches to \"" + model.attachTo +
                                       "\", which the " + item.resident + " has not");
            }
        }
    }
    return room;
}

} // namespace Main::Scripts::Room
