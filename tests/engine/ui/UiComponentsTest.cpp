// The drawing side of the UI as scenes see it: the registered names of Canvas, Image, Mask,
// FadeGroup and Text read from scene data, and the fade and mask helpers that input uses.

#include "engine/assets/Picture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace tessavel {
namespace {

// Loads one scene through the real loader and reads the components back, so each scene name and
// enum word is checked against the C++ field it fills. The JSON nests Canvas, Window, then Picture
// and Label, and the lookups below walk the same path.
TEST(UiComponents, ReadEveryFieldFromSceneData) {
    Registry registry;
    registerUiTypes(registry);
    std::vector<std::string> asked;
    // Each request is noted before its kind is looked at, so the list at the end holds every asset
    // the load asked for, not just sprites. The lambda keeps a reference to the list, which
    // therefore has to outlive the resolver.
    FunctionAssetResolver assets([&](AssetKind kind, std::string_view path) -> AssetPtr {
        asked.push_back(std::string(path));
        if (kind != AssetKind::Sprite) return nullptr;
        // The requested path is also passed as the sprite's name, which lets the test tell below
        // that the Image got the sprite for its own path.
        return std::make_shared<Sprite>(std::make_shared<Picture>(4, 4, std::string(path)), PixelRect{0, 0, 4, 4}, std::string(path));
    });
    SceneLoader loader(registry, &assets);
    std::string error;
    auto scene = loader.loadText(R"({
      "name": "Ui",
      "objects": [{
        "name": "Canvas", "rect": {"size": [720, 1280]},
        "components": [{"type": "Canvas", "renderMode": "camera", "sortOrder": 3}],
        "children": [
          {"name": "Window", "rect": {"size": [100, 100]},
           "components": [{"type": "Mask", "showMaskGraphic": false},
                          {"type": "FadeGroup", "alpha": 0.25, "interactable": false, "blocksInput": false}],
           "children": [
             {"name": "Picture", "rect": {"size": [50, 50]},
              "components": [{"type": "Image", "sprite": "Diagrams/3/07", "color": [1, 0.5, 0.25, 0.75],
                              "raycastTarget": false, "hideWithoutSprite": true}]},
             {"name": "Label", "rect": {"size": [50, 50]},
              "components": [{"type": "Text", "text": "Hello", "fontSize": 20, "color": [0, 0, 0, 1],
                              "bold": true, "align": "left", "raycastTarget": true}]}
           ]}
        ]
      }]
    })",
                                 "ui.json", error);
    ASSERT_TRUE(scene) << error;
    SceneObject* canvas = scene->findRoot("Canvas");
    ASSERT_TRUE(canvas);
    auto* c = canvas->getComponent<Canvas>();
    // The scene holds the word "camera", so this checks the mapping from text to enum as well as
    // the field; "left" on the label does the same for TextAlign.
    EXPECT_EQ(c->renderMode, RenderMode::Camera);
    EXPECT_EQ(c->sortOrder, 3);
    SceneObject* window = canvas->findChild("Window");
    EXPECT_FALSE(window->getComponent<Mask>()->showMaskGraphic);
    auto* fade = window->getComponent<FadeGroup>();
    EXPECT_FLOAT_EQ(fade->alpha, 0.25f);
    // Both flags start out true in a new group, as the fade test below relies on, so false can
    // only have come from the scene.
    EXPECT_FALSE(fade->interactable);
    EXPECT_FALSE(fade->blocksInput);
    auto* image = window->findChild("Picture")->getComponent<Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->referenceName(), "Diagrams/3/07");
    // Exact comparison works because 1, 0.5, 0.25 and 0.75 all have exact float values.
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_TRUE(image->hideWithoutSprite);
    auto* text = window->findChild("Label")->getComponent<Text>();
    EXPECT_EQ(text->text, "Hello");
    EXPECT_FLOAT_EQ(text->fontSize, 20);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->align, TextAlign::Left);
    EXPECT_TRUE(text->raycastTarget);
    // One entry means the sprite was resolved once and the Text, which names no font, asked for
    // nothing.
    EXPECT_EQ(asked, std::vector<std::string>{"Diagrams/3/07"});
}

