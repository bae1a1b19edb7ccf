// Paint: a car part's colour preset with and without a replacement mesh, and the random colour of a
// decoration object.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "vehicle/effects/SetColorForMaskMaterial.h"
#include "vehicle/effects/SetRandomColorForMaterial.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Car paint is tested by applying a preset through SetColor and reading the renderer back, while
// the material it was built with must keep its values. Each Shared() call makes a new material
// with the same values, so a fresh one serves as the untouched reference. Decorations are tested
// by waking many of them at different places and comparing the colours they took with the list
// they were given.
std::shared_ptr<Material> Shared() {
    auto material = std::make_shared<Material>();
    material->color = {0.2f, 0.2f, 0.2f, 1};
    material->smoothness = 0.1f;
    return material;
}

// The engine is declared first, so it exists before the constructor creates the object and is
// destroyed after the other members. The constructor body runs once all member initialisers are
// done, so both meshes and the material are ready for it.
class PaintTest : public ::testing::Test {
protected:
    PaintTest() {
        GameObject* go = GameObject::Create("Paint");
        renderer = go->AddComponent<MeshRenderer>(body, material);
        part = go->AddComponent<SetColorForMaskMaterial>();
        part->ReplacementMeshes = {wideBody};
    }
    Engine engine;
    std::shared_ptr<Material> material = Shared();
    std::shared_ptr<const Mesh> body = Primitives::Box({2, 1, 4});
    // One triangle is enough, because the tests compare only which mesh is in use. Its name is
    // what a preset asks for.
    std::shared_ptr<Mesh> wideBody = [] {
        auto mesh = std::make_shared<Mesh>("WideBody");
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        mesh->SetTriangles({0, 1, 2});
        return mesh;
    }();
    MeshRenderer* renderer = nullptr;
    SetColorForMaskMaterial* part = nullptr;
};

TEST_F(PaintTest, APresetWithoutAMeshOnlyChangesThisPartsColourOverrides) {
    const Color red{0.9f, 0.1f, 0.1f, 1};
    part->SetColor(CarColorPreset(red, 0.8f));
    EXPECT_EQ(renderer->color(), red);
    EXPECT_FLOAT_EQ(renderer->smoothness(), 0.8f);
    EXPECT_EQ(renderer->mesh(), body);
    EXPECT_EQ(material->color, Shared()->color); // other cars sharing the material keep their paint
    EXPECT_FLOAT_EQ(material->smoothness, Shared()->smoothness);
}

TEST_F(PaintTest, APresetWithAMeshOnlySwapsTheMesh) {
    // The preset's colour and smoothness differ from the material's (0.8 against 0.1 for
    // smoothness), so recolouring by mistake would show in the checks below.
    part->SetColor(CarColorPreset({0.9f, 0.1f, 0.1f, 1}, 0.8f, "WideBody"));
    EXPECT_EQ(renderer->mesh(), wideBody);
    EXPECT_EQ(renderer->color(), material->color); // no recolouring
    EXPECT_FLOAT_EQ(renderer->smoothness(), material->smoothness);
}

TEST_F(PaintTest, AMeshThePartDoesNotHaveChangesNothingAndIsReported) {
    // The capture starts before SetColor so that it catches the warning. An unknown mesh name must
    // not fall back to recolouring either.
    LogCapture log;
    part->SetColor(CarColorPreset({0.9f, 0.1f, 0.1f, 1}, 0.8f, "Spoiler"));
    EXPECT_EQ(renderer->mesh(), body);
    EXPECT_EQ(renderer->color(), material->color);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Spoiler"));
}

// A decoration with these colours, woken at `at`.
MeshRenderer* Decoration(const std::vector<Color>& colors, const Vector3& at) {
    GameObject* go = GameObject::Create("Crate");
    // The object stays inactive until its place and colours are set, because the choice is made on
    // waking and depends on both.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* renderer = go->AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), Shared());
    go->AddComponent<SetRandomColorForMaterial>()->Colors = colors;
    go->SetActive(true);
    return renderer;
}

TEST(SetRandomColorForMaterial, EachDecorationTakesOneOfItsColoursAndAnEmptyListKeepsItsOwn) {
    Engine engine;
    EXPECT_EQ(Decoration({}, {})->color(), Shared()->color);

    const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::set<int> picked;
    // The 60 places run from x = 0 to 442.5 in steps of 7.5, with z cycling from 0 to 4. The
    // choice follows the place, so the spread is what lets all three colours appear.
    for (int i = 0; i < 60; ++i) {
        const Color c =
            Decoration(colors, {static_cast<float>(i) * 7.5f, 0, static_cast<float>(i % 5)})->color();
        const auto found = std::find(colors.begin(), colors.end(), c);
        ASSERT_NE(found, colors.end());
        // Indices are stored instead of colours, so the set needs no ordering for Color and its
        // size is the number of different colours taken.
        picked.insert(static_cast<int>(found - colors.begin()));
    }
    EXPECT_EQ(picked.size(), colors.size()); // every colour turns up
    // The same place always gets the same colour, so a scene looks the same each time it loads.
    EXPECT_EQ(Decoration(colors, {3, 0, 4})->color(), Decoration(colors, {3, 0, 4})->color());
}

} // namespace
