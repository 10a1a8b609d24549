/*
 * Turns the JSON text of a model file into finished Model values, or throws ModelLoadError at the
 * first problem. LoadModelFile reads the bytes and passes them to ParseModelFile, which parses
 * them and gives the document to a FileReader. The reader works in two passes: its constructor
 * collects each entry as a WrittenModel, then Resolve applies inheritance, removals, changed parts
 * and parent order. Because all entries are collected first, a model may extend one written later
 * in the file. FieldErrors thrown on the way are caught in ParseModelFile, which adds the source
 * name.
 */
#include "engine/models/ModelLoader.h"

#include "engine/models/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace Engine {

const ModelPart* Model::FindPart(std::string_view partName) const {
    const auto found = std::ranges::find(parts, partName, &ModelPart::name);
    // Points into `parts`, so adding, removing or reordering parts invalidates it.
    return found == parts.end() ? nullptr : &*found;
}

const Model* ModelFile::Find(std::string_view modelName) const {
    const auto found = std::ranges::find(models, modelName, &Model::name);
    return found == models.end() ? nullptr : &*found;
}

namespace {

using namespace JsonFields;

// Content sizes no real model comes near; anything beyond is a broken file.
constexpr std::size_t kMaxFileBytes = 8u << 20;
constexpr std::size_t kMaxModels = 1024;
constexpr std::size_t kMaxParts = 256;
constexpr float kMaxPosition = 1000.0f;
// In degrees, so up to ten full turns either way.
constexpr float kMaxRotation = 3600.0f;
constexpr float kMaxScale = 1000.0f;

// The error text in ReadWritten lists these names by hand, so a change here has to be made there
// too.
constexpr std::array<std::string_view, 5> kAttachmentPoints{"head", "torso", "hips", "neck", "back"};

struct ShapeName {
    std::string_view name;
    PrimitiveShape shape;
};
// Two names map to Cube. Matching is exact, so "Box" is refused.
constexpr std::array<ShapeName, 9> kShapes{{{"box", PrimitiveShape::Cube},
                                            {"cube", PrimitiveShape::Cube},
                                            {"roundedBox", PrimitiveShape::RoundedBox},
                                            {"cylinder", PrimitiveShape::Cylinder},
                                            {"sphere", PrimitiveShape::Sphere},
                                            {"cone", PrimitiveShape::Cone},
                                            {"capsule", PrimitiveShape::Capsule},
                                            {"wedge", PrimitiveShape::Wedge},
                                            {"star", PrimitiveShape::Star}}};

// The value 0 to 15 of a hex digit in either case, or -1 for anything else, which ReadColor tests
// for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColor(const Json& node, const std::string& path) {
    const auto fail = [&path] { Fail(path, "expected a colour \"#RRGGBB\""); };
    if (!node.is_string()) fail();
    const auto& text = node.get_ref<const std::string&>();
    if (text.size() != 7 || text[0] != '#') fail();
    std::array<float, 3> channels{};
    // Channel i takes characters 1 + 2i and 2 + 2i. For "#FF8000", FF is 255 and gives 1, 80 is 8
    // * 16 + 0 = 128 and gives about 0.502, and 00 gives 0.
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) fail();
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // The format has no alpha digits, so colours come out opaque.
    return {channels[0], channels[1], channels[2], 1.0f};
}

PrimitiveShape ReadShape(const Json& node, const std::string& path) {
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        const auto found = std::ranges::find(kShapes, text, &ShapeName::name);
        if (found != kShapes.end()) return found->shape;
    }
    // Reached by a node that is not a string as well as by an unknown name. Fail does not return,
    // so no value is needed after it.
    Fail(path, "expected a shape: box, roundedBox, cylinder, sphere, cone, capsule, wedge or star");
}

std::string ReadMaterial(const Json& node, const std::string& path) {
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        if (text == kMatteMaterial || text == kGlowMaterial) return text;
    }
    Fail(path, "expected a material: Matte or Glow");
}

// A model as written: its own part entries, before inheritance is resolved.
struct WrittenModel {
    std::string name;
    std::string path;
    // Unset means the entry did not say, in which case the base model's attachment point is kept.
    std::optional<std::string> attachTo;
    std::optional<std::string> extends;
    std::vector<std::string> removed;
    // Points into the parsed document, which therefore has to outlive this struct.
    const Json* parts = nullptr;
};

