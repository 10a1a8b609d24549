/*
 * Checks that model files are read into parts and that malformed ones are refused with an exact
 * message. Good input is parsed from text and its fields, part order and inheritance are
 * inspected. Bad input runs through one parameterised test, where a table pairs each text with the
 * message it must produce, and small helpers build the text and catch the error. The last tests
 * load from disk, where the file's path takes the place of the source name at the front of the
 * message.
 */
#include "engine/models/ModelLoader.h"

#include "tests/support/CaseNames.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

namespace Engine {
namespace {

// A label only: the parser receives the text directly and puts this name in front of its messages,
// so no such file has to exist.
constexpr const char* kSource = "content/room/desk.json";

// Turns the thrown error into a string that can be compared. Accepted text gives "(no error)",
// which matches none of the expected messages, so a malformed case that slips through fails its
// test and shows why. Exceptions of another type are not caught here.
std::string LoadError(std::string_view text) {
    try {
        (void)ParseModelFile(text, kSource);
    } catch (const ModelLoadError& error) {
        return error.what();
    }
    return "(no error)";
}

// A file of one model whose first part is the given JSON object's fields.
std::string OnePart(const std::string& fields) {
    // The argument is placed between the list brackets as it stands, so callers bring complete
    // objects with their braces. Several objects separated by commas make several parts, which the
    // cases for duplicate names and looping parents use.
    return R"({"models": [{"name": "desk_0", "parts": [)" + fields + "]}]}";
}

// A valid part left without its closing brace. A case appends one more field and the brace, for
// example the text for "size": 2, so the added field is the one thing wrong. Callers wrap it in
// std::string first, because two character pointers cannot be joined with +.
constexpr const char* kTop = R"({"name": "top", "shape": "box", "color": "#A0522D")";

TEST(ModelLoader, ReadsEveryFieldOfAPart) {
    const ModelFile file = ParseModelFile(R"({"models": [{"name": "hat_2", "attachTo": "head", "parts": [
        {"name": "brim", "shape": "cylinder", "position": [0, 0.1, -0.2], "rotation": [10, 20, 30],
         "scale": [0.4, 0.02, 0.4], "color": "#FF8000", "material": "Glow", "castShadows": false},
        {"name": "crown", "shape": "roundedBox", "parent": "brim", "color": "#000000"}]}]})",
                                          kSource);
    ASSERT_EQ(file.models.size(), 1u);
    const Model& hat = file.models[0];
    EXPECT_EQ(hat.name, "hat_2");
    EXPECT_EQ(hat.attachTo, "head");
    const ModelPart* brim = hat.FindPart("brim");
    ASSERT_NE(brim, nullptr);
    EXPECT_EQ(brim->shape, PrimitiveShape::Cylinder);
    EXPECT_FLOAT_EQ(brim->position.z, -0.2f);
    EXPECT_FLOAT_EQ(brim->rotation.y, 20.0f);
    EXPECT_FLOAT_EQ(brim->scale.y, 0.02f);
    EXPECT_FLOAT_EQ(brim->color.r, 1.0f);
    // The green byte 80 is 128 in decimal, so the channel becomes 128 / 255, about 0.502.
    EXPECT_NEAR(brim->color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(brim->color.b, 0.0f);
    EXPECT_EQ(brim->material, "Glow");
    EXPECT_FALSE(brim->castShadows);
    const ModelPart* crown = hat.FindPart("crown");
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->parent, "brim");
    EXPECT_EQ(crown->shape, PrimitiveShape::RoundedBox);
    // The crown leaves out material, shadows and scale, so these checks fix the defaults: Matte,
    // casting shadows, and a scale of 1.
    EXPECT_EQ(crown->material, "Matte");
    EXPECT_TRUE(crown->castShadows);
    EXPECT_FLOAT_EQ(crown->scale.x, 1.0f);
}

