// The tray on every level: each piece inside the screen, clear of every other piece, in
// both trays alike, at one tray scale, for the 300 levels the game ships and for the levels
// made for players' own pictures.

#include "tests/game/GameFixture.h"

#include "engine/ui/FocusNavigator.h"
#include "game/board/levelfile/LevelGenerator.h"
#include "game/play/Compare.h"

#include <sstream>

namespace tessavel::test {
namespace {

// The screen the canvas fills, in logical pixels.
constexpr glm::vec2 kScreen{720.0f, 1280.0f};
// Nothing of a piece comes nearer the screen's edge, or another piece, than this.
constexpr float kEdgeRoom = 8.0f;
constexpr float kPieceGap = 12.0f;

class TrayFit : public GameFixture {
protected:
    // The screen box around all of an object's cells (its children with rects).
    static ScreenBox cellsBox(const SceneObject& holder) {
        ScreenBox box;
        bool any = false;
        for (std::size_t i = 0; i < holder.childCount(); ++i) {
            const ScreenBox b = screenBoxOf(*holder.child(i));
            if (b.empty()) continue;
            box = any ? ScreenBox{glm::min(box.min, b.min), glm::max(box.max, b.max)} : b;
            any = true;
        }
        return box;
    }
    // How far apart two boxes are (negative when they overlap).
    static float gap(const ScreenBox& a, const ScreenBox& b) {
        return std::max({b.min.x - a.max.x, a.min.x - b.max.x, b.min.y - a.max.y, a.min.y - b.max.y});
    }

    // Opens the first `count` levels of the working copy in turn (quest by quest) and returns
    // what is wrong with their trays, one line per fault, each naming the level.
    std::string faultsOverLevels(int count = 300) {
        std::ostringstream faults;
        for (int q = 0; q < 10; ++q) {
            for (int l = 0; l < 30 && q * 30 + l < count; ++l) {
                openGame(q, l);
                stepSeconds(0.4); // past the layout freeze
                const std::string where = "level " + std::to_string(q) + "/" + std::to_string(l) + ": ";
                const std::vector<ObjectHandle>& pieces = DiagramCreation::colorBackgroundObject;
                if (pieces.empty()) faults << where << "no pieces\n";
                std::vector<ScreenBox> boxes;
                for (std::size_t k = 0; k < pieces.size(); ++k) {
                    SceneObject* piece = pieces[k].get();
                    SceneObject* outline = at("Canvas/BlankTray/" + std::string(k < 4 ? "Row0" : "Row1") + "/Slot" +
                                              std::to_string(k) + "/Outline");
                    if (!piece || !outline) continue;
                    const ScreenBox box = cellsBox(*piece);
                    boxes.push_back(box);
                    if (box.min.x < kEdgeRoom || box.min.y < kEdgeRoom || box.max.x > kScreen.x - kEdgeRoom ||
                        box.max.y > kScreen.y - kEdgeRoom)
                        faults << where << "piece " << k << " reaches the screen's edge: x " << box.min.x << " to " << box.max.x
                               << ", y " << box.min.y << " to " << box.max.y << "\n";
                    const ScreenBox outlined = cellsBox(*outline);
                    if (glm::distance(box.min, outlined.min) > 0.01f || glm::distance(box.max, outlined.max) > 0.01f)
                        faults << where << "piece " << k << " does not lie over its outline\n";
                    const float scale = piece->transform().localScale().x;
                    if (scale != piece->getComponent<Compare>()->trayScale || scale > Compare::kTrayScale ||
                        scale != pieces.front()->transform().localScale().x)
                        faults << where << "piece " << k << " rests at scale " << scale << "\n";
                }
                for (std::size_t a = 0; a < boxes.size(); ++a)
                    for (std::size_t b = a + 1; b < boxes.size(); ++b)
                        if (gap(boxes[a], boxes[b]) < kPieceGap)
                            faults << where << "pieces " << a << " and " << b << " are " << gap(boxes[a], boxes[b]) << " apart\n";
            }
        }
        return faults.str();
    }
};

TEST_F(TrayFit, EveryShippedLevelKeepsItsPiecesInsideTheScreenAndApart) {
    std::filesystem::copy_file(assetsDir() / "data.json", dataDir / "data.json");
    EXPECT_EQ(faultsOverLevels(), "");
}

TEST_F(TrayFit, EveryLevelOfOwnPicturesKeepsItsPiecesInsideTheScreenAndApart) {
    // Twelve pictures' levels, five each, in the first places of a working copy (making them is
    // the slow part, several seconds a picture under the sanitizers).
    constexpr int kPictures = 12;
    std::ifstream in(assetsDir() / "data.json");
    nlohmann::json data = nlohmann::json::parse(in);
    for (int p = 0; p < kPictures; ++p) {
        const std::vector<LevelTexts> levels = generatePictureLevels(0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(p + 1));
        for (int k = 0; k < pictureLevelCount; ++k) {
            const int at = p * pictureLevelCount + k;
            const LevelTexts& texts = levels[static_cast<std::size_t>(k)];
            data["Quest"][at / 30]["Level"][at % 30]["Data"] = {texts.hurdles, texts.board, texts.pieces};
        }
    }
    std::ofstream(dataDir / "data.json") << data.dump();
    EXPECT_EQ(faultsOverLevels(kPictures * pictureLevelCount), "");
}

// A made-up row of four pieces four cells wide each: too wide for the tray at half the
// board's size, so every piece of the level rests smaller, still apart and on the screen,
// and returns to that size when sent back.
TEST_F(TrayFit, PiecesTooWideForTheTrayRestSmallerAndGoBackAtThatSize) {
    writeLevel(0, 0, {"", "1,2,3,4,7,8,9,10,13,14,15,16,19,20,21,22", "1,2,3,4-7,8,9,10-13,14,15,16-19,20,21,22"});
    openGame(0, 0);
    stepSeconds(0.4);
    const float scale = piece(0)->getComponent<Compare>()->trayScale;
    EXPECT_LT(scale, Compare::kTrayScale);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(piece(k)->transform().localScale().x, scale) << "piece " << k;
    EXPECT_GE(gap(cellsBox(*piece(0)), cellsBox(*piece(1))), kPieceGap);
    EXPECT_GE(cellsBox(*piece(0)).min.x, kEdgeRoom);
    EXPECT_LE(cellsBox(*piece(3)).max.x, kScreen.x - kEdgeRoom);

    // Dragged onto the board at board size, dropped where it does not fit: back at tray size.
    const glm::vec2 home = screen(piece(0));
    drag(home, placeOf({37, 38, 39, 40}) + glm::vec2(0.0f, -300.0f));
    EXPECT_FLOAT_EQ(piece(0)->transform().localScale().x, scale);
    EXPECT_LT(glm::distance(screen(piece(0)), home), 1e-3f);
}

} // namespace
} // namespace tessavel::test
