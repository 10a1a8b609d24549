/*
 * Turns the JSON text of a level or a bonus list into filled structs, or throws LevelLoadError.
 * ParseDocument parses the text and runs one root reader, which descends through nested Read
 * functions. Each of them takes a node together with its path, so that an error deep inside can
 * name its field. FieldError carries that path up to ParseDocument, which puts the source name in
 * front. Every object reader calls RejectUnknownFields after its last read, and a level is checked
 * against its invariants once it is complete.
 */
#include "puzzle/LevelLoader.h"

#include "puzzle/LevelInvariants.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>

namespace Main::Scripts::GamePlay {
namespace {

using Json = nlohmann::json;

// Thrown while reading one document; the loader adds the file name.
struct FieldError {
    std::string field;
    std::string message;
};

// Being noreturn, it lets the readers go on after a failed check without a dummy return value.
[[noreturn]] void Fail(const std::string& field, std::string message) { throw FieldError{field, std::move(message)}; }

// An empty parent stands for the document root, so a root field gets no leading dot: "" and
// "deckData" give "deckData", while "levels[1]" and "deckData" give "levels[1].deckData".
std::string Child(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string Element(const std::string& list, std::size_t index) { return list + "[" + std::to_string(index) + "]"; }

// Reads the fields of one JSON object and remembers which ones it asked for,
// so that a misspelt field is reported instead of silently defaulted.
class ObjectReader {
public:
    // The body has to use this->field, because the plain name means the parameter, which has
    // already been moved from.
    ObjectReader(const Json& node, std::string field) : node(node), field(std::move(field)) {
        if (!node.is_object()) {
            Fail(this->field.empty() ? std::string("(document)") : this->field, "expected an object");
        }
    }

    // The key is remembered even when the object lacks it. A key holding JSON null counts as
    // present, so the result is then a pointer to a null value and not nullptr.
    [[nodiscard]] const Json* Optional(std::string_view key) {
        known.emplace(key);
        const auto found = node.find(key);
        return found == node.end() ? nullptr : &*found;
    }

    [[nodiscard]] const Json& Required(std::string_view key) {
        const Json* value = Optional(key);
        if (value == nullptr) {
            Fail(FieldOf(key), "missing");
        }
        return *value;
    }

    [[nodiscard]] std::string FieldOf(std::string_view key) const { return Child(field, key); }

    // Reads a required field with a reader that names the field in its errors.
    template <class Reader>
    [[nodiscard]] auto Read(std::string_view key, Reader read) {
        return read(Required(key), FieldOf(key));
    }

    // Call this after the last read: a key not asked for by then is reported as unknown, even if a
    // later line would have read it.
    void RejectUnknownFields() const {
        for (const auto& item : node.items()) {
            if (!known.contains(item.key())) {
                Fail(FieldOf(item.key()), "unknown field");
            }
        }
    }

private:
    // Held by reference, so the JSON node must outlive the reader; each reader here is a local of
    // the function that was handed the node.
    const Json& node;
    std::string field;
    std::set<std::string, std::less<>> known;
};

// Accepts only numbers written as integers; 3.0 is a floating-point value to the JSON library and
// fails.
int ReadInt(const Json& node, const std::string& field) {
    if (!node.is_number_integer()) {
        Fail(field, "expected an integer");
    }
    // The library keeps non-negative integers as unsigned. They are compared as 64-bit unsigned
    // values first, because one above the int64 range would change its value if fetched as signed.
    // For example, 3000000000 is refused here, while -5 takes the signed path below.
    if (node.is_number_unsigned()) {
        if (node.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(field, "integer out of range");
        }
        return static_cast<int>(node.get<std::uint64_t>());
    }
    const std::int64_t value = node.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail(field, "integer out of range");
    }
    return static_cast<int>(value);
}

// Integers are welcome too, so 2 reads as 2.0.
float ReadFloat(const Json& node, const std::string& field) {
    if (!node.is_number()) {
        Fail(field, "expected a number");
    }
    const double value = node.get<double>();
    // The range is checked while the value is still a double, since converting one beyond float's
    // range is undefined behaviour. A value such as 1e39 fits a double but fails here.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        Fail(field, "number out of range");
    }
    return static_cast<float>(value);
}

bool ReadBool(const Json& node, const std::string& field) {
    if (!node.is_boolean()) {
        Fail(field, "expected true or false");
    }
    return node.get<bool>();
}

std::string ReadString(const Json& node, const std::string& field) {
    if (!node.is_string()) {
        Fail(field, "expected a string");
    }
    return node.get<std::string>();
}

// Returns the very node it was given, so the result lives only as long as the document.
const Json& ReadList(const Json& node, const std::string& field) {
    if (!node.is_array()) {
        Fail(field, "expected a list");
    }
    return node;
}

template <typename Read>
auto ReadListOf(const Json& node, const std::string& field, Read read) {
    // The element type is whatever the given reader returns, so one template serves numbers,
    // strings and whole structs.
    std::vector<decltype(read(node, field))> values;
    const Json& list = ReadList(node, field);
    values.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index joins the path before the element is read, so a bad third entry of
        // "deckData.cardCount" is named "deckData.cardCount[2]".
        values.push_back(read(list[i], Element(field, i)));
    }
    return values;
}

