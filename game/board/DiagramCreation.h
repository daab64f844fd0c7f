#pragma once
// The board builder on the game screen's board object "Diagram".
//
// Before the first frame it turns the current level's data into what the player sees:
// the board shape as empty cells, hurdles as blocked cells, every other cell hidden at
// scale zero with its share of the picture (for the final reveal), and the level's pieces
// in the two trays (outline tray `blankBase`, colour tray `colorBase`). 0.3 s later it
// freezes the tray layouts and builds the hint table.
//
// The board's 42 cells are its children, cell n (1 to 42) the n-th child. Every cell that
// needs a part of the picture gets a picture layer: a copy of `textureholder` (the whole
// level picture, aligned with the board) under the cell, clipped by the cell's mask. Those
// are the hidden cells and the pieces' colour cells (whose layer lies as it would under the
// board cell they stand for); the board cells and the piece outlines never get one, so the
// build makes nothing that it then destroys.
//
// Malformed level data (a part that is not a cell number, a cell outside 1 to 42, more than
// 8 pieces, a piece cell off the board or on a hurdle, a missing quest or level, an
// unreadable working copy) is logged at error level naming the working copy's line and
// column where it has them, quest, level and what is wrong, and no board is built.

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/ui/Text.h"
#include "game/board/levelfile/LevelFile.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessavel {

class DiagramCreation : public Component {
    TESSAVEL_COMPONENT(DiagramCreation)
public:
    glm::vec3 center{0.0f};
    int next = -1;
    ObjectHandle blankBase;
    ObjectHandle colorBase;
    ObjectHandle hintblocksParent;
    Template textureholder;
    std::vector<std::string> option;
    SharedText jsonString; // the working copy's text, shared with the kept parse
    std::shared_ptr<const JsonValue> jSONData;
    std::vector<std::string> blockNumbers;
    std::vector<std::string> hurdleNumbers;
    std::vector<std::string> optionNumbers;
    std::vector<ObjectHandle> blockObjects;
    std::vector<ObjectHandle> optionBlankbases;
    std::vector<ObjectHandle> optionColorObjects;
    std::vector<ObjectHandle> tempblockObjects;
    std::vector<ObjectHandle> Hint_objects;
    std::map<std::string, std::vector<ObjectHandle>> Hint_dictionary;
    Handle<Text> totalhints;
    ObjectHandle shoppanel;
    SpritePtr WhiteSprite;

    // The pieces of the current level, in tray order; outlives the screen.
    static std::vector<ObjectHandle> colorBackgroundObject;
    // Position in colorBackgroundObject of the next piece a hint looks at.
    static int hint_index;

    void readJSONData();
    void diagramCreation();
    void valueInitialization();
    void ResetPositionandColorBlockGeneration(glm::vec3 difference);
    void disableHorizontalLayout();

    // Collects the hint cells (every child of hintblocksParent) at once, then waits a frame.
    Routine GetHintBlocks();
    // Shows the hint balance on totalhints.
    void set_text();
    // Builds the hint table (piece's slot name -> its hint cells) and starts the hints over.
    void Set_HintBlocks();
    // The hint button: shows where the next piece belongs for one hint, sending it back to its
    // slot when it lies at a wrong place; with no hints left it opens the shop instead.
    void UseHint();

    // Whether the last build made a board (false after malformed level data).
    bool built() const { return built_; }

protected:
    void start() override;

private:
    // A level's three texts and where the working copy holds each of them ("Data"[0] to [2]).
    struct PlacedLevel {
        LevelTexts texts;
        const JsonValue* data[3] = {nullptr, nullptr, nullptr};
    };
    bool lookUpLevel(int quest, int level, PlacedLevel& out);
    bool validate(int quest, int level, const PlacedLevel& placed);
    // Logs "level data: data.json:LINE:COLUMN: quest Q level L: what" (no place when `at` has none).
    void levelError(int quest, int level, const JsonValue* at, const std::string& what) const;
    void makePictureLayer(SceneObject& under, const SceneObject& cell, const SpritePtr& picture);
    void buildTray();
    // Sizes the level's slots to its pieces and sets their tray scale (see buildTray).
    void fitTray();
    SceneObject* blockObject(const std::string& number) const;
    void showHint(SceneObject& piece);
    const std::vector<ObjectHandle>* hintCellsOf(SceneObject& piece) const;

    bool built_ = false;
    SpritePtr levelPicture_; // while a board is built
    // The hint table of this visit exists (hints before it are refused).
    bool hintTableBuilt_ = false;
};

// The parts of `text` between `separator`s, as the level file splits them (an empty text
// gives one empty part), copied for the builder's text fields.
std::vector<std::string> splitText(std::string_view text, char separator);

} // namespace tessavel