// Reads one part entry over `part`: a new part must say its shape and
// colour, an inherited one changes only the fields it gives.
void ReadPart(const Json& node, const std::string& path, bool inherited, ModelPart& part) {
    Fields fields(node, path);
    part.name = ReadName(fields.Need("name"), fields.Path("name"));
    // Need throws when the key is missing, so the pointer is null only for an inherited part that
    // leaves its shape as it was. Colour works the same way.
    if (const Json* shape = inherited ? fields.Find("shape") : &fields.Need("shape")) {
        part.shape = ReadShape(*shape, fields.Path("shape"));
    }
    if (const Json* color = inherited ? fields.Find("color") : &fields.Need("color")) {
        part.color = ReadColor(*color, fields.Path("color"));
    }
    // ReadName refuses an empty string, so an entry can hang an inherited part from another part
    // but cannot move it back to the root.
    if (const Json* parent = fields.Find("parent")) part.parent = ReadName(*parent, fields.Path("parent"));
    if (const Json* position = fields.Find("position")) {
        part.position = ReadVector(*position, fields.Path("position"), -kMaxPosition, kMaxPosition);
    }
    if (const Json* rotation = fields.Find("rotation")) {
        part.rotation = ReadVector(*rotation, fields.Path("rotation"), -kMaxRotation, kMaxRotation);
    }
    if (const Json* scale = fields.Find("scale")) {
        part.scale = ReadVector(*scale, fields.Path("scale"), 0.0f, kMaxScale);
        // ReadVector's range includes 0, so zero is refused separately. Testing the floats also
        // catches a tiny positive number such as 1e-50, which becomes 0 when narrowed.
        const auto flat = [](float value) { return value <= 0.0f; };
        if (flat(part.scale.x) || flat(part.scale.y) || flat(part.scale.z)) {
            Fail(fields.Path("scale"), "every scale is above 0");
        }
    }
    if (const Json* material = fields.Find("material")) part.material = ReadMaterial(*material, fields.Path("material"));
    if (const Json* shadows = fields.Find("castShadows")) part.castShadows = ReadBool(*shadows, fields.Path("castShadows"));
    // Has to stay last: a field looked up after this call would already have been refused as
    // unknown.
    fields.RejectUnknown();
}

// Holds pointers into the document it was built from, so that document must stay alive and
// unchanged until Resolve has returned.
class FileReader {
public:
    explicit FileReader(const Json& document) {
        Fields fields(document, std::string(kFile));
        const std::string listPath = "models";
        const Json& list = ReadList(fields.Need("models"), listPath, kMaxModels);
        fields.RejectUnknown();
        for (std::size_t i = 0; i < list.size(); ++i) ReadWritten(list[i], listPath + "[" + std::to_string(i) + "]");
    }

    [[nodiscard]] ModelFile Resolve() {
        ModelFile file;
        // The result follows file order even when a base is resolved early for a model above it,
        // because ResolveModel keeps its results apart and they are copied from there.
        for (const WrittenModel& model : written) file.models.push_back(ResolveModel(model.name));
        return file;
    }

private:
    void ReadWritten(const Json& node, const std::string& indexPath) {
        // Until the name is read, errors can only point at the entry by index, such as
        // "models[3].name".
        Fields fields(node, indexPath);
        WrittenModel model;
        model.name = ReadName(fields.Need("name"), fields.Path("name"));
        model.path = "models." + model.name;
        // Names have to be unique because `extends` and the `resolved` map both identify a model
        // by name alone.
        if (std::ranges::find(written, model.name, &WrittenModel::name) != written.end()) {
            Fail(fields.Path("name"), "a second model named " + model.name);
        }
        // From here on errors use the model's name, as in "models.desk.parts". This second Fields
        // has its own record of known keys, so the name is looked up again; otherwise
        // RejectUnknown would refuse it.
        Fields named(node, model.path);
        (void)named.Find("name");
        if (const Json* attach = named.Find("attachTo")) {
            model.attachTo = ReadName(*attach, named.Path("attachTo"));
            if (!IsAttachmentPoint(*model.attachTo)) {
                Fail(named.Path("attachTo"), "expected an attachment point: head, torso, hips, neck or back");
            }
        }
        if (const Json* extends = named.Find("extends")) model.extends = ReadName(*extends, named.Path("extends"));
        if (const Json* removed = named.Find("remove")) {
            // Depends on `extends` having been read just above.
            if (!model.extends) Fail(named.Path("remove"), "only a model that extends another removes parts");
            const Json& names = ReadList(*removed, named.Path("remove"), kMaxParts);
            for (std::size_t i = 0; i < names.size(); ++i) {
                model.removed.push_back(ReadName(names[i], named.Path("remove") + "[" + std::to_string(i) + "]"));
            }
        }
        model.parts = &ReadList(named.Need("parts"), named.Path("parts"), kMaxParts);
        named.RejectUnknown();
        written.push_back(std::move(model));
    }

