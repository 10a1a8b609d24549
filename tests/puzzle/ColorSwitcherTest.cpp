/*
 * Turns a piece of furniture grey and gives it its own materials back, and checks what the
 * switcher records to do so. The record is made when the component is added, so the renderers,
 * their materials and the text label have to be in place first. Greying and restoring then work
 * from that record, slot by slot.
 */
#include "puzzle/ColorSwitcher.h"

#include "engine/core/World.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Main::Scripts::Utilities {
namespace {

// Materials are compared by name and in slot order, so a restored look with two slots swapped
// would fail.
std::vector<std::string> Worn(const Engine::MeshRenderer& renderer) {
    std::vector<std::string> names;
    for (const Engine::Material& material : renderer.Materials()) names.push_back(material.Name());
    return names;
}

// A sofa with a two-material body, a hidden cushion, a skinned throw and a price label.
class ColorSwitcherTest : public ::testing::Test {
protected:
    ColorSwitcherTest() {
        body.SetMaterials({Engine::Material("Leather"), Engine::Material("Wood")});
        // The cushion is switched off before the switcher is added, which shows that inactive
        // children are recorded too.
        cushionObject.SetActive(false);
        // A text on the same object is what marks this renderer as a label and keeps it out of the
        // record.
        label.GetGameObject().AddComponent<Engine::Text>("5");
        // Added last: it records the furniture as it is when it is created.
        switcher = &sofa.AddComponent<ColorSwitcher>();
        switcher->greyMaterial = Engine::Material("Grey");
    }

    // Members are built in the order they are declared, and later ones use the world and the sofa,
    // so these lines must keep their order. The constructor's body runs after them.
    Engine::World world;
    Engine::GameObject& sofa = world.CreateObject("Sofa");
    Engine::MeshRenderer& body = sofa.AddComponent<Engine::MeshRenderer>();
    Engine::GameObject& cushionObject = world.CreateObject("Cushion", &sofa.GetTransform());
    Engine::MeshRenderer& cushion = cushionObject.AddComponent<Engine::MeshRenderer>(Engine::Material("Velvet"));
    Engine::SkinnedMeshRenderer& throwBlanket = world.CreateObject("Throw", &sofa.GetTransform())
                                                    .AddComponent<Engine::SkinnedMeshRenderer>(Engine::Material("Wool"));
    Engine::MeshRenderer& label = world.CreateObject("Price", &sofa.GetTransform())
                                      .AddComponent<Engine::MeshRenderer>(Engine::Material("Font"));
    ColorSwitcher* switcher = nullptr;
};

TEST_F(ColorSwitcherTest, RecordsEveryRendererButTextsAndKeepsSkinnedOnesApart) {
    ASSERT_EQ(switcher->renderers.size(), 2u) << "the body and the hidden cushion";
    ASSERT_EQ(switcher->skinnedMeshRenderers.size(), 1u);
    EXPECT_EQ(switcher->skinnedMeshRenderers[0].Get(), &throwBlanket);
    // This list is flat, with one entry for each slot: two from the body and one each from the
    // cushion and the throw. The list checked next has one entry per renderer instead, which makes
    // three, the skinned one included.
    EXPECT_EQ(switcher->allMaterials.size(), 4u) << "Leather, Wood, Velvet, Wool";
    EXPECT_EQ(switcher->rendererMaterials.size(), 3u);
}

TEST_F(ColorSwitcherTest, GreysEverySlotAndGivesTheOwnLookBack) {
    switcher->SetMaterialColorToGray();
    EXPECT_EQ(Worn(body), (std::vector<std::string>{"Grey", "Grey"}));
    EXPECT_EQ(Worn(cushion), (std::vector<std::string>{"Grey"}));
    EXPECT_EQ(Worn(throwBlanket), (std::vector<std::string>{"Grey"}));
    EXPECT_EQ(Worn(label), (std::vector<std::string>{"Font"})) << "labels keep their look";
    // The flag is true once the furniture has its own look back, not while it is grey.
    EXPECT_FALSE(switcher->IsAlreadyChanged());

    switcher->SetMaterialColorToBack();
    EXPECT_TRUE(switcher->IsAlreadyChanged());
    EXPECT_EQ(Worn(body), (std::vector<std::string>{"Leather", "Wood"}));
    EXPECT_EQ(Worn(cushion), (std::vector<std::string>{"Velvet"}));
    EXPECT_EQ(Worn(throwBlanket), (std::vector<std::string>{"Wool"}));
}

} // namespace
} // namespace Main::Scripts::Utilities