// A reader of a list whose elements the given reader reads.
template <typename Read>
auto ListOf(Read read) {
    // The reader is captured by copy, because the returned lambda is used after this call has
    // ended.
    return [read](const Json& node, const std::string& field) { return ReadListOf(node, field, read); };
}

// Reads a field that may be left out; the target keeps its default then.
template <typename T, typename Read>
void ReadOptional(ObjectReader& reader, std::string_view key, T& target, Read read) {
    // Only an absent key keeps the default. A key that is present with null goes to the reader,
    // which rejects it as a wrong type.
    if (const Json* value = reader.Optional(key)) {
        target = read(*value, reader.FieldOf(key));
    }
}

Engine::Vector3 ReadVector3(const Json& node, const std::string& field) {
    if (!node.is_array() || node.size() != 3) {
        Fail(field, "expected a list of 3 numbers [x, y, z]");
    }
    return {ReadFloat(node[0], Element(field, 0)), ReadFloat(node[1], Element(field, 1)),
            ReadFloat(node[2], Element(field, 2))};
}

float ReadUnitComponent(const Json& node, const std::string& field) {
    const float value = ReadFloat(node, field);
    if (value < 0.0f || value > 1.0f) {
        Fail(field, "expected a value in 0..1");
    }
    return value;
}

Engine::Color ReadColor(const Json& node, const std::string& field) {
    if (!node.is_array() || (node.size() != 3 && node.size() != 4)) {
        Fail(field, "expected a colour [r, g, b] or [r, g, b, a]");
    }
    // Three components mean an opaque colour: [1, 0, 0] reads as red with alpha 1.
    const float alpha = node.size() == 4 ? ReadUnitComponent(node[3], Element(field, 3)) : 1.0f;
    return {ReadUnitComponent(node[0], Element(field, 0)), ReadUnitComponent(node[1], Element(field, 1)),
            ReadUnitComponent(node[2], Element(field, 2)), alpha};
}

DeckData ReadDeckData(const Json& node, const std::string& field) {
    ObjectReader reader(node, field);
    DeckData deckData;
    deckData.deckPositions = reader.Read("deckPositions", ListOf(ReadVector3));
    // The count and the lists are read independently; whether they agree is left to
    // CheckInvariants, which sees the whole level.
    deckData.deckCount = reader.Read("deckCount", ReadInt);
    deckData.cardCount = reader.Read("cardCount", ListOf(ReadInt));
    ReadOptional(reader, "deckTexture", deckData.deckTexture,
                 ListOf(ReadString));
    reader.RejectUnknownFields();
    return deckData;
}

CardColorData ReadCardColorData(const Json& node, const std::string& field) {
    ObjectReader reader(node, field);
    CardColorData data;
    data.mainColorID = reader.Read("mainColorID", ReadInt);
    data.colorHue = reader.Read("colorHue", ReadInt);
    reader.RejectUnknownFields();
    return data;
}

CardColorDataList ReadCardColorDataList(const Json& node, const std::string& field) {
    ObjectReader reader(node, field);
    CardColorDataList list;
    // An empty list passes here and is refused by CheckInvariants.
    list.colorData = reader.Read("colorData", ListOf(ReadCardColorData));
    reader.RejectUnknownFields();
    return list;
}

CardData ReadCardData(const Json& node, const std::string& field) {
    ObjectReader reader(node, field);
    CardData cardData;
    cardData.cardColorDataList =
        reader.Read("cardColorDataList", ListOf(ReadCardColorDataList));
    cardData.cardColors = reader.Read("cardColors", ListOf(ReadColor));
    reader.RejectUnknownFields();
    return cardData;
}

TableData ReadTableData(const Json& node, const std::string& field) {
    ObjectReader reader(node, field);
    TableData tableData;
    tableData.tableMaterialID = reader.Read("tableMaterialID", ReadString);
    reader.RejectUnknownFields();
    return tableData;
}

// Every offset may be left out, so {} is a valid entry. The entry itself still counts, because the
// invariants want one per deck.
DeckOffsetsData ReadDeckOffsets(const Json& node, const std::string& field) {
    ObjectReader reader(node, field);
    DeckOffsetsData offsets;
    ReadOptional(reader, "xStartSpreadOffset", offsets.xStartSpreadOffset, ReadFloat);
    ReadOptional(reader, "zStartSpreadOffset", offsets.zStartSpreadOffset, ReadFloat);
    ReadOptional(reader, "isHorizontal", offsets.isHorizontal, ReadBool);
    ReadOptional(reader, "xLevelEndOffset", offsets.xLevelEndOffset, ReadFloat);
    ReadOptional(reader, "zLevelEndOffset", offsets.zLevelEndOffset, ReadFloat);
    ReadOptional(reader, "xSpreadOffset", offsets.xSpreadOffset, ReadFloat);
    ReadOptional(reader, "zSpreadOffset", offsets.zSpreadOffset, ReadFloat);
    ReadOptional(reader, "ySpreadOffset", offsets.ySpreadOffset, ReadFloat);
    reader.RejectUnknownFields();
    return offsets;
}