    // Expects a name that is present, as it dereferences the search result directly. ResolveModel
    // gets its names from `written` or checks the base before recursing.
    [[nodiscard]] const WrittenModel& Written(std::string_view name) const {
        return *std::ranges::find(written, name, &WrittenModel::name);
    }

    // The model with inheritance applied and parents checked; each model
    // is resolved once and kept for the models that extend it.
    const Model& ResolveModel(const std::string& name) {
        // Finished models are answered first, so a base shared by several models is built once.
        if (const auto done = resolved.find(name); done != resolved.end()) return done->second;
        const WrittenModel& model = Written(name);
        // `resolving` holds the chain now being worked on. If A extends B and B extends A, A and B
        // are entered, then A is met again and the error names A's "extends".
        if (resolving.contains(name)) Fail(model.path + ".extends", "inherits from itself");
        resolving.insert(name);
        Model result;
        result.name = model.name;
        if (model.extends) {
            // Checked before the recursion, because Written expects the name to exist.
            const auto base = std::ranges::find(written, *model.extends, &WrittenModel::name);
            if (base == written.end()) Fail(model.path + ".extends", "no model named " + *model.extends + " in this file");
            const Model& inherited = ResolveModel(*model.extends);
            result.attachTo = inherited.attachTo;
            // A copy, so removals and changes made for this model leave the base as it is.
            result.parts = inherited.parts;
        }
        if (model.attachTo) result.attachTo = *model.attachTo;
        // Removal comes before merging, so a model can drop an inherited part and define a new one
        // under the same name. That entry then counts as new and has to give its shape and colour.
        RemoveParts(model, result.parts);
        MergeParts(model, result.parts);
        // Counted after merging, since 200 inherited and 100 new parts each pass the list limit
        // but make 300 together.
        if (result.parts.size() > kMaxParts) Fail(model.path + ".parts", "more than 256 parts");
        result.parts = ParentsFirst(model, std::move(result.parts));
        resolving.erase(name);
        // References to std::map elements survive later insertions, so callers up the chain can
        // keep using the one returned.
        return resolved.emplace(name, std::move(result)).first->second;
    }

    static void RemoveParts(const WrittenModel& model, std::vector<ModelPart>& parts) {
        for (std::size_t i = 0; i < model.removed.size(); ++i) {
            const auto found = std::ranges::find(parts, model.removed[i], &ModelPart::name);
            if (found == parts.end()) {
                // Also reached when the same name is listed twice, as the first removal has
                // already taken the part out.
                Fail(model.path + ".remove[" + std::to_string(i) + "]", "no inherited part named " + model.removed[i]);
            }
            // Children of the removed part stay. Unless this model gives them another parent or
            // defines the name again, ParentsFirst reports their parent as missing.
            parts.erase(found);
        }
    }

