#include "game/board/DiagramCreation.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/UrlReader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "game/mypics/MyPictures.h"
#include "game/board/DataFiles.h"
#include "game/board/levelfile/BoardGrid.h"
#include "game/board/levelfile/LevelRules.h"
#include "game/play/ColliderCollision.h"
#include "game/play/Compare.h"
#include "game/state/ProgressKeys.h"
#include "game/state/CurrentLevel.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdio>

namespace tessavel {

std::vector<ObjectHandle> DiagramCreation::colorBackgroundObject;
int DiagramCreation::hint_index = 0;

void DiagramCreation::describe(TypeBuilder<DiagramCreation>& type) {
    type.field("center", &DiagramCreation::center)
        .field("next", &DiagramCreation::next)
        .field("blankBase", &DiagramCreation::blankBase)
        .field("colorBase", &DiagramCreation::colorBase)
        .field("hintblocksParent", &DiagramCreation::hintblocksParent)
        .field("textureholder", &DiagramCreation::textureholder)
        .field("option", &DiagramCreation::option)
        .field("jsonString", &DiagramCreation::jsonString)
        .field("blockNumbers", &DiagramCreation::blockNumbers)
        .field("hurdleNumbers", &DiagramCreation::hurdleNumbers)
        .field("optionNumbers", &DiagramCreation::optionNumbers)
        .field("blockObjects", &DiagramCreation::blockObjects)
        .field("optionBlankbases", &DiagramCreation::optionBlankbases)
        .field("optionColorObjects", &DiagramCreation::optionColorObjects)
        .field("tempblockObjects", &DiagramCreation::tempblockObjects)
        .field("Hint_objects", &DiagramCreation::Hint_objects)
        .field("Hint_dictionary", &DiagramCreation::Hint_dictionary)
        .field("totalhints", &DiagramCreation::totalhints)
        .field("shoppanel", &DiagramCreation::shoppanel)
        .field("WhiteSprite", &DiagramCreation::WhiteSprite)
        .op("readJSONData", &DiagramCreation::readJSONData)
        .op("diagramCreation", &DiagramCreation::diagramCreation)
        .op("valueInitialization", &DiagramCreation::valueInitialization)
        .op("ResetPositionandColorBlockGeneration", &DiagramCreation::ResetPositionandColorBlockGeneration)
        .op("disableHorizontalLayout", &DiagramCreation::disableHorizontalLayout)
        .routine("GetHintBlocks", &DiagramCreation::GetHintBlocks)
        .op("set_text", &DiagramCreation::set_text)
        .op("Set_HintBlocks", &DiagramCreation::Set_HintBlocks)
        .op("UseHint", &DiagramCreation::UseHint)
        .staticField("colorBackgroundObject", &DiagramCreation::colorBackgroundObject)
        .staticField("hint_index", &DiagramCreation::hint_index);
}

std::vector<std::string> splitText(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::string_view part : splitList(text, separator)) parts.emplace_back(part);
    return parts;
}

namespace {
bool isCollider(const Component& c) { return c.typeName() == BoxCollider::kTypeName; }

// Every object of the subtree, depth-first, inactive ones included: the tray and board lists.
std::vector<SceneObject*> objectList(SceneObject& root) {
    std::vector<SceneObject*> list;
    root.visit([&](SceneObject& o) { list.push_back(&o); });
    return list;
}
} // namespace

// Start sequence: the hint cells and the hint label, then the tray tables, the level data
// and the board.
void DiagramCreation::start() {
    // The pieces' probes land on this board's cells.
    ColliderCollision::board = ObjectHandle(&object());
    startRoutine(&DiagramCreation::GetHintBlocks);
    set_text();
    valueInitialization();
    readJSONData();
    diagramCreation();
}

void DiagramCreation::readJSONData() {
    blockObjects.clear();
    for (SceneObject* o : objectList(object())) blockObjects.emplace_back(o);

    readWorkingLevelData(engine(), "level data", jsonString, jSONData);
}

void DiagramCreation::levelError(int quest, int level, const JsonValue* at, const std::string& what) const {
    std::string where = "level data: ";
    if (at && at->line() > 0) where += placeIn(kWorkingLevelFile, *at) + ": ";
    Log::error(where + "quest " + std::to_string(quest) + " level " + std::to_string(level) + ": " + what);
}

