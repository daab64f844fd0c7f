// Building the board and the trays of a level from its data.

#include "tests/game/GameFixture.h"

#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "game/play/ColliderCollision.h"
#include "game/state/ProgressKeys.h"

#include <glm/geometric.hpp>

namespace tessavel::test {
namespace {

std::string spriteOf(SceneObject* o) {
    Image* image = o ? o->getComponent<Image>() : nullptr;
    return image && image->sprite ? image->sprite->referenceName() : "";
}

using BoardTest = GameFixture;

// Board 1..10, hurdle 5 (in the board) and hurdle 20 (outside it: never seen).
TEST_F(BoardTest, CellStatesAfterBuilding) {
    writeLevel(0, 0, {"5,20", "1,2,3,4,5,6,7,8,9,10", "1,2,3-4,10-6,7,8,9"});
    openGame(0, 0);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE("board cell " + std::to_string(n));
        EXPECT_TRUE(cell(n)->activeSelf());
        EXPECT_EQ(cell(n)->tag(), "Empty");
        EXPECT_EQ(spriteOf(cell(n)), "cell");
        EXPECT_EQ(cell(n)->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(cell(n)->childCount(), 0u);
        EXPECT_EQ(cell(n)->getComponent<Mask>(), nullptr);
    }
    EXPECT_EQ(cell(5)->name(), "hurdle1");
    EXPECT_EQ(cell(5)->tag(), "Full");
    EXPECT_EQ(spriteOf(cell(5)), "block");
    EXPECT_EQ(cell(5)->childCount(), 0u);
    for (int n = 11; n <= 42; ++n) {
        SCOPED_TRACE("hidden cell " + std::to_string(n));
        EXPECT_EQ(cell(n)->transform().localScale(), glm::vec3(0.0f));
        EXPECT_EQ(cell(n)->childCount(), 1u);
        EXPECT_NE(cell(n)->getComponent<Mask>(), nullptr);
        EXPECT_EQ(spriteOf(cell(n)->child(0)), "Diagrams/0/00");
        if (n == 20) continue;
        EXPECT_FALSE(cell(n)->activeSelf());
    }
    // A hurdle outside the board: active, but at scale zero, so never seen.
    EXPECT_TRUE(cell(20)->activeSelf());
    EXPECT_EQ(cell(20)->name(), "hurdle2");
    EXPECT_EQ(cell(20)->tag(), "Full");
    EXPECT_EQ(spriteOf(cell(20)), "block");
    // Entry 0 of the board's list, the board itself, stays as laid out.
    EXPECT_TRUE(board()->activeSelf());
    EXPECT_EQ(board()->childCount(), 42u);
}

TEST_F(BoardTest, AHurdleListBeginningWithACommaMarksNoHurdle) {
    writeLevel(0, 0, {",5", "1,2,3,4,5,6", "1,2,3-4,5,6"});
    openGame(0, 0);
    EXPECT_EQ(cell(5)->tag(), "Empty");
    EXPECT_NE(cell(5)->name(), "hurdle1");
}

struct TrayCase {
    const char* name;
    TestLevel level;
    int pieces;
    bool secondRow;
};

class TrayTest : public GameFixture, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(TrayTest, SlotsRowsAndLayoutFreeze) {
    const TrayCase& c = GetParam();
    writeLevel(2, 4, c.level);
    openGame(2, 4);
    ASSERT_EQ(DiagramCreation::colorBackgroundObject.size(), static_cast<std::size_t>(c.pieces));
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("place " + std::to_string(k));
        const bool used = k < c.pieces;
        EXPECT_EQ(piece(k)->parent()->activeSelf(), used);
        std::string row = k < 4 ? "Row0" : "Row1";
        EXPECT_EQ(at("Canvas/BlankTray/" + row + "/Slot" + std::to_string(k))->activeSelf(), used);
        if (used) {
            EXPECT_EQ(DiagramCreation::colorBackgroundObject[static_cast<std::size_t>(k)].get(), piece(k));
        }
    }
    for (const char* tray : {"Canvas/ColorTray", "Canvas/BlankTray"}) {
        SCOPED_TRACE(tray);
        EXPECT_EQ(at(std::string(tray) + "/Row1")->activeSelf(), c.secondRow);
        EXPECT_TRUE(at(std::string(tray))->getComponent<VerticalLayoutGroup>()->enabled());
    }
    stepSeconds(0.35);
    for (const char* tray : {"Canvas/ColorTray", "Canvas/BlankTray"}) {
        SCOPED_TRACE(tray);
        EXPECT_FALSE(at(std::string(tray))->getComponent<VerticalLayoutGroup>()->enabled());
        EXPECT_FALSE(at(std::string(tray) + "/Row0")->getComponent<HorizontalLayoutGroup>()->enabled());
        EXPECT_EQ(at(std::string(tray) + "/Row1")->getComponent<HorizontalLayoutGroup>()->enabled(), !c.secondRow);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, TrayTest,
                         ::testing::Values(TrayCase{"three", {"", "1,2,3,7,8,9", "1,2-3,9-7,8"}, 3, false},
                                           TrayCase{"five", {"", "1,2,3,7,8,9,13", "1,2-3-9-7,8-13"}, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Colour cells keep their board cells' arrangement with their mean on the piece's pivot,
// and lie over the outline cells while the piece rests in its slot.
TEST_F(BoardTest, PieceCellsKeepTheBoardArrangement) {
    writeLevel(0, 0, {"", "1,2,3,8,14,15,16", "1,2,3,8-14,15,16"});
    openGame(0, 0);
    stepSeconds(0.35);
    const std::vector<std::vector<int>> pieces = {{1, 2, 3, 8}, {14, 15, 16}};
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        SCOPED_TRACE("piece " + std::to_string(k));
        SceneObject* p = piece(static_cast<int>(k));
        SceneObject* outline = at("Canvas/BlankTray/Row0/Slot" + std::to_string(k) + "/Outline");
        ASSERT_EQ(p->childCount(), pieces[k].size());
        ASSERT_EQ(outline->childCount(), pieces[k].size());
        glm::vec3 mean(0.0f), boardMean(0.0f);
        for (std::size_t j = 0; j < pieces[k].size(); ++j) {
            SceneObject* colorCell = p->child(j);
            SceneObject* outlineCell = outline->child(j);
            EXPECT_EQ(colorCell->name(), "ColorBlock" + std::to_string(pieces[k][j]));
            EXPECT_EQ(outlineCell->name(), "Block" + std::to_string(pieces[k][j]));
            EXPECT_EQ(colorCell->tag(), "Full");
            EXPECT_EQ(outlineCell->tag(), "Full");
            EXPECT_EQ(spriteOf(colorCell), "7");
            EXPECT_NE(colorCell->getComponent<Mask>(), nullptr);
            EXPECT_NE(colorCell->getComponent<ColliderCollision>(), nullptr);
            EXPECT_NE(colorCell->getComponent<BoxCollider>(), nullptr);
            EXPECT_EQ(colorCell->childCount(), 1u) << "the colour cell keeps its picture layer";
            EXPECT_EQ(outlineCell->childCount(), 0u);
            EXPECT_EQ(outlineCell->getComponent<BoxCollider>(), nullptr);
            EXPECT_LT(glm::distance(colorCell->transform().position(), outlineCell->transform().position()), 1e-3f);
            mean += colorCell->transform().localPosition();
            boardMean += cell(pieces[k][j])->transform().localPosition();
        }
        mean /= static_cast<float>(pieces[k].size());
        boardMean /= static_cast<float>(pieces[k].size());
        EXPECT_LT(glm::length(mean), 1e-3f);
        for (std::size_t j = 0; j < pieces[k].size(); ++j) {
            glm::vec3 offset = p->child(j)->transform().localPosition();
            glm::vec3 boardOffset = cell(pieces[k][j])->transform().localPosition() - boardMean;
            EXPECT_LT(glm::distance(offset, boardOffset), 1e-3f);
        }
        EXPECT_LT(glm::distance(p->transform().position(), outline->transform().position()), 1e-3f);
    }
    // The board cells that were copied lost their picture layers; the copies kept theirs.
    for (int n : {1, 2, 3, 8, 14, 15, 16}) EXPECT_EQ(cell(n)->childCount(), 0u);
}

// A cell written "07" is cell 7 everywhere: on the board, in its piece's names and in the hint table.
TEST_F(BoardTest, ACellWrittenWithALeadingZeroIsThatCell) {
    writeLevel(0, 0, {"02", "1,02,3,07,8", "1,07,8-3"});
    openGame(0, 0);
    stepSeconds(0.35);
    EXPECT_EQ(cell(2)->name(), "hurdle1");
    for (int n : {1, 3, 7, 8}) EXPECT_EQ(cell(n)->tag(), "Empty") << "cell " << n;
    ASSERT_EQ(piece(0)->childCount(), 3u);
    EXPECT_EQ(piece(0)->child(1)->name(), "ColorBlock7");
    EXPECT_EQ(at("Canvas/BlankTray/Row0/Slot0/Outline")->child(1)->name(), "Block7");
    DiagramCreation* builder = board()->getComponent<DiagramCreation>();
    ASSERT_EQ(builder->Hint_dictionary.size(), 2u);
    std::size_t hinted = 0;
    for (const auto& [slot, cells] : builder->Hint_dictionary) hinted += cells.size();
    EXPECT_EQ(hinted, 4u) << "every piece cell finds its hint cell";
}

TEST_F(BoardTest, OpeningTheScreenAgainKeepsOnlyTheNewPieces) {
    writeLevel(0, 0, {"", "1,2,3", "1-2-3"});
    openGame(0, 0);
    ASSERT_EQ(DiagramCreation::colorBackgroundObject.size(), 3u);
    writeLevel(0, 0, {"", "1,2", "1,2"});
    openGame(0, 0);
    ASSERT_EQ(DiagramCreation::colorBackgroundObject.size(), 1u);
    EXPECT_EQ(DiagramCreation::colorBackgroundObject[0].get(), piece(0));
}

// A visit makes only what it keeps: the hidden cells' picture layers, and per piece cell an
// outline cell, a colour cell and its picture layer; nothing is destroyed in the frame that
// made it and no component is removed, through the build and the layout freeze after it.
TEST_F(BoardTest, AVisitMakesOnlyWhatItKeeps) {
    // 12 board cells (one a hurdle): 11 piece cells, 30 hidden cells.
    writeLevel(0, 0, {"12", "1,2,3,4,5,6,7,8,9,10,11,12", "1,2,7-3,8,9-4,5,10-6,11"});
    openGame(0, 0);
    const Engine::ObjectCounts before = engine->objectCounts();
    openGame(0, 0);
    stepSeconds(1.0);
    const Engine::ObjectCounts& after = engine->objectCounts();
    EXPECT_EQ(after.made - before.made, 30 + 3 * 11);
    EXPECT_EQ(after.shortLived - before.shortLived, 0);
    EXPECT_EQ(after.destroyed - before.destroyed, 0);
    EXPECT_EQ(after.componentsRemoved - before.componentsRemoved, 0);
}

struct MalformedCase {
    const char* name;
    TestLevel level;
    const char* says;
};

class MalformedLevelTest : public GameFixture, public ::testing::WithParamInterface<MalformedCase> {};

// The board builder refuses malformed data with one error line and builds nothing.
TEST_P(MalformedLevelTest, IsReportedAndBuildsNoBoard) {
    const MalformedCase& c = GetParam();
    writeLevel(4, 12, c.level);
    const std::size_t before = Log::count();
    openGame(4, 12);
    std::vector<LogLine> lines = Log::lines(before);
    auto said = std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.find("quest 4 level 12") != std::string::npos &&
               l.text.find(c.says) != std::string::npos;
    });
    EXPECT_NE(said, lines.end()) << "no error line saying " << c.says;
    for (int n = 1; n <= 42; ++n) EXPECT_FALSE(cell(n)->activeSelf()) << "cell " << n;
    EXPECT_TRUE(DiagramCreation::colorBackgroundObject.empty());
    stepSeconds(0.5); // the game keeps running
    EXPECT_EQ(engine->scene().name(), "Game");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedLevelTest,
    ::testing::Values(MalformedCase{"NotANumber", {"", "1,2,x", "1,2"}, "\"x\" is not a number"},
                      MalformedCase{"CellOutsideTheGrid", {"", "1,2,43", "1,2,43"}, "cell 43 is outside 1 to 42"},
                      MalformedCase{"NinePieces", {"", "1,2,3,4,5,6,7,8,9", "1-2-3-4-5-6-7-8-9"}, "9 pieces"},
                      MalformedCase{"EmptyPart", {"", "1,,2", "1,2"}, "\"\" is not a number"},
                      MalformedCase{"SignedCell", {"", "1,2,+3", "1,2,+3"}, "\"+3\" is not a number"},
                      MalformedCase{"PieceOffTheBoard", {"", "1,2,3", "1,2-9"}, "piece \"9\" has cell 9, which is not a board cell"},
                      MalformedCase{"PieceOnAHurdle", {"2", "1,2,3", "1-2,3"}, "piece \"2,3\" has cell 2, which is a hurdle"}),
    [](const auto& info) { return std::string(info.param.name); });

// The working copy is parsed once and kept between visits of the game screen, and read
// again as soon as it changed on disk.
TEST_F(BoardTest, TheLevelDataIsReadAgainOnlyWhenItsFileChanged) {
    writeLevel(0, 0, {"", "1,2,3,4", "1,2-3,4"});
    openGame(0, 0);
    EXPECT_EQ(DiagramCreation::colorBackgroundObject.size(), 2u);
    auto tree = [&] { return engine->findComponents<DiagramCreation>(true).at(0)->jSONData; };
    const auto first = tree();
    openGame(0, 0);
    EXPECT_EQ(tree(), first) << "the same parsed level data on a second visit";
    writeLevel(0, 0, {"", "1,2,3,4", "1,2,3-4"});
    openGame(0, 0);
    EXPECT_NE(tree(), first);
    EXPECT_EQ(DiagramCreation::colorBackgroundObject.size(), 2u);
    writeLevel(0, 0, {"", "1,2,3,4", "1,2,3,4"});
    openGame(0, 0);
    EXPECT_EQ(DiagramCreation::colorBackgroundObject.size(), 1u);
}

// A level's error points into the working copy: the entry at fault, or the list that lacks
// the level, by line and column.
TEST_F(BoardTest, ALevelErrorNamesItsLineAndColumnInTheWorkingCopy) {
    std::ofstream(dataDir / "data.json") << "{\"Quest\": [\n"
                                            "  {\"Level\": [\n"
                                            "    {\"Data\": [\"\", \"1,2\", \"1,2\"]},\n"
                                            "    {\"Data\": [\"\", \"1,x\", \"1\"]}\n"
                                            "  ]}\n"
                                            "]}\n";
    for (const auto& [level, says] : {std::pair{1, "level data: data.json:4:19: quest 0 level 1: Data[1]: \"x\" is not a number"},
                                      std::pair{5, "level data: data.json:2:13: quest 0 level 5: no such level"}}) {
        SCOPED_TRACE(says);
        const std::size_t before = Log::count();
        openGame(0, level);
        bool said = false;
        for (const LogLine& l : Log::lines(before)) said |= l.level == LogLevel::Error && l.text == says;
        EXPECT_TRUE(said);
        EXPECT_TRUE(DiagramCreation::colorBackgroundObject.empty());
    }
}

// Headless, nothing is drawn, so no picture is decoded: pictures decode when first drawn or read.
TEST_F(BoardTest, AHeadlessGameScreenDecodesNoPicture) {
    const auto before = Picture::decodedCount();
    openGame(0, 0);
    stepSeconds(1.0);
    EXPECT_FALSE(DiagramCreation::colorBackgroundObject.empty());
    EXPECT_EQ(Picture::decodedCount(), before);
    auto picture = engine->service<ResourceLoader>()->picture(keys::picturePath(0, 0));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->pixelsReady()) << "the level's picture was decoded";
}

TEST_F(BoardTest, AMissingLevelOrUnreadableFileBuildsNoBoard) {
    std::ofstream(dataDir / "data.json") << R"({"Quest": [{"Level": []}]})";
    std::size_t before = Log::count();
    openGame(0, 3);
    bool said = false;
    for (const LogLine& l : Log::lines(before)) said |= l.text.find("quest 0 level 3: no such level") != std::string::npos;
    EXPECT_TRUE(said);
    // A folder in the file's place cannot be read (a file that is not JSON is replaced: MoveJSONTest).
    std::filesystem::remove(dataDir / "data.json");
    std::filesystem::create_directory(dataDir / "data.json");
    before = Log::count();
    openGame(0, 0);
    said = false;
    for (const LogLine& l : Log::lines(before)) said |= l.level == LogLevel::Error && l.text.find("level data") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_TRUE(DiagramCreation::colorBackgroundObject.empty());
}

} // namespace
} // namespace tessavel::test
