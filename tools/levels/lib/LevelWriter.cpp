/*
 * Builds the text of level files piece by piece, which keeps the order of fields and the line
 * breaks under this code's control. LevelToJson and BonusLevelListToJson both go through LevelText
 * and differ only in the indentation and what they put around it. The small helpers turn one value
 * each into text, with floats passing through FormatNumber and free strings through Quoted.
 * InlineList and TallList join such values on one line or on a line each.
 */
#include "tools/levels/lib/LevelWriter.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>

namespace LevelTools {
namespace {

using namespace Main::Scripts::GamePlay;

// A JSON string: the loader accepts any, control characters included, so
// the writer escapes them all as JSON asks. Bytes that are no UTF-8 (which
// no loaded level holds) become U+FFFD rather than an exception.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string VectorText(const Engine::Vector3& v) {
    return "[" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + ", " + FormatNumber(v.z) + "]";
}

std::string ColorText(const Engine::Color& c) {
    return "[" + FormatNumber(c.r) + ", " + FormatNumber(c.g) + ", " + FormatNumber(c.b) + ", " + FormatNumber(c.a) +
           "]";
}

// The order of the entries matters and is kept: the validator takes a card's family from the first
// entry and its step from the last.
std::string IdentityText(const CardColorDataList& card) {
    std::string text = "{\"colorData\": [";
    for (std::size_t i = 0; i < card.colorData.size(); ++i) {
        text += (i == 0 ? "" : ", ");
        text += "{\"mainColorID\": " + std::to_string(card.colorData[i].mainColorID) +
                ", \"colorHue\": " + std::to_string(card.colorData[i].colorHue) + "}";
    }
    return text + "]}";
}

std::string OffsetsText(const DeckOffsetsData& o) {
    return "{\"xStartSpreadOffset\": " + FormatNumber(o.xStartSpreadOffset) +
           ", \"zStartSpreadOffset\": " + FormatNumber(o.zStartSpreadOffset) +
           ", \"isHorizontal\": " + (o.isHorizontal ? "true" : "false") +
           ", \"xLevelEndOffset\": " + FormatNumber(o.xLevelEndOffset) +
           ", \"zLevelEndOffset\": " + FormatNumber(o.zLevelEndOffset) +
           ", \"xSpreadOffset\": " + FormatNumber(o.xSpreadOffset) +
           ", \"zSpreadOffset\": " + FormatNumber(o.zSpreadOffset) +
           ", \"ySpreadOffset\": " + FormatNumber(o.ySpreadOffset) + "}";
}

// Joins the elements with ", " and gives "[]" for an empty list. Callers name T themselves,
// because the compiler can't deduce it from a lambda or function passed as std::function.
template <typename T>
std::string InlineList(const std::vector<T>& values, const std::function<std::string(const T&)>& text) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i == 0 ? "" : ", ") + text(values[i]);
    }
    return out + "]";
}

// A list with one element per line, each indented one level below `indent`.
template <typename T>
std::string TallList(const std::vector<T>& values, const std::string& indent,
                     const std::function<std::string(const T&)>& text) {
    // Without this an empty list would be spread over two lines.
    if (values.empty()) {
        return "[]";
    }
    std::string out = "[\n";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // JSON allows no comma after the last element, so that line ends with a bare line break.
        out += indent + "  " + text(values[i]) + (i + 1 < values.size() ? ",\n" : "\n");
    }
    return out + indent + "]";
}

// The opening brace gets no indent, because the caller has already begun that line; `indent` is
// for the lines after it and the closing brace. In a bonus list `indent` is four spaces, so fields
// start at six and nested ones at eight.
std::string LevelText(const LevelData& level, const std::string& indent) {
    const std::string in1 = indent + "  ";
    const std::string in2 = in1 + "  ";
    const DeckData& decks = level.deckData;
    std::string out = "{\n";
    out += in1 + "\"deckData\": {\n";
    out += in2 + "\"deckPositions\": " +
           InlineList<Engine::Vector3>(decks.deckPositions, VectorText) + ",\n";
    out += in2 + "\"deckCount\": " + std::to_string(decks.deckCount) + ",\n";
    out += in2 + "\"cardCount\": " +
           InlineList<int>(decks.cardCount, [](const int& n) { return std::to_string(n); }) + ",\n";
    out += in2 + "\"deckTexture\": " + InlineList<std::string>(decks.deckTexture, Quoted) + "\n";
    out += in1 + "},\n";
    out += in1 + "\"cardData\": {\n";
    out += in2 + "\"cardColorDataList\": " +
           TallList<CardColorDataList>(level.cardData.cardColorDataList, in2, IdentityText) + ",\n";
    out += in2 + "\"cardColors\": " + TallList<Engine::Color>(level.cardData.cardColors, in2, ColorText) + "\n";
    out += in1 + "},\n";
    out += in1 + "\"tableData\": {\"tableMaterialID\": " + Quoted(level.tableData.tableMaterialID) + "},\n";
    out += in1 + "\"deckOffsetData\": " + TallList<DeckOffsetsData>(level.deckOffsetData, in1, OffsetsText) + ",\n";
    out += in1 + "\"minMoveCount\": " + std::to_string(level.minMoveCount) + ",\n";
    out += in1 + "\"maxStarCount\": " + std::to_string(level.maxStarCount) + ",\n";
    out += in1 + "\"threeStarCount\": " + std::to_string(level.threeStarCount) + ",\n";
    out += in1 + "\"twoStarCount\": " + std::to_string(level.twoStarCount) + ",\n";
    out += in1 + "\"oneStarCount\": " + std::to_string(level.oneStarCount) + ",\n";
    out += in1 + "\"pinOffsetHorNegative\": " + VectorText(level.pinOffsetHorNegative) + ",\n";
    out += in1 + "\"pinOffsetHorPositive\": " + VectorText(level.pinOffsetHorPositive) + ",\n";
    out += in1 + "\"pinOffsetVer\": " + VectorText(level.pinOffsetVer) + "\n";
    // Ends without a line break, so that a bonus list can put a comma straight after the brace.
    return out + indent + "}";
}

} // namespace

std::string FormatNumber(float value) {
    // Large enough for any finite float: the greatest has 39 digits before the point, and a sign,
    // the point, four decimals and the closing zero byte make 46.
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
    std::string out = text;
    // Stops at the digit right after the point: "0.8000" becomes "0.8", and "1.0000" becomes "1.0"
    // and not "1.".
    while (out.size() > 1 && out.back() == '0' && out[out.size() - 2] != '.') {
        out.pop_back();
    }
    // A tiny negative such as -0.00001 is printed as "-0.0000" and trimmed to "-0.0", so this
    // comparison works only after the trimming.
    return out == "-0.0" ? "0.0" : out;
}

std::string LevelToJson(const LevelData& level) { return LevelText(level, "") + "\n"; }

std::string BonusLevelListToJson(const BonusLevelList& list) {
    std::string out = "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < list.levels.size(); ++i) {
        // The explicit std::string gives both branches the same type. The four spaces stand before
        // the level's brace, which LevelText doesn't indent.
        out += "    " + (list.levels[i] ? LevelText(*list.levels[i], "    ") : std::string("null"));
        out += i + 1 < list.levels.size() ? ",\n" : "\n";
    }
    return out + "  ]\n}\n";
}

} // namespace LevelTools