bool DiagramCreation::lookUpLevel(int quest, int level, PlacedLevel& out) {
    const JsonValue* at = jSONData.get();
    auto fail = [&](const std::string& what) {
        levelError(quest, level, at, what);
        return false;
    };
    if (!jSONData) return fail("the level-data file could not be read");
    const JsonValue* quests = jSONData->find("Quest");
    if (!quests || !quests->isArray()) return fail("no \"Quest\" array");
    at = quests;
    if (quest < 0 || static_cast<std::size_t>(quest) >= quests->size()) return fail("no such quest");
    at = &(*quests)[static_cast<std::size_t>(quest)];
    const JsonValue* levels = at->find("Level");
    if (!levels || !levels->isArray()) return fail("no \"Level\" array");
    at = levels;
    if (level < 0 || static_cast<std::size_t>(level) >= levels->size()) return fail("no such level");
    at = &(*levels)[static_cast<std::size_t>(level)];
    const JsonValue* data = at->find("Data");
    if (data) at = data;
    if (!data || !data->isArray() || data->size() < 3) return fail("\"Data\" is not an array of three texts");
    std::string* slots[3] = {&out.texts.hurdles, &out.texts.board, &out.texts.pieces};
    for (std::size_t i = 0; i < 3; ++i) {
        const JsonValue& entry = (*data)[i];
        out.data[i] = &entry;
        at = &entry;
        if (entry.isString()) *slots[i] = entry.string();
        else if (entry.isInteger()) *slots[i] = std::to_string(entry.integer());
        else return fail("Data[" + std::to_string(i) + "] is not a text");
    }
    return true;
}

// The builder's rules are the level file's cell numbers (splitList, parseCellNumber) with
// the board's own leniency: a hurdle list that begins with a comma marks no hurdle.
bool DiagramCreation::validate(int quest, int level, const PlacedLevel& placed) {
    const LevelTexts& texts = placed.texts;
    auto fail = [&](int field, const std::string& what) {
        levelError(quest, level, placed.data[field], "Data[" + std::to_string(field) + "]: " + what);
        return false;
    };
    auto checkCells = [&](std::string_view list, int field) {
        for (std::string_view p : splitList(list, ',')) {
            if (parseCellNumber(p)) continue;
            const std::string part(p);
            const bool digits = !p.empty() && std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits) return fail(field, "\"" + part + "\" is not a number");
            return fail(field, "cell " + part + " is outside 1 to 42");
        }
        return true;
    };
    const bool hurdlesListed = !splitList(texts.hurdles, ',').front().empty();
    if (hurdlesListed && !checkCells(texts.hurdles, 0)) return false;
    if (!checkCells(texts.board, 1)) return false;
    const std::vector<std::string_view> pieces = splitList(texts.pieces, '-');
    if (pieces.size() > static_cast<std::size_t>(maxPiecesPerLevel))
        return fail(2, std::to_string(pieces.size()) + " pieces, more than the tray's " + std::to_string(maxPiecesPerLevel));
    // A piece cell off the board would be an invisible copy, and one on a hurdle could never
    // be placed: either way the level could not be finished.
    grid::CellSet onBoard = 0, hurdles = 0;
    for (std::string_view b : splitList(texts.board, ',')) onBoard |= grid::bitOf(*parseCellNumber(b));
    if (hurdlesListed)
        for (std::string_view h : splitList(texts.hurdles, ',')) hurdles |= grid::bitOf(*parseCellNumber(h));
    for (std::string_view piece : pieces) {
        if (!checkCells(piece, 2)) return false;
        for (std::string_view c : splitList(piece, ',')) {
            const int n = *parseCellNumber(c);
            const std::string quoted = "piece \"" + std::string(piece) + "\" has cell " + std::string(c);
            if (!grid::contains(onBoard, n)) return fail(2, quoted + ", which is not a board cell");
            if (grid::contains(hurdles, n)) return fail(2, quoted + ", which is a hurdle");
        }
    }
    return true;
}

SceneObject* DiagramCreation::blockObject(const std::string& number) const {
    const std::optional<int> n = parseCellNumber(number);
    if (!n || static_cast<std::size_t>(*n) >= blockObjects.size()) return nullptr;
    return blockObjects[static_cast<std::size_t>(*n)].get();
}

