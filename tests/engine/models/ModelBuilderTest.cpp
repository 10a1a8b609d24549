/*
 * Builds a two-part lamp from model text into a world and checks the resulting objects. The parsed
 * model goes to the builder together with a holder transform, and parts are then looked up by name
 * under the returned root. The checks cover the parent chain, the placement in the world, and the
 * mesh and material of each part.
 */
#include "engine/models/ModelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/models/ModelLoader.h"
#include "engine/ui/MeshRenderer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ModelBuilder, BuildsEveryPartUnderItsParentWithItsLook) {
    // The shade is listed before the pole it hangs from, so the build also relies on the parser
    // putting parents first.
    const ModelFile file = ParseModelFile(R"({"models": [{"name": "lamp_3", "parts": [
        {"name": "shade", "shape": "cone", "parent": "pole", "position": [0, 0.5, 0], "color": "#FFCC00",
         "material": "Glow", "castShadows": false},
        {"name": "pole", "shape": "cylinder", "position": [0, 0.8, 0], "scale": [0.05, 1.6, 0.05],
         "rotation": [0, 90, 0], "color": "#333333"}]}]})",
                                          "lamp.json");
    World world;
    GameObject& holder = world.CreateObject("Lamp");
    // Moving the holder away from the origin makes the pole's world x equal 2, which shows that
    // the root really hangs under the holder.
    holder.GetTransform().SetLocalPosition({2.0f, 0.0f, 1.0f});
    GameObject& root = BuildModel(world, file.models[0], &holder.GetTransform());

    EXPECT_EQ(root.Name(), "lamp_3");
    EXPECT_EQ(root.GetTransform().Parent(), &holder.GetTransform());
    GameObject* pole = FindModelPart(root, "pole");
    GameObject* shade = FindModelPart(root, "shade");
    ASSERT_NE(pole, nullptr);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(pole->GetTransform().Parent(), &root.GetTransform());
    EXPECT_EQ(shade->GetTransform().Parent(), &pole->GetTransform());
    EXPECT_NEAR(pole->GetTransform().Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(pole->GetTransform().Position().y, 0.8f, 1e-5f);
    EXPECT_NEAR(pole->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    // The shade hangs 0.5 of the pole's height up it: 0.8 + 0.5 * 1.6.
    EXPECT_NEAR(shade->GetTransform().Position().y, 1.6f, 1e-5f);

    const auto* filter = shade->GetComponent<MeshFilter>();
    const auto* renderer = shade->GetComponent<MeshRenderer>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(filter->Shape(), PrimitiveShape::Cone);
    EXPECT_EQ(renderer->GetMaterial().Name(), "Glow");
    // The green byte CC is 204, and 204 / 255 = 0.8.
    EXPECT_FLOAT_EQ(renderer->GetMaterial().GetColor().g, 0.8f);
    EXPECT_FALSE(renderer->CastShadows());
    EXPECT_TRUE(pole->GetComponent<MeshRenderer>()->CastShadows());
    // Looking up a name the model lacks gives null rather than an error.
    EXPECT_EQ(FindModelPart(root, "bulb"), nullptr);
}

} // namespace
} // namespace Engine
