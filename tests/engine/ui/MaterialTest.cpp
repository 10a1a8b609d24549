/*
 * Checks that materials behave as values, each copy with its own properties, and that a mesh
 * renderer is never left without a material, even when it is given an empty list.
 */
#include "engine/ui/Material.h"
#include "engine/ui/MeshRenderer.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Material, CopiesAreIndependentInstances) {
    Material line("PathLine");
    line.SetFloat("_FillingValue", 1.0f);
    Material copy = line;
    copy.SetFloat("_FillingValue", 0.0f);
    EXPECT_FLOAT_EQ(line.GetFloat("_FillingValue"), 1.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_FillingValue"), 0.0f);
    // Reading with a fallback must not store it: the property still counts as missing on the next
    // line.
    EXPECT_FLOAT_EQ(copy.GetFloat("_Progression", 3.0f), 3.0f) << "a missing property reads the fallback";
    EXPECT_FALSE(copy.HasFloat("_Progression"));
}

TEST(MeshRenderer, AlwaysKeepsAMainMaterial) {
    World world;
    MeshRenderer& renderer = world.CreateObject("Sofa").AddComponent<MeshRenderer>(Material("Fabric"));
    // The new list replaces the material given at construction, and two materials with the same
    // name stay two entries.
    renderer.SetMaterials({Material("Grey"), Material("Grey")});
    EXPECT_EQ(renderer.GetMaterial().Name(), "Grey");
    EXPECT_EQ(renderer.Materials().size(), 2u);
    renderer.SetMaterials({});
    EXPECT_EQ(renderer.Materials().size(), 1u);
}

} // namespace
} // namespace Engine