// A copy of `textureholder` made under `under` and placed as if it had been put under the
// board with the template's local values and then moved under `cell` keeping its place on
// screen: for a cell's own layer `under` is the cell; for a piece's cell it is the colour
// cell, which carries the layer of the board cell it stands for.
void DiagramCreation::makePictureLayer(SceneObject& under, const SceneObject& cell, const SpritePtr& picture) {
    SceneObject* original = textureholder.get();
    if (!original) return;
    SceneObject* layer = engine().instantiate(*original, &under, false);
    if (auto* image = layer->getComponent<Image>()) image->sprite = picture;
    Transform& placement = layer->transform();
    placement.setWorldMatrixUnder(&cell.transform(), object().transform().childToWorld(placement.localMatrix()));
}

void DiagramCreation::diagramCreation() {
    built_ = false;
    colorBackgroundObject.clear();
    const auto [quest, level] = currentLevel(engine());
    PlacedLevel placed;
    if (playedLevel(engine()).isOwn()) {
        // A level of the player's own picture: checked when it was read, and checked again here as any level.
        const auto own = playedOwnLevel(engine());
        if (!own) return;
        placed.texts = own->texts;
    } else if (!lookUpLevel(quest, level, placed)) {
        return;
    }
    if (!validate(quest, level, placed)) return;
    const LevelTexts& texts = placed.texts;
    if (blockObjects.size() < static_cast<std::size_t>(grid::cellCount) + 1) {
        Log::error("level data: quest " + std::to_string(quest) + " level " + std::to_string(level) +
                   ": the board has " + std::to_string(blockObjects.size() - 1) + " cells, not 42");
        return;
    }

    // The level picture of every layer of this build, looked up once (the quest and level
    // cannot change while the board is built).
    levelPicture_ = playedLevelPicture(engine());
    // Board cells. They show no picture: their pieces' colour cells get the picture layer
    // the board cell would have (ResetPositionandColorBlockGeneration).
    blockNumbers = splitText(texts.board, ',');
    for (const std::string& b : blockNumbers) blockObject(b)->setActive(true);
    // Hiding pass: entry 0, the board itself, is active and so never hidden.
    for (std::size_t i = 0; i <= static_cast<std::size_t>(grid::cellCount); ++i) {
        SceneObject* cell = blockObjects[i].get();
        if (!cell || cell->activeSelf()) continue;
        makePictureLayer(*cell, *cell, levelPicture_);
        cell->addComponent<Mask>();
        cell->transform().setLocalScale(glm::vec3(0.0f));
    }
    // Hurdles.
    hurdleNumbers = splitText(texts.hurdles, ',');
    if (!hurdleNumbers.front().empty()) {
        ResourceLoader* resources = engine().service<ResourceLoader>();
        for (std::size_t k = 0; k < hurdleNumbers.size(); ++k) {
            SceneObject* cell = blockObject(hurdleNumbers[k]);
            cell->setActive(true);
            if (auto* image = cell->getComponent<Image>()) image->sprite = resources ? resources->sprite("block") : nullptr;
            cell->setName("hurdle" + std::to_string(k + 1));
            cell->setTag("Full");
        }
    }
    // Pieces.
    optionNumbers = splitText(texts.pieces, '-');
    buildTray();
    levelPicture_.reset();
    invoke(&DiagramCreation::disableHorizontalLayout, 0.3);
    built_ = true;
}

void DiagramCreation::valueInitialization() {
    next = -1;
    optionBlankbases.clear();
    optionColorObjects.clear();
    SceneObject* blank = blankBase.get();
    SceneObject* color = colorBase.get();
    if (!blank || !color) return;
    std::vector<SceneObject*> blankList = objectList(*blank);
    std::vector<SceneObject*> colorList = objectList(*color);
    // Entry 0 is the tray; the rows (list entries 1 and 10) are left out, so entry 2k+1 is
    // the slot of tray place k and 2k+2 its holder.
    for (std::size_t i = 0; i < blankList.size(); ++i) {
        if (i == 1 || i == 10) continue;
        optionBlankbases.emplace_back(blankList[i]);
        optionColorObjects.emplace_back(i < colorList.size() ? colorList[i] : nullptr);
    }
}