// A misspelt field must fail the whole load, not be skipped, or typing errors in scene files would
// go unnoticed. Image is a registered type, so only "colour" can be the cause.
TEST(UiComponents, UnknownFieldNamesAreSceneErrors) {
    Registry registry;
    registerUiTypes(registry);
    SceneLoader loader(registry);
    std::string error;
    auto scene = loader.loadText(R"({"name": "Bad", "objects": [{"name": "A", "components": [{"type": "Image", "colour": [1, 1, 1, 1]}]}]})",
                                 "bad.json", error);
    EXPECT_FALSE(scene);
    EXPECT_NE(error.find("colour"), std::string::npos) << error;
}

// A chain of three nested 100 x 100 rects, built anew for each test, with no fade groups or masks
// until a test adds them.
class UiHelpers : public testing::Test {
protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>("Helpers");
        root_ = scene->createRoot("Root");
        middle_ = root_->createChild("Middle");
        leaf_ = middle_->createChild("Leaf");
        for (SceneObject* o : {root_, middle_, leaf_}) {
            o->transform().enableRect();
            o->transform().setSize({100, 100});
        }
        // The children keep local position zero, so all three rects are centred on (200, 200) and
        // span 150 to 250 both ways.
        root_->transform().setLocalPosition({200, 200, 0});
        // The scene goes to the engine, which keeps it alive during the test; the three raw
        // pointers own nothing and stay valid because the objects themselves do not move.
        engine_.setScene(std::move(scene));
    }
    Engine engine_;
    SceneObject* root_ = nullptr;
    SceneObject* middle_ = nullptr;
    SceneObject* leaf_ = nullptr;
};

TEST_F(UiHelpers, FadeGroupsMultiplyAndAnyOpenGroupLetsInputThrough) {
    EXPECT_FLOAT_EQ(fadeAlpha(*leaf_), 1.0f);
    auto& outer = root_->addComponent<FadeGroup>();
    outer.alpha = 0.5f;
    auto& inner = middle_->addComponent<FadeGroup>();
    inner.alpha = 0.4f;
    // The product of both groups above the leaf: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(fadeAlpha(*leaf_), 0.2f);
    // A group counts for its own object too, while the inner group further down has no effect on
    // the root.
    EXPECT_FLOAT_EQ(fadeAlpha(*root_), 0.5f);
    // A disabled group drops out of the product as if it were absent, leaving 0.5.
    inner.setEnabled(false);
    EXPECT_FLOAT_EQ(fadeAlpha(*leaf_), 0.5f);
    inner.setEnabled(true);

    EXPECT_TRUE(fadeBlocksInput(*leaf_));
    EXPECT_TRUE(fadeInteractable(*leaf_));
    // The inner group still blocks input here, so one group that does not is enough to open
    // everything below it.
    outer.blocksInput = false;
    EXPECT_FALSE(fadeBlocksInput(*leaf_));
    inner.interactable = false;
    EXPECT_FALSE(fadeInteractable(*leaf_));
    EXPECT_TRUE(fadeInteractable(*root_)); // only what lies below a group
}

TEST_F(UiHelpers, MasksAboveDecideWhereAPointPasses) {
    // Middle's rect: x 150..250, y 150..250 (centred on the root's pivot).
    auto& mask = middle_->addComponent<Mask>();
    // The leaf now spans x 230 to 330 and sticks out of the mask, so both points tested next lie
    // inside the leaf and only the mask can tell them apart.
    leaf_->transform().setLocalPosition({80, 0, 0});
    EXPECT_TRUE(passesMasks(*leaf_, {240, 200, 0}));
    EXPECT_FALSE(passesMasks(*leaf_, {260, 200, 0}));
    // The exact corner is inside: the mask's edges belong to it.
    EXPECT_TRUE(mask.contains({150, 150, 0}));
    // The own mask counts only when asked.
    EXPECT_FALSE(passesMasks(*middle_, {260, 200, 0}, true));
    EXPECT_TRUE(passesMasks(*middle_, {260, 200, 0}, false));
    mask.setEnabled(false);
    EXPECT_TRUE(passesMasks(*leaf_, {260, 200, 0}));
    // Needed for the last check, since a disabled mask lets every point pass.
    mask.setEnabled(true);
    // A mask squashed to a line contains nothing.
    middle_->transform().setLocalScale({0, 1, 1});
    // The point lies on the line itself, at the mask's centre, and is still refused.
    EXPECT_FALSE(passesMasks(*leaf_, {200, 200, 0}));
}

} // namespace
} // namespace tessavel