TEST(ModelLoader, PutsParentsBeforeTheirChildren) {
    const ModelFile file = ParseModelFile(R"({"models": [{"name": "lamp_0", "parts": [
        {"name": "shade", "shape": "cone", "parent": "pole", "color": "#FFFFFF"},
        {"name": "pole", "shape": "cylinder", "parent": "foot", "color": "#FFFFFF"},
        {"name": "foot", "shape": "cylinder", "color": "#FFFFFF"},
        {"name": "bulb", "shape": "sphere", "color": "#FFFFFF"}]}]})",
                                          kSource);
    const auto& parts = file.models[0].parts;
    // The shade needs the pole and the pole needs the foot, so the written order shade, pole, foot
    // becomes foot, pole, shade. The bulb has no parent and stays last. Code that creates parts in
    // list order can therefore count on finding a parent already made.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].name, "foot");
    EXPECT_EQ(parts[1].name, "pole");
    EXPECT_EQ(parts[2].name, "shade");
    EXPECT_EQ(parts[3].name, "bulb");
}

TEST(ModelLoader, AModelThatExtendsAnotherChangesAddsAndRemovesParts) {
    // The extending model stands before its base, so inheritance must not depend on the order in
    // the file. Its "top" gives no shape, which is allowed because the base supplies one; a part
    // that is new, like "plant", brings its own.
    const ModelFile file = ParseModelFile(R"({"models": [
        {"name": "desk_1", "extends": "desk_0", "remove": ["box"], "parts": [
            {"name": "top", "color": "#FFFFFF"},
            {"name": "plant", "shape": "sphere", "parent": "top", "color": "#00FF00"}]},
        {"name": "desk_0", "attachTo": "torso", "parts": [
            {"name": "top", "shape": "box", "position": [0, 0.7, 0], "color": "#000000"},
            {"name": "box", "shape": "box", "color": "#000000"}]}]})",
                                          kSource);
    const Model* upgraded = file.Find("desk_1");
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->attachTo, "torso");
    // Two inherited parts, less the removed box, plus the new plant, make two.
    ASSERT_EQ(upgraded->parts.size(), 2u);
    const ModelPart* top = upgraded->FindPart("top");
    ASSERT_NE(top, nullptr);
    // Only the colour changed; the inherited place stays.
    EXPECT_FLOAT_EQ(top->color.r, 1.0f);
    EXPECT_FLOAT_EQ(top->position.y, 0.7f);
    EXPECT_EQ(top->shape, PrimitiveShape::Cube);
    EXPECT_NE(upgraded->FindPart("plant"), nullptr);
    EXPECT_EQ(upgraded->FindPart("box"), nullptr);
    // The base model is untouched.
    EXPECT_FLOAT_EQ(file.Find("desk_0")->FindPart("top")->color.r, 0.0f);
    // Still two parts: the removal and the addition apply to the extending model alone.
    EXPECT_EQ(file.Find("desk_0")->parts.size(), 2u);
}

// One row of the table of bad inputs. The description also becomes part of the test's name, so two
// rows should not share one. The error is the message without the leading source name, which the
// test adds itself.
struct MalformedCase {
    std::string description;
    std::string text;
    std::string error;
};

// GoogleTest uses this operator to print the parameter, so a failure shows the description instead
// of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const MalformedCase& malformed) { return out << malformed.description; }

class MalformedModelFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedModelFile, NamesTheFileAndTheField) {
    // The whole message is compared, not a part of it, so a change of wording in the loader has to
    // be made in the table as well.
    EXPECT_EQ(LoadError(GetParam().text), std::string(kSource) + ": " + GetParam().error);
}

// The path to the first part that OnePart writes. Errors in a part's own fields name it by index,
// since the name itself may be missing or wrong; errors about parents name the part instead, as in
// models.desk_0.parts.top.parent.
const std::string kField = "models.desk_0.parts[0].";