void DiagramCreation::buildTray() {
    SceneObject* blank = blankBase.get();
    SceneObject* color = colorBase.get();
    if (!blank || !color) return;
    if (optionNumbers.size() <= 4) {
        if (SceneObject* row = color->child(1)) row->setActive(false);
        if (SceneObject* row = blank->child(1)) row->setActive(false);
    }
    for (const std::string& piece : optionNumbers) {
        center = glm::vec3(0.0f);
        tempblockObjects.clear();
        next += 2;
        const auto place = static_cast<std::size_t>(next);
        if (place + 1 >= optionBlankbases.size() || place + 1 >= optionColorObjects.size()) return;
        SceneObject* outlineSlot = optionBlankbases[place].get();
        SceneObject* colorSlot = optionColorObjects[place].get();
        SceneObject* outline = optionBlankbases[place + 1].get();
        SceneObject* holder = optionColorObjects[place + 1].get();
        if (!outlineSlot || !colorSlot || !outline || !holder) return;
        outlineSlot->setActive(true);
        colorSlot->setActive(true);
        colorBackgroundObject.emplace_back(holder);
        option = splitText(piece, ',');
        // An outline cell is the board cell without its collider and without a picture.
        for (const std::string& s : option) {
            SceneObject* copy = engine().instantiate(*blockObject(s), outline, false, isCollider);
            copy->setActive(true);
            // Named by the cell's number, not its text, so that a cell written "07" finds hint cell 7.
            copy->setName("Block" + std::to_string(*parseCellNumber(s)));
            center += copy->transform().localPosition();
            copy->setTag("Full");
            tempblockObjects.emplace_back(copy);
        }
        glm::vec3 difference = outline->transform().localPosition() - center / static_cast<float>(option.size());
        ResetPositionandColorBlockGeneration(difference);
    }
    fitTray();
}

void DiagramCreation::fitTray() {
    SceneObject* color = colorBase.get();
    const std::size_t pieces = colorBackgroundObject.size();
    // Each piece's cells at board size, around its pivot.
    struct Extent {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 size() const { return max - min; }
    };
    std::vector<Extent> extents(pieces);
    for (std::size_t k = 0; k < pieces; ++k) {
        const SceneObject* outline = 2 * k + 2 < optionBlankbases.size() ? optionBlankbases[2 * k + 2].get() : nullptr;
        if (!outline) return;
        bool any = false;
        for (std::size_t i = 0; i < outline->childCount(); ++i) {
            const Transform& t = outline->child(i)->transform();
            const glm::vec2 at(t.localPosition());
            const glm::vec2 lo = at + t.rectMin(), hi = at + t.rectMax();
            extents[k].min = any ? glm::min(extents[k].min, lo) : lo;
            extents[k].max = any ? glm::max(extents[k].max, hi) : hi;
            any = true;
        }
    }
    // One scale for every piece of the level: the tray's, or less where a row of them would not
    // fit across its row (less the row's padding and the gaps) or a piece not within its height.
    float scale = Compare::kTrayScale;
    for (std::size_t row = 0; row < 2 && color; ++row) {
        const SceneObject* rowObject = color->child(row);
        const auto* layout = rowObject ? rowObject->getComponent<HorizontalLayoutGroup>() : nullptr;
        const std::size_t first = row * 4, last = std::min(pieces, first + 4);
        if (!layout || first >= last) continue;
        float across = 0.0f, high = 0.0f;
        for (std::size_t k = first; k < last; ++k) {
            across += extents[k].size().x;
            high = std::max(high, extents[k].size().y);
        }
        const glm::vec2 room = rowObject->transform().size() - glm::vec2(layout->padding.left + layout->padding.right,
                                                                         layout->padding.top + layout->padding.bottom);
        const float width = room.x - layout->spacing * static_cast<float>(last - first - 1);
        if (across > 0.0f) scale = std::min(scale, width / across);
        if (high > 0.0f) scale = std::min(scale, room.y / high);
    }
    // Each slot as large as its piece, its pivot where the piece's pivot lies: the rows' layouts
    // then set the pieces apart by their spacing, centred across and along their row.
    for (std::size_t k = 0; k < pieces; ++k) {
        const glm::vec2 size = glm::max(extents[k].size(), glm::vec2(1.0f));
        for (const std::vector<ObjectHandle>* table : {&optionBlankbases, &optionColorObjects}) {
            SceneObject* slot = 2 * k + 2 < table->size() ? (*table)[2 * k + 1].get() : nullptr;
            SceneObject* holder = slot ? (*table)[2 * k + 2].get() : nullptr;
            if (!slot || !holder) continue;
            slot->transform().setSize(size * scale);
            slot->transform().setPivot(-extents[k].min / size);
            holder->transform().setLocalScale(glm::vec3(scale));
            if (Compare* compare = holder->getComponent<Compare>()) compare->trayScale = scale;
        }
    }
}

