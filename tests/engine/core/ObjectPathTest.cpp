// Object paths: what each form of path finds, and that every answer of pathOf reads back,
// whatever the names (duplicates, empty, "#3", with a slash).

#include "engine/core/Engine.h"
#include "engine/core/ObjectPath.h"

#include <gtest/gtest.h>

namespace path_test {

using namespace tessavel;

// Canvas/{Board/{Cell, Cell, Cell(inactive)/Dot}, Panel(inactive)/Label}, Canvas (a second
// root of the same name), Keeper (survives loads).
class ObjectPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>("Paths");
        SceneObject* canvas = scene->createRoot("Canvas");
        SceneObject* board = canvas->createChild("Board");
        for (int i = 0; i < 3; ++i) cells.push_back(board->createChild("Cell"));
        cells[2]->setActive(false);
        dot = cells[2]->createChild("Dot");
        SceneObject* panel = canvas->createChild("Panel");
        panel->setActive(false);
        label = panel->createChild("Label");
        second = scene->createRoot("Canvas");
        engine.setScene(std::move(scene));
        keeper = engine.createObject("Keeper");
        engine.keepAcrossLoads(*keeper);
    }
    Engine engine;
    std::vector<SceneObject*> cells;
    SceneObject* dot = nullptr;
    SceneObject* label = nullptr;
    SceneObject* second = nullptr;
    SceneObject* keeper = nullptr;
};

TEST_F(ObjectPathTest, ResolvesNamesIndicesAndSurvivors) {
    struct Case {
        const char* path;
        SceneObject* expected;
    };
    const Case cases[] = {
        {"Canvas/Board/Cell", cells[0]},     // a name finds the first of that name
        {"Canvas/Board/#1", cells[1]},
        {"Canvas/Board/#2/Dot", dot},        // inactive objects count
        {"Canvas/Panel/Label", label},
        {"#1", second},                      // roots count like children
        {"#2", keeper},                      // survivors come after the scene's roots
        {"Keeper", keeper},
        {"Canvas/Board/#3", nullptr},
        {"Canvas/Board/#-1", nullptr},
        {"Canvas/Board/#", nullptr},
        {"Canvas/Board/#1x", nullptr},
        {"Canvas/Nothing", nullptr},
        {"Canvas/", nullptr},
        {"Canvas//Board", nullptr},
        {"/Canvas", nullptr},
        {"", nullptr},
        {"Canvas/Board/#99999999999999999999999", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(resolvePath(engine, c.path), c.expected) << c.path;
}

TEST_F(ObjectPathTest, PathsUseNamesWhereUniqueAndIndicesWhereNot) {
    // "Cell" is not unique among its siblings, nor is "Canvas" among the roots.
    EXPECT_EQ(pathOf(*cells[1]), "#0/Board/#1");
    EXPECT_EQ(pathOf(*label), "#0/Panel/Label");
    EXPECT_EQ(pathOf(*keeper), "Keeper");
}

TEST_F(ObjectPathTest, EveryPathReadsBack) {
    SceneObject* odd = engine.createObject("Odd");
    odd->createChild("#1");         // a name that looks like an index
    odd->createChild("");           // no name
    odd->createChild("a/b");        // a name with the separator
    odd->createChild("x");
    odd->createChild("#1");
    std::vector<SceneObject*> all;
    engine.visitAll([&](SceneObject& o) { all.push_back(&o); });
    ASSERT_GT(all.size(), 15u);
    for (SceneObject* o : all) {
        std::string path = pathOf(*o);
        EXPECT_EQ(resolvePath(engine, path), o) << path;
    }
}

TEST(ObjectPathSceneTest, ResolvesInASceneThatIsNotLive) {
    Scene scene("Building");
    SceneObject* a = scene.createRoot("A");
    SceneObject* b = a->createChild("B");
    EXPECT_EQ(resolvePath(scene, "A/B"), b);
    EXPECT_EQ(resolvePath(scene, "#0/#0"), b);
    EXPECT_EQ(pathOf(*b), "A/B");
    EXPECT_EQ(resolvePathBelow(*a, "B"), b);
    EXPECT_EQ(resolvePathBelow(*a, ""), a);
    EXPECT_EQ(resolvePathBelow(*a, "B/"), nullptr);
}

} // namespace path_test
