// The board builder on any level texts, and drops and hints on the board it builds. The
// input's first line is the hurdle list, the second the board list, the third the piece
// list; they become quest 0 level 0 of the level data's working copy. The rest is a list of
// moves separated by spaces, made once the tray is laid out and frozen:
//
//   P>C  drag piece P (1 to 8, in tray order) so that its first cell lies over board cell C
//        (1 to 42) and let go there: the drop evaluation a drag's end runs
//   h    the hint button          u  the Undo button          r  the Restart button
//
// Anything else is skipped.
//
// The game screen is loaded once. Each input then puts the board side (the board, the hint
// and landing-light layers, the two trays, and whether the shop panel shows) back as it was
// loaded, on the same objects: what a build, a drop or a hint added is taken off and what
// they changed is set back, so the buttons that call the board keep calling the live one.
// The builder runs its start sequence on those objects again, the trays are laid out and
// frozen as the first frame and the layout freeze do, the moves are made, and one frame
// runs the deferred destroys and the drop's effects.
//
// The level data reaches the builder through the game's reader, from the file cache entry
// of the working copy (the file on the disk never changes), and the preference store
// flushes into nothing, so an input touches the disk once, for the cache's check.

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/JsonFileCache.h"
#include "engine/motion/Tween.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "fuzz/FuzzSupport.h"
#include "game/board/DataFiles.h"
#include "game/board/DiagramCreation.h"
#include "game/play/Compare.h"
#include "game/play/Drag.h"
#include "game/play/PieceLift.h"
#include "game/state/ProgressKeys.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tessavel;

// The hints every input starts with: enough for a few, few enough that the shop path (no
// hints left) is reached too.
constexpr int kHintsPerInput = 3;

// One object of the board side as loaded: the live object, a copy made then (which keeps its
// name, tag, activity, local placement and fields), and its children then.
struct KeptObject {
    ObjectHandle live;
    const SceneObject* pristine = nullptr;
    std::vector<ObjectHandle> children;
    std::size_t components = 0;
    bool wholeTree = true; // false: only the object itself is kept (the shop panel)
};

// A component of the board side as loaded, beside its copy made then.
template <class T>
struct KeptComponent {
    T* live = nullptr; // lives as long as its object, which no reset takes off
    const T* pristine = nullptr;
};

class BoardSide {
public:
    // Loads the game screen on `dataDir` and keeps the board side as loaded; false when it
    // cannot.
    bool load(Engine& engine, const std::filesystem::path& dataDir);
    // Puts the board side back as it was loaded (see the file's comment).
    void reset();
    void setLevel(std::string_view hurdles, std::string_view board, std::string_view pieces);
    // Builds the board as the builder's start does, then lays out the trays and freezes them
    // as the first frame and the layout freeze would.
    void build();
    void play(std::string_view moves);
    // The frame after the moves (a drop's particles last 1 s). The check for a completed
    // level that an accepted drop schedules is called off first: the completion plays over
    // the whole screen, which no reset puts back.
    void finish();

private:
    void keep(SceneObject& live, const SceneObject& pristine, bool wholeTree);
    void restore(KeptObject& kept);
    void drop(int piece, int cell);

    Engine* engine_ = nullptr;
    std::vector<KeptObject> kept_;
    std::vector<KeptComponent<Component>> components_;
    std::vector<KeptComponent<Image>> images_;
    std::vector<KeptComponent<Compare>> pieces_;
    DiagramCreation* board_ = nullptr;
    std::vector<LayoutGroup*> layouts_; // the trays' layout groups, outer before inner
    Button* hintButton_ = nullptr;
    Button* undoButton_ = nullptr;
    Button* restartButton_ = nullptr;
    SceneObject* trash_ = nullptr; // holds what a reset takes off until the frame destroys it
    std::filesystem::path dataFile_;
    FileStamp dataStamp_;
};