// The colour cells stand where the shifted outline cells stand, under the piece with the
// same local values, so they keep the board's arrangement with their mean on the piece's
// pivot, and lie over the outline cells while the piece rests in its slot. Each is what a
// copy of the shifted outline cell would be had the outline cell still carried its board
// cell's collider and picture layer: a copy of the board cell (collider included) at the
// outline cell's place, tagged "Full", with the picture layer its board cell would have.
void DiagramCreation::ResetPositionandColorBlockGeneration(glm::vec3 difference) {
    if (next < 0 || static_cast<std::size_t>(next) + 1 >= optionColorObjects.size()) return;
    SceneObject* holder = optionColorObjects[static_cast<std::size_t>(next) + 1].get();
    if (!holder) return;
    ResourceLoader* resources = engine().service<ResourceLoader>();
    SpritePtr backing = resources ? resources->sprite("7") : nullptr;
    const SpritePtr picture = levelPicture_ ? levelPicture_ : playedLevelPicture(engine());
    for (std::size_t j = 0; j < tempblockObjects.size(); ++j) {
        SceneObject* cell = tempblockObjects[j].get();
        if (!cell) continue;
        cell->transform().setLocalPosition(cell->transform().localPosition() + difference);
        SceneObject* boardCell = j < option.size() ? blockObject(option[j]) : nullptr;
        if (!boardCell) continue;
        SceneObject* colorCell = engine().instantiate(*boardCell, holder, false);
        colorCell->setActive(cell->activeSelf());
        colorCell->setTag(cell->tag());
        colorCell->transform().setLocalPosition(cell->transform().localPosition());
        makePictureLayer(*colorCell, *boardCell, picture);
        if (auto* image = colorCell->getComponent<Image>()) image->sprite = backing;
        colorCell->addComponent<ColliderCollision>();
        colorCell->addComponent<Mask>();
        colorCell->setName("ColorBlock" + std::to_string(*parseCellNumber(option[j])));
    }
}

void DiagramCreation::disableHorizontalLayout() {
    SceneObject* blank = blankBase.get();
    SceneObject* color = colorBase.get();
    auto switchOff = [](SceneObject* o, bool horizontal) {
        if (!o) return;
        if (horizontal) {
            if (auto* g = o->getComponent<HorizontalLayoutGroup>()) g->setEnabled(false);
        } else if (auto* g = o->getComponent<VerticalLayoutGroup>()) {
            g->setEnabled(false);
        }
    };
    const bool bothRows = colorBackgroundObject.size() >= 5;
    for (SceneObject* tray : {color, blank}) {
        if (!tray) continue;
        switchOff(tray->child(0), true);
        if (bothRows) switchOff(tray->child(1), true);
        switchOff(tray, false);
    }
    Set_HintBlocks();
}

Routine DiagramCreation::GetHintBlocks() {
    Hint_objects.clear();
    if (SceneObject* parent = hintblocksParent.get())
        for (std::size_t i = 0; i < parent->childCount(); ++i) Hint_objects.emplace_back(parent->child(i));
    co_await NextFrame{};
}

void DiagramCreation::set_text() {
    if (Text* label = totalhints.get()) label->text = std::to_string(hintBalance(&engine()));
}

void DiagramCreation::Set_HintBlocks() {
    Hint_dictionary.clear();
    for (const ObjectHandle& handle : colorBackgroundObject) {
        SceneObject* piece = handle.get();
        if (!piece) continue;
        std::vector<ObjectHandle> cells;
        for (std::size_t i = 0; i < piece->childCount(); ++i) {
            SceneObject* colorCell = piece->child(i);
            // "ColorBlock7" less "Color" is "Block7", the text in the name of the hint cell over cell 7.
            std::string wanted = colorCell->name().size() > 5 ? colorCell->name().substr(5) : std::string();
            const auto first = wanted.find_first_not_of(' ');
            wanted = first == std::string::npos ? std::string() : wanted.substr(first, wanted.find_last_not_of(' ') - first + 1);
            SceneObject* hintCell = nullptr;
            for (const ObjectHandle& h : Hint_objects)
                if (h && !wanted.empty() && h->name().find(wanted) != std::string::npos) {
                    hintCell = h.get();
                    break;
                }
            Image* hintImage = hintCell ? hintCell->getComponent<Image>() : nullptr;
            const Image* colorImage = colorCell->getComponent<Image>();
            if (!hintImage || !colorImage) {
                Log::diagnostic("Not Found");
                continue;
            }
            hintImage->sprite = colorImage->sprite;
            cells.emplace_back(hintCell);
        }
        SceneObject* slot = piece->parent();
        Hint_dictionary[slot ? slot->name() : std::string()] = std::move(cells);
    }
    Log::diagnostic(std::to_string(Hint_dictionary.size()));
    hint_index = 0;
    hintTableBuilt_ = true;
}