// The rows also fix which check answers first. A model is named by index, as in models[0], while
// its name is in doubt, and by name afterwards. A scale of 0 lies within the range 0 to 1000 and
// is refused by a separate rule, while -1 already fails the range. The value 1e39 is too large for
// a float and must still give the range message. The hundred nested lists are refused for their
// depth, although a list at the top would be an error too. The closing lambda makes test names
// from the descriptions.
INSTANTIATE_TEST_SUITE_P(
    ModelLoader, MalformedModelFile,
    ::testing::Values(
        MalformedCase{"not json", "{\"models\": [", "not valid JSON"},
        MalformedCase{"empty file", "", "not valid JSON"},
        MalformedCase{"a list at the top", "[]", "expected an object"},
        MalformedCase{"no models", "{}", "models: missing"},
        MalformedCase{"models not a list", R"({"models": {}})", "models: expected a list"},
        MalformedCase{"unknown top field", R"({"models": [], "extra": 1})", "extra: unknown field"},
        MalformedCase{"model not an object", R"({"models": [3]})", "models[0]: expected an object"},
        MalformedCase{"model without a name", R"({"models": [{"parts": []}]})", "models[0].name: missing"},
        MalformedCase{"model name a number", R"({"models": [{"name": 7, "parts": []}]})",
                      "models[0].name: expected a name"},
        MalformedCase{"model name with a slash", R"({"models": [{"name": "a/b", "parts": []}]})",
                      "models[0].name: a name is made of letters, digits, '_' and '-'"},
        MalformedCase{"model name empty", R"({"models": [{"name": "", "parts": []}]})",
                      "models[0].name: a name has 1 to 64 characters"},
        MalformedCase{"two models of one name",
                      R"({"models": [{"name": "a", "parts": []}, {"name": "a", "parts": []}]})",
                      "models[1].name: a second model named a"},
        MalformedCase{"model without parts", R"({"models": [{"name": "desk_0"}]})", "models.desk_0.parts: missing"},
        MalformedCase{"unknown model field", R"({"models": [{"name": "desk_0", "parts": [], "colour": 1}]})",
                      "models.desk_0.colour: unknown field"},
        MalformedCase{"unknown attachment point",
                      R"({"models": [{"name": "desk_0", "attachTo": "tail", "parts": []}]})",
                      "models.desk_0.attachTo: expected an attachment point: head, torso, hips, neck or back"},
        MalformedCase{"part without a shape", OnePart(R"({"name": "top", "color": "#FFFFFF"})"), kField + "shape: missing"},
        MalformedCase{"part without a colour", OnePart(R"({"name": "top", "shape": "box"})"), kField + "color: missing"},
        MalformedCase{"part without a name", OnePart(R"({"shape": "box", "color": "#FFFFFF"})"), kField + "name: missing"},
        MalformedCase{"unknown shape", OnePart(R"({"name": "top", "shape": "teapot", "color": "#FFFFFF"})"),
                      kField + "shape: expected a shape: box, roundedBox, cylinder, sphere, cone, capsule, wedge or star"},
        MalformedCase{"shape a number", OnePart(R"({"name": "top", "shape": 1, "color": "#FFFFFF"})"),
                      kField + "shape: expected a shape: box, roundedBox, cylinder, sphere, cone, capsule, wedge or star"},
        MalformedCase{"colour without the hash", OnePart(R"({"name": "top", "shape": "box", "color": "A0522D"})"),
                      kField + "color: expected a colour \"#RRGGBB\""},
        MalformedCase{"colour with a bad digit", OnePart(R"({"name": "top", "shape": "box", "color": "#A0522G"})"),
                      kField + "color: expected a colour \"#RRGGBB\""},
        MalformedCase{"colour as a list", OnePart(R"({"name": "top", "shape": "box", "color": [1, 0, 0]})"),
                      kField + "color: expected a colour \"#RRGGBB\""},
        MalformedCase{"position of two numbers", OnePart(std::string(kTop) + R"(, "position": [1, 2]})"),
                      kField + "position: expected a list of three numbers [x, y, z]"},
        MalformedCase{"position with a string", OnePart(std::string(kTop) + R"(, "position": [1, "2", 3]})"),
                      kField + "position[1]: expected a number"},
        MalformedCase{"huge position", OnePart(std::string(kTop) + R"(, "position": [0, 1e39, 0]})"),
                      kField + "position[1]: expected a number from -1000 to 1000"},
        MalformedCase{"huge rotation", OnePart(std::string(kTop) + R"(, "rotation": [0, 0, 1e9]})"),
                      kField + "rotation[2]: expected a number from -3600 to 3600"},
        MalformedCase{"negative scale", OnePart(std::string(kTop) + R"(, "scale": [1, -1, 1]})"),
                      kField + "scale[1]: expected a number from 0 to 1000"},
        MalformedCase{"zero scale", OnePart(std::string(kTop) + R"(, "scale": [1, 0, 1]})"),
                      kField + "scale: every scale is above 0"},
        MalformedCase{"unknown material", OnePart(std::string(kTop) + R"(, "material": "Velvet"})"),
                      kField + "material: expected a material: Matte or Glow"},
        MalformedCase{"shadows as a number", OnePart(std::string(kTop) + R"(, "castShadows": 1})"),
                      kField + "castShadows: expected true or false"},
        MalformedCase{"unknown part field", OnePart(std::string(kTop) + R"(, "size": 2})"), kField + "size: unknown field"},
        MalformedCase{"two parts of one name", OnePart(std::string(kTop) + "}, " + kTop + "}"),
                      "models.desk_0.parts[1].name: a second part named top"},
        MalformedCase{"missing parent", OnePart(std::string(kTop) + R"(, "parent": "leg"})"),
                      "models.desk_0.parts.top.parent: no part named leg in this model"},
        MalformedCase{"own parent", OnePart(std::string(kTop) + R"(, "parent": "top"})"),
                      "models.desk_0.parts.top.parent: a part cannot hang from itself"},
        MalformedCase{"parents in a loop",
                      OnePart(R"({"name": "a", "shape": "box", "color": "#FFFFFF", "parent": "b"},
                                 {"name": "b", "shape": "box", "color": "#FFFFFF", "parent": "a"})"),
                      "models.desk_0.parts.a.parent: parents form a loop"},
        MalformedCase{"extends a missing model", R"({"models": [{"name": "desk_0", "extends": "desk_9", "parts": []}]})",
                      "models.desk_0.extends: no model named desk_9 in this file"},
        MalformedCase{"extends in a loop",
                      R"({"models": [{"name": "a", "extends": "b", "parts": []}, {"name": "b", "extends": "a", "parts": []}]})",
                      "models.a.extends: inherits from itself"},
        MalformedCase{"removes without extending", R"({"models": [{"name": "desk_0", "remove": ["x"], "parts": []}]})",
                      "models.desk_0.remove: only a model that extends another removes parts"},
        MalformedCase{"removes a part it does not inherit",
                      R"({"models": [{"name": "a", "parts": []}, {"name": "b", "extends": "a", "remove": ["x"], "parts": []}]})",
                      "models.b.remove[0]: no inherited part named x"},
        MalformedCase{"removes a parent its children need",
                      R"({"models": [{"name": "a", "parts": [{"name": "x", "shape": "box", "color": "#FFFFFF"},
                          {"name": "y", "shape": "box", "color": "#FFFFFF", "parent": "x"}]},
                          {"name": "b", "extends": "a", "remove": ["x"], "parts": []}]})",
                      "models.b.parts.y.parent: no part named x in this model"},
        MalformedCase{"deep nesting", std::string(100, '[') + std::string(100, ']'), "nested more than 32 levels deep"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return TestSupport::CaseName(info.param.description); });

TEST(ModelLoader, AFileThatCannotBeReadIsNamed) {
    const TestSupport::TempFolder folder;
    // The path points into a fresh temporary folder where nothing has been written, so the file
    // cannot exist.
    const auto missing = folder.path / "missing.json";
    try {
        (void)LoadModelFile(missing);
        // Reached only if loading did not throw. Without it, a loader that quietly returned an
        // empty model would pass.
        FAIL() << "a missing file loaded";
    } catch (const ModelLoadError& error) {
        EXPECT_EQ(std::string(error.what()), missing.string() + ": cannot be read");
    }
}

TEST(ModelLoader, ErrorsFromAFileNameItsPath) {
    const TestSupport::TempFolder folder;
    const auto path = folder.path / "bad.json";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file, so the loader below sees the full text. The part lacks its colour, which gives a
    // known error.
    std::ofstream(path) << OnePart(R"({"name": "top", "shape": "box"})");
    try {
        (void)LoadModelFile(path);
        FAIL() << "a malformed file loaded";
    } catch (const ModelLoadError& error) {
        // The same message as for parsed text, with the real path in front.
        EXPECT_EQ(std::string(error.what()), path.string() + ": " + kField + "color: missing");
    }
}

} // namespace
} // namespace Engine