void CheckInvariants(const LevelData& level, const std::string& field) {
    // Only the first problem reaches the error message; the others show up one at a time as the
    // file is corrected. The problem's path is relative to the level, so for a bonus level it is
    // put behind the slot, as in "levels[1].deckData.deckCount".
    const std::vector<LevelProblem> problems = FindInvariantProblems(level);
    if (!problems.empty()) {
        Fail(Child(field, problems.front().field), problems.front().message);
    }
}

LevelData ReadLevel(const Json& node, const std::string& field) {
    ObjectReader reader(node, field);
    LevelData level;
    level.deckData = reader.Read("deckData", ReadDeckData);
    level.cardData = reader.Read("cardData", ReadCardData);
    level.tableData = reader.Read("tableData", ReadTableData);
    level.deckOffsetData =
        reader.Read("deckOffsetData", ListOf(ReadDeckOffsets));
    ReadOptional(reader, "minMoveCount", level.minMoveCount, ReadInt);
    level.maxStarCount = reader.Read("maxStarCount", ReadInt);
    level.threeStarCount = reader.Read("threeStarCount", ReadInt);
    level.twoStarCount = reader.Read("twoStarCount", ReadInt);
    level.oneStarCount = reader.Read("oneStarCount", ReadInt);
    ReadOptional(reader, "pinOffsetHorNegative", level.pinOffsetHorNegative, ReadVector3);
    ReadOptional(reader, "pinOffsetHorPositive", level.pinOffsetHorPositive, ReadVector3);
    ReadOptional(reader, "pinOffsetVer", level.pinOffsetVer, ReadVector3);
    reader.RejectUnknownFields();
    // This runs last because the rules compare lists from different parts of the level, such as
    // the card counts of the decks with the entries of cardData.
    CheckInvariants(level, field);
    return level;
}

BonusLevelList ReadBonusLevelList(const Json& node) {
    // The empty path marks the document root, so fields are named from "levels" on.
    ObjectReader reader(node, "");
    BonusLevelList list;
    const Json& levels = ReadList(reader.Required("levels"), "levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].is_null()) {
            // A null slot is kept as an empty optional and not skipped; dropping it would shift
            // the later levels to the wrong prompt.
            list.levels.emplace_back(std::nullopt);
            continue;
        }
        list.levels.emplace_back(ReadLevel(levels[i], Element("levels", i)));
    }
    // The builder indexes the list by prompt without checking its length.
    if (list.levels.size() != static_cast<std::size_t>(kBonusLevelsPerList)) {
        // The length is compared after the slots are read, so a fault inside a level is reported
        // before a wrong number of slots. Null slots count towards the length.
        Fail("levels", std::to_string(list.levels.size()) + " slots, but a bonus list holds one per bonus prompt (" +
                           std::to_string(kBonusLevelsPerList) + ")");
    }
    reader.RejectUnknownFields();
    return list;
}

// The plain auto return type makes the result a value of its own, which it must be, as the parsed
// document is destroyed on return.
template <typename Read>
auto ParseDocument(std::string_view jsonText, std::string_view sourceName, Read read) {
    Json document;
    // The parser refuses more than bad syntax: a number beyond a double is
    // an out-of-range error, and every one of its errors is the file's.
    try {
        document = Json::parse(jsonText);
    } catch (const Json::exception& error) {
        throw LevelLoadError(std::string(sourceName) + ": invalid JSON: " + error.what());
    }
    try {
        // The readers throw FieldError, which does not derive from std::exception, so it must be
        // turned into a LevelLoadError here to reach callers in the promised form.
        return read(document);
    } catch (const FieldError& error) {
        throw LevelLoadError(std::string(sourceName) + ": " + error.field + ": " + error.message);
    } catch (const Json::exception& error) {
        // The readers check each value before converting it; a conversion
        // that still fails is a fault of the file all the same.
        throw LevelLoadError(std::string(sourceName) + ": unreadable value: " + error.what());
    }
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser unchanged on every platform.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw LevelLoadError(file.string() + ": cannot open the file");
    }
    std::ostringstream text;
    // An empty file leaves the text empty, and the parser then reports it as invalid JSON.
    text << stream.rdbuf();
    return text.str();
}

} // namespace

LevelData ParseLevel(std::string_view jsonText, std::string_view sourceName) {
    // The lambda supplies the empty root path that ReadLevel needs; for a level inside a bonus
    // list the slot's path is passed instead.
    return ParseDocument(jsonText, sourceName, [](const Json& document) { return ReadLevel(document, ""); });
}

BonusLevelList ParseBonusLevelList(std::string_view jsonText, std::string_view sourceName) {
    return ParseDocument(jsonText, sourceName, ReadBonusLevelList);
}

LevelData LoadLevelFile(const std::filesystem::path& file) { return ParseLevel(ReadWholeFile(file), file.string()); }

BonusLevelList LoadBonusLevelListFile(const std::filesystem::path& file) {
    return ParseBonusLevelList(ReadWholeFile(file), file.string());
}

} // namespace Main::Scripts::GamePlay