const std::vector<ObjectHandle>* DiagramCreation::hintCellsOf(SceneObject& piece) const {
    SceneObject* slot = piece.parent();
    auto it = Hint_dictionary.find(slot ? slot->name() : std::string());
    return it == Hint_dictionary.end() ? nullptr : &it->second;
}

void DiagramCreation::showHint(SceneObject& piece) {
    const std::vector<ObjectHandle>* cells = hintCellsOf(piece);
    if (!cells) return;
    for (const ObjectHandle& handle : *cells) {
        SceneObject* cell = handle.get();
        if (!cell) continue;
        const std::size_t before = cell->childCount();
        makePictureLayer(*cell, *cell, playedLevelPicture(engine()));
        if (cell->childCount() > before)
            if (Image* layer = cell->child(cell->childCount() - 1)->getComponent<Image>()) layer->color.a = 0.3f;
        if (Image* image = cell->getComponent<Image>()) image->sprite = WhiteSprite;
        cell->setActive(true);
    }
}

namespace {
// A position as the log writes vectors: "(x, y, z)" with two decimals.
std::string vectorText(const glm::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}
} // namespace

void DiagramCreation::UseHint() {
    if (hintBalance(&engine()) < prices::kHintCost) {
        if (SceneObject* shop = shoppanel.get()) shop->setActive(true);
        else Log::error("DiagramCreation: no hint shop panel (shoppanel) to open");
        return;
    }
    if (!hintTableBuilt_) return;
    const int pieces = static_cast<int>(colorBackgroundObject.size());
    if (hint_index >= pieces) return;
    SceneObject* blank = blankBase.get();
    SceneObject* hinted = nullptr;
    while (!hinted) {
        if (hint_index >= pieces) return;
        const int k = hint_index;
        SceneObject* row = blank ? blank->child(k <= 3 ? 0 : 1) : nullptr;
        SceneObject* slot = row ? row->child(static_cast<std::size_t>(k <= 3 ? k : k - 4)) : nullptr;
        SceneObject* outline = slot ? slot->child(0) : nullptr;
        SceneObject* piece = colorBackgroundObject[static_cast<std::size_t>(k)].get();
        if (!outline || !piece) {
            Log::error("DiagramCreation: hint " + std::to_string(k) + " has no piece or outline; skipped");
            ++hint_index;
            continue;
        }
        const glm::vec3 piecePosition = piece->transform().position();
        const glm::vec3 outlinePosition = outline->transform().position();
        Log::diagnostic(vectorText(outlinePosition) + "    " + vectorText(piecePosition));
        const glm::vec3 offset = outlinePosition - piecePosition;
        if (glm::dot(offset, offset) < 1e-10f) {
            hinted = piece;
            break;
        }
        Log::diagnostic("Else Chal raha ha");
        const std::vector<ObjectHandle>* cells = hintCellsOf(*piece);
        glm::vec3 sum(0.0f);
        int count = 0;
        if (cells)
            for (const ObjectHandle& c : *cells)
                if (c) {
                    sum += c->transform().position();
                    ++count;
                }
        // A piece without hint cells has no known place, so it is never taken as lying there.
        if (count > 0) {
            const glm::vec3 away = sum / static_cast<float>(count) - piecePosition;
            if (glm::dot(away, away) < 1.0f) {
                ++hint_index;
                continue;
            }
        }
        if (Compare* compare = piece->getComponent<Compare>()) {
            compare->sendToTray();
        } else {
            piece->transform().setLocalScale(glm::vec3(Compare::kTrayScale));
            piece->transform().setLocalPosition(glm::vec3(0.0f));
        }
        hinted = piece;
    }
    showHint(*hinted);
    if (hint_index < pieces) ++hint_index;
    setHintBalance(&engine(), hintBalance(&engine()) - prices::kHintCost);
    set_text();
}

} // namespace tessavel