bool BoardSide::load(Engine& engine, const std::filesystem::path& dataDir) {
    engine_ = &engine;
    static fuzz::MemoryFiles files; // no file at first; a flush kept in memory only
    auto store = std::make_shared<PreferenceStore>(dataDir / "prefs.json", files);
    store->setInt(keys::kQuestType, 0);
    store->setInt(keys::kLevelNumber, 0);
    engine.setService(store);
    // The first frame builds a small level (and collects the hint cells); every input then
    // builds again on the same objects.
    dataFile_ = dataDir / kWorkingLevelFile;
    std::ofstream(dataFile_, std::ios::binary | std::ios::trunc) << R"({"Quest":[{"Level":[{"Data":["","1,2","1-2"]}]}]})";
    const std::optional<FileStamp> stamp = JsonFileCache::stampOf(dataFile_);
    if (!stamp || !engine.service<JsonFileCache>()) return false;
    dataStamp_ = *stamp;
    if (!engine.loadSceneFileNow(fuzz::assetsFolder() / "scenes" / "game.json", 3)) return false;
    auto root = [&](std::string_view name) -> SceneObject* {
        for (SceneObject* r : engine.roots())
            if (r->name() == name) return r;
        return nullptr;
    };
    SceneObject* canvas = root("Canvas");
    SceneObject* shopCanvas = root("ShopCanvas");
    SceneObject* shop = shopCanvas ? shopCanvas->findChild("ShopPanel") : nullptr;
    if (!canvas || !shop) return false;
    std::vector<SceneObject*> parts;
    for (const char* name : {"Diagram", "HintLayer", "LandingLight", "BlankTray", "ColorTray"}) {
        SceneObject* part = canvas->findChild(name);
        if (!part) return false;
        parts.push_back(part);
    }
    SceneObject* pristine = engine.createObject("LoadedBoardSide");
    pristine->setActive(false);
    for (SceneObject* part : parts) keep(*part, *engine.instantiate(*part, pristine), true);
    keep(*shop, *engine.instantiate(*shop, pristine), false);

    board_ = parts[0]->getComponent<DiagramCreation>();
    for (SceneObject* tray : {parts[3], parts[4]}) {
        layouts_.push_back(tray->getComponent<VerticalLayoutGroup>());
        for (std::size_t i = 0; i < tray->childCount(); ++i) layouts_.push_back(tray->child(i)->getComponent<HorizontalLayoutGroup>());
    }
    SceneObject* topBar = canvas->findChild("TopBar");
    auto button = [topBar](std::string_view name) {
        SceneObject* o = topBar ? topBar->findChild(name) : nullptr;
        return o ? o->getComponent<Button>() : nullptr;
    };
    hintButton_ = button("HintButton");
    undoButton_ = button("UndoButton");
    restartButton_ = button("RestartButton");
    trash_ = engine.createObject("BoardSideTakenOff");
    trash_->setActive(false);
    if (!board_ || !hintButton_ || !undoButton_ || !restartButton_) return false;
    for (const LayoutGroup* layout : layouts_)
        if (!layout) return false;
    engine.step();
    engine.step(0.35);
    return true;
}

void BoardSide::keep(SceneObject& live, const SceneObject& pristine, bool wholeTree) {
    KeptObject kept;
    kept.live = ObjectHandle(&live);
    kept.pristine = &pristine;
    kept.components = live.componentCount();
    kept.wholeTree = wholeTree;
    for (std::size_t i = 0; i < live.componentCount(); ++i) {
        Component* component = live.component(i);
        const Component* original = pristine.component(i);
        components_.push_back({component, original});
        if (auto* image = dynamic_cast<Image*>(component)) images_.push_back({image, static_cast<const Image*>(original)});
        if (auto* piece = dynamic_cast<Compare*>(component)) pieces_.push_back({piece, static_cast<const Compare*>(original)});
    }
    if (!wholeTree) {
        kept_.push_back(std::move(kept));
        return;
    }
    for (std::size_t i = 0; i < live.childCount(); ++i) kept.children.emplace_back(live.child(i));
    kept_.push_back(std::move(kept));
    for (std::size_t i = 0; i < live.childCount(); ++i) keep(*live.child(i), *pristine.child(i), true);
}

void BoardSide::reset() {
    Drag::isdragging = false;
    for (const KeptComponent<Compare>& piece : pieces_) {
        piece.live->sendToTray();
        piece.live->trayScale = piece.pristine->trayScale;
        cancelTweens(*engine_, piece.live->object());
    }
    for (const KeptComponent<Component>& component : components_) {
        // What the build before left scheduled (the layout freeze) belongs to it.
        engine_->cancelCalls(*component.live, {});
        if (component.live->enabled() != component.pristine->enabled()) component.live->setEnabled(component.pristine->enabled());
    }
    for (const KeptComponent<Image>& image : images_) {
        image.live->sprite = image.pristine->sprite;
        image.live->color = image.pristine->color;
    }
    for (KeptObject& kept : kept_) restore(kept);
    engine_->service<PreferenceStore>()->setInt(keys::kHints, kHintsPerInput);
}