    static void MergeParts(const WrittenModel& model, std::vector<ModelPart>& parts) {
        // Fixed before the loop, as new parts are appended behind the inherited ones and must not
        // be taken for them.
        const std::size_t inheritedCount = parts.size();
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = 0; i < model.parts->size(); ++i) {
            const std::string path = model.path + ".parts[" + std::to_string(i) + "]";
            const Json& node = (*model.parts)[i];
            // The name first, to know whether the entry changes an inherited part.
            std::string name;
            // An entry without a usable name falls through with an empty one, matches no inherited
            // part, and is reported by ReadPart below.
            if (node.is_object() && node.contains("name")) name = ReadName(node["name"], path + ".name");
            if (!name.empty() && !seen.insert(name).second) Fail(path + ".name", "a second part named " + name);
            // Worked out afresh for each entry, because push_back may move the vector's storage.
            const auto end = parts.begin() + static_cast<std::ptrdiff_t>(inheritedCount);
            const auto inherited = std::find_if(parts.begin(), end, [&name](const ModelPart& part) { return part.name == name; });
            if (inherited != end) {
                // Changed in place, so the part keeps its position in the list and the fields the
                // entry leaves out.
                ReadPart(node, path, true, *inherited);
                continue;
            }
            ModelPart part;
            ReadPart(node, path, false, part);
            parts.push_back(std::move(part));
        }
    }

    // Orders the parts so that each parent comes before its children,
    // keeping file order otherwise; a missing parent or a loop is an error.
    static std::vector<ModelPart> ParentsFirst(const WrittenModel& model, std::vector<ModelPart> parts) {
        for (const ModelPart& part : parts) {
            const std::string path = model.path + ".parts." + part.name + ".parent";
            if (part.parent.empty()) continue;
            if (part.parent == part.name) Fail(path, "a part cannot hang from itself");
            // With every parent known to exist, a standstill in the ordering loop below can only
            // mean a loop.
            if (std::ranges::find(parts, part.parent, &ModelPart::name) == parts.end()) {
                Fail(path, "no part named " + part.parent + " in this model");
            }
        }
        std::vector<ModelPart> ordered;
        ordered.reserve(parts.size());
        std::set<std::string, std::less<>> placed;
        while (!parts.empty()) {
            // Each round searches again from the front, so a part goes in as soon as its parent is
            // placed. Lid (on box), box, foot becomes box, lid, foot.
            const auto ready = std::ranges::find_if(parts, [&placed](const ModelPart& part) {
                return part.parent.empty() || placed.contains(part.parent);
            });
            // Every part left waits for another one left: they hang from each other in a loop.
            if (ready == parts.end()) Fail(model.path + ".parts." + parts.front().name + ".parent", "parents form a loop");
            // The name is copied before the next line moves the part away.
            placed.insert(ready->name);
            ordered.push_back(std::move(*ready));
            parts.erase(ready);
        }
        return ordered;
    }

    std::vector<WrittenModel> written;
    // Finished models by name, filled in the order they are completed, which can differ from file
    // order.
    std::map<std::string, Model, std::less<>> resolved;
    std::set<std::string, std::less<>> resolving;
};

} // namespace

bool IsAttachmentPoint(std::string_view name) { return std::ranges::find(kAttachmentPoints, name) != kAttachmentPoints.end(); }

ModelFile ParseModelFile(std::string_view text, const std::string& source) {
    // Repeats the limit for text that did not come through LoadModelFile, or whose file size could
    // not be found.
    if (text.size() > kMaxFileBytes) throw ModelLoadError(source + ": larger than 8 MiB");
    try {
        const Json document = ParseDocument(text);
        FileReader reader(document);
        return reader.Resolve();
    } catch (const FieldError& error) {
        // Errors about the whole file name only the file.
        if (error.field == kFile) throw ModelLoadError(source + ": " + error.message);
        throw ModelLoadError(source + ": " + error.field + ": " + error.message);
    }
}

ModelFile LoadModelFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A failed size lookup is not an error in itself: opening the file below decides whether it
    // can be read.
    if (!error && size > kMaxFileBytes) throw ModelLoadError(path.string() + ": larger than 8 MiB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ModelLoadError(path.string() + ": cannot be read");
    std::ostringstream text;
    // An empty file inserts nothing and sets a fail bit on `text`, not on `in`, so it goes on to
    // the parser and is refused there as not valid JSON.
    text << in.rdbuf();
    if (in.bad()) throw ModelLoadError(path.string() + ": cannot be read");
    return ParseModelFile(text.str(), path.string());
}

} // namespace Engine
