// Pictures shown at their own shape in every place the game shows them: a red disc in the
// picture measures as round on the board once the level is solved, on the level-complete
// panel, in the shared PNG, in the My pictures list and in a level list tile, for a picture
// stored at the board's shape (432 x 504) and for an own picture an older version stored
// square (512 x 512), which is fitted rather than stretched.

#include "tests/game/GameFixture.h"
#include "tests/support/Disc.h"

#include "engine/backend/Renderer.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "game/board/levelfile/LevelFile.h"
#include "game/mypics/MyPictures.h"
#include "game/state/CurrentLevel.h"
#include "game/play/Compare.h"

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;

struct ShapeCase {
    const char* name;
    int width, height;
};

class PictureShape : public GameFixture, public testing::WithParamInterface<ShapeCase> {
protected:
    void TearDown() override {
        playQuestLevels();
        GameFixture::TearDown();
    }

    // Adds an own picture whose stored file is a disc picture of the case's size; a square
    // one as an older version stored it, without a thumbnail beside it.
    std::string addDiscPicture() {
        std::string error;
        const std::vector<std::uint8_t> png = discPicture(432, 504)->encodePng(error);
        const AddOutcome added = myPicturesOf(*engine)->add(png);
        EXPECT_TRUE(added.added) << added.detail;
        const fs::path folder = myPicturesOf(*engine)->folder();
        if (GetParam().width != 432 || GetParam().height != 504) {
            const std::shared_ptr<Picture> stored = discPicture(GetParam().width, GetParam().height);
            EXPECT_TRUE(stored->savePng(folder / (added.id + ".png"), error)) << error;
            fs::remove(folder / (added.id + ".thumb.png"));
        }
        // Read afresh, as at the next start.
        engine->setService(std::make_shared<MyPictures>(folder.parent_path()));
        return added.id;
    }

    // The disc as drawn inside an object's rect on the screen now.
    DiscExtent drawnIn(const SceneObject& object) {
        const std::shared_ptr<Picture> shot = captureScreen(*engine);
        const ScreenBox box = screenBoxOf(object);
        const int height = shot->height();
        return discExtent(*shot, static_cast<int>(box.min.x), height - static_cast<int>(box.max.y), static_cast<int>(box.max.x),
                          height - static_cast<int>(box.min.y));
    }

    // Drags every piece of the own level onto its cells.
    void solve(const OwnLevelTexts& level) {
        const std::vector<std::string_view> pieces = splitList(level.texts.pieces, '-');
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            std::vector<int> cells;
            for (std::string_view c : splitList(pieces[k], ',')) cells.push_back(*parseCellNumber(c));
            drag(screen(piece(static_cast<int>(k))->child(0)), placeOf(cells));
        }
    }
};

// Round within a few pixels (the board's cells have seams between them), and as large as
// `diameter` across.
void expectRound(const DiscExtent& disc, int diameter, const char* where) {
    ASSERT_TRUE(disc.found()) << where;
    EXPECT_NEAR(disc.across, disc.down, 6) << where << ": " << disc.across << " across, " << disc.down << " down";
    EXPECT_NEAR(disc.across, diameter, 8) << where;
}

TEST_P(PictureShape, OnTheBoardThePanelAndInTheSharedPicture) {
    const std::string id = addDiscPicture();
    // Its first level two pieces of two cells and no hurdles, whatever the level generator
    // makes: every other cell grows in with its part of the picture once the pieces lie.
    const fs::path levels = myPicturesOf(*engine)->folder() / (id + ".levels.json");
    nlohmann::json data = nlohmann::json::parse(std::ifstream(levels));
    data["Quest"][0]["Level"][0]["Data"] = {"", "15,16,21,22", "15,16-21,22"};
    std::ofstream(levels) << data.dump();
    engine->setService(std::make_shared<MyPictures>(myPicturesOf(*engine)->folder().parent_path()));
    playOwnLevel(id, 0);
    openGame(0, 0);
    stepSeconds(0.4);
    const std::optional<OwnLevelTexts> level = playedOwnLevel(*engine);
    ASSERT_TRUE(level);
    solve(*level);
    ASSERT_TRUE(piece(0)->getComponent<Compare>()->Replace);

    // The panel: its picture 372 across at most, so the disc 0.6 of that.
    stepSeconds(3.3);
    ASSERT_TRUE(at("UiCanvas/Panel")->activeInHierarchy());
    expectRound(drawnIn(*at("UiCanvas/Panel/Card/Frame/Picture")), 223, "panel");

    // The board, every cell grown in, with the panel and the praise over the board out of
    // the way (the praise drawn is random, and a wide one covers the disc's widest row):
    // 528 across.
    stepSeconds(2.5);
    at("UiCanvas/Panel")->setActive(false);
    at("Canvas/ComplementImage")->setActive(false);
    expectRound(drawnIn(*board()), 317, "board");

    // The shared picture is the board's shape whatever the stored picture's.
    piece(0)->getComponent<Compare>()->ShareImage();
    std::string error;
    const std::shared_ptr<Picture> shared = Picture::loadPng(dataDir / "screenshot.png", error);
    ASSERT_TRUE(shared) << error;
    EXPECT_EQ(shared->width(), 432);
    EXPECT_EQ(shared->height(), 504);
    expectRound(discExtent(*shared), 259, "shared picture");
}

TEST_P(PictureShape, InTheMyPicturesList) {
    addDiscPicture();
    ASSERT_TRUE(engine->loadSceneFileNow(assetsDir() / "scenes" / "mypics.json", kMyPicturesScene));
    stepSeconds(0.2);
    // The thumbnail fills its 190 x 190 window.
    expectRound(drawnIn(*at("Canvas/PictureScroll/pictureList/Picture0/Frame")), 114, "My pictures list");
}

INSTANTIATE_TEST_SUITE_P(Stored, PictureShape,
                         testing::Values(ShapeCase{"AtTheBoardsShape", 432, 504}, ShapeCase{"SquareFromAnOlderVersion", 512, 512}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level list tile's thumbnail (a level picture's small copy is 144 x 168) fills its square
// window at the picture's shape.
class LevelTile : public GameFixture {};

TEST_F(LevelTile, ShowsThePictureAtItsShape) {
    ASSERT_TRUE(engine->loadSceneFileNow(assetsDir() / "scenes" / "levels.json", 2));
    engine->step();
    SceneObject* tile = at("Canvas/LevelScroll/levelList/Level0/Picture");
    Image* thumbnail = tile->findChild("Thumbnail")->getComponent<Image>();
    const std::shared_ptr<Picture> disc = discPicture(144, 168);
    thumbnail->sprite = std::make_shared<Sprite>(disc, PixelRect{0, 0, 144, 168}, "disc");
    engine->step();
    const DiscExtent drawn = [&] {
        const std::shared_ptr<Picture> shot = captureScreen(*engine);
        const ScreenBox box = screenBoxOf(*tile);
        return discExtent(*shot, static_cast<int>(box.min.x), shot->height() - static_cast<int>(box.max.y),
                          static_cast<int>(box.max.x), shot->height() - static_cast<int>(box.min.y));
    }();
    expectRound(drawn, 80, "level list tile");
}

} // namespace
} // namespace tessavel::test