void BoardSide::restore(KeptObject& kept) {
    SceneObject& live = *kept.live;
    const SceneObject& pristine = *kept.pristine;
    // Components added since the load (a hidden cell's mask).
    for (std::size_t i = kept.components; i < live.componentCount(); ++i) engine_->removeComponent(*live.component(i));
    if (live.name() != pristine.name()) live.setName(pristine.name());
    if (live.tag() != pristine.tag()) live.setTag(pristine.tag());
    if (live.activeSelf() != pristine.activeSelf()) live.setActive(pristine.activeSelf());
    live.transform().copyLocalFrom(pristine.transform());
    if (!kept.wholeTree) return;
    // Children made since the load (picture layers, outlines, colour cells, particles, a
    // piece's shadow) leave the tree now, so that the build finds only the loaded ones.
    for (std::size_t i = live.childCount(); i-- > 0;) {
        SceneObject* child = live.child(i);
        bool loaded = false;
        for (const ObjectHandle& own : kept.children) loaded = loaded || own.get() == child;
        if (loaded) continue;
        child->setParent(trash_, false);
        engine_->destroy(*child);
    }
    // A drag raises its slot and row over their siblings.
    for (std::size_t i = 0; i < kept.children.size(); ++i)
        if (live.child(i) != kept.children[i].get()) kept.children[i]->setSiblingIndex(i);
}

void BoardSide::finish() {
    for (const KeptComponent<Compare>& piece : pieces_) engine_->cancelCalls(*piece.live, {});
    engine_->step(1.5);
}

void BoardSide::setLevel(std::string_view hurdles, std::string_view board, std::string_view pieces) {
    nlohmann::json level = nlohmann::json::object();
    level["Quest"][0]["Level"][0]["Data"] = {hurdles, board, pieces};
    auto text = std::make_shared<const std::string>(level.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    JsonParseResult parsed = parseJson(*text);
    // What the game's JSON writer writes, its reader reads.
    if (!parsed.value) __builtin_trap();
    engine_->service<JsonFileCache>()->store(dataFile_, dataStamp_, {text, std::move(parsed.value), nullptr});
}

void BoardSide::build() {
    DiagramCreation& board = *board_;
    board.set_text();
    board.valueInitialization();
    board.readJSONData();
    board.diagramCreation();
    // As the frame's late update does: only the groups that are on.
    for (LayoutGroup* layout : layouts_)
        if (layout->enabled() && layout->object().activeInHierarchy()) layout->arrange();
    engine_->cancelCalls(board, {});
    if (board.built()) board.disableHorizontalLayout();
}

void BoardSide::play(std::string_view moves) {
    auto number = [](std::string_view digits) {
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9' || n > 100) return -1;
            n = n * 10 + (c - '0');
        }
        return digits.empty() ? -1 : n;
    };
    while (!moves.empty()) {
        const std::size_t end = moves.find(' ');
        const std::string_view move = moves.substr(0, end);
        moves = end == std::string_view::npos ? std::string_view() : moves.substr(end + 1);
        if (move == "h") hintButton_->click();
        else if (move == "u") undoButton_->click();
        else if (move == "r") restartButton_->click();
        else if (const std::size_t at = move.find('>'); at != std::string_view::npos)
            drop(number(move.substr(0, at)), number(move.substr(at + 1)));
    }
}

// As a drag does it: the piece is raised over the tray at board size, moved, and let go.
void BoardSide::drop(int piece, int cell) {
    const std::vector<ObjectHandle>& pieces = DiagramCreation::colorBackgroundObject;
    if (piece < 1 || static_cast<std::size_t>(piece) > pieces.size() || cell < 1 || cell > 42) return;
    SceneObject* held = pieces[static_cast<std::size_t>(piece - 1)].get();
    SceneObject* target = board_->object().child(static_cast<std::size_t>(cell - 1));
    Drag* drag = held ? held->getComponent<Drag>() : nullptr;
    Compare* compare = held ? held->getComponent<Compare>() : nullptr;
    PieceLift* lift = held ? held->getComponent<PieceLift>() : nullptr;
    if (!drag || !compare || !lift || !target || held->childCount() == 0 || !held->activeInHierarchy()) return;
    drag->Pointer_Down();
    drag->raise();
    const glm::vec3 firstCell = held->child(0)->transform().position() - held->transform().position();
    held->transform().setPosition(target->transform().position() - firstCell);
    Drag::isdragging = true;
    lift->lift();
    compare->compare();
    lift->settle();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const auto dir = fuzz::scratchFolder("board");
    static Engine* engine = fuzz::makeGameEngine(dir).release();
    if (!engine) __builtin_trap();
    static BoardSide side;
    static const bool loaded = side.load(*engine, dir);
    if (!loaded) __builtin_trap();

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view lines[3];
    for (std::string_view& line : lines) {
        const std::size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    side.reset();
    side.setLevel(lines[0], lines[1], lines[2]);
    side.build();
    side.play(rest);
    side.finish();
    return 0;
}
