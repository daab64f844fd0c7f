// The game screen's canvas (the board, the hint layer, the two trays and the bar above
// them, all that the board builder works on) as the builder leaves it, compared line by
// line with trees recorded in tests/fixtures/boards: every object's name, tag, active flag,
// place among its siblings, local transform and rect, and every component with its
// registered fields (sprites by resource path, references by object path), for levels of
// different shapes and a level of the player's own picture; and a digest of the same text
// for each of the 300 shipped levels. Any change to what the builder makes shows here,
// however it is made. The panels' canvases are left out: the builder never touches them.
//
// After a deliberate change to the game screen's layout, record the trees again with
// TESSAVEL_RECORD_BOARDS=1 set while running this test, and read the difference before
// committing it.

#include "tests/game/GameFixture.h"

#include "engine/assets/Picture.h"
#include "engine/core/Registry.h"
#include "game/board/levelfile/LevelFile.h"
#include "game/mypics/MyPictures.h"
#include "game/state/CurrentLevel.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sstream>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;

const fs::path kBoards = fs::path(TESSAVEL_FIXTURES) / "boards";

bool recording() {
    const char* v = std::getenv("TESSAVEL_RECORD_BOARDS");
    return v && *v && std::string(v) != "0";
}

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The shortest decimal that reads back to the same float, so any bit of difference shows.
void put(std::ostream& out, float f) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    out.write(text, end - text);
}
// Floats in brackets, apart by spaces: "(1 2.5 0)".
void put(std::ostream& out, std::initializer_list<float> fs) {
    out << '(';
    const char* gap = "";
    for (float f : fs) {
        out << gap;
        put(out, f);
        gap = " ";
    }
    out << ')';
}
void put(std::ostream& out, glm::vec2 v) { put(out, {v.x, v.y}); }
void put(std::ostream& out, glm::vec3 v) { put(out, {v.x, v.y, v.z}); }

void put(std::ostream& out, const Value& value) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) out << "none";
            else if constexpr (std::is_same_v<T, bool>) out << (x ? "true" : "false");
            else if constexpr (std::is_same_v<T, int>) out << x;
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) put(out, x);
            else if constexpr (std::is_same_v<T, std::string>) {
                // Long texts (the level data's raw text) by length and digest.
                if (x.size() > 80) out << "text[" << x.size() << " " << hex(fnv1a(x)) << "]";
                else out << '"' << x << '"';
            } else if constexpr (std::is_same_v<T, Color>) {
                out << "rgba";
                put(out, {x.r, x.g, x.b, x.a});
            } else if constexpr (std::is_same_v<T, ObjectHandle>) {
                if (SceneObject* o = x.get()) out << '@' << pathOf(*o);
                else out << "none";
            } else if constexpr (std::is_same_v<T, ComponentHandle>) {
                if (Component* c = x.get()) out << '@' << pathOf(c->object()) << ':' << c->typeName();
                else out << "none";
            } else if constexpr (std::is_same_v<T, AssetPtr>) {
                if (x) out << '<' << x->referenceName() << '>';
                else out << "none";
            } else if constexpr (std::is_same_v<T, Template>) {
                if (SceneObject* o = x.get()) out << "template " << o->name();
                else out << "none";
            } else if constexpr (std::is_same_v<T, ValueList>) {
                out << '[';
                for (std::size_t i = 0; i < x.size(); ++i) {
                    if (i) out << ", ";
                    put(out, x[i]);
                }
                out << ']';
            } else if constexpr (std::is_same_v<T, ValueMap>) {
                out << '{';
                for (std::size_t i = 0; i < x.size(); ++i) {
                    if (i) out << ", ";
                    out << x[i].first << ": ";
                    put(out, x[i].second);
                }
                out << '}';
            }
        },
        value.v);
}

// One line per object, indented by depth: name, tag, active flag, transform, rect, then one
// line per component with its enabled flag and every registered field and property.
void dumpObject(std::ostream& out, const Registry& registry, const SceneObject& o, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const Transform& t = o.transform();
    out << indent << o.name() << " [" << o.tag() << "] " << (o.activeSelf() ? "on" : "off") << " p";
    put(out, t.localPosition());
    const glm::quat q = t.localRotation();
    out << " q";
    put(out, {q.x, q.y, q.z, q.w});
    out << " s";
    put(out, t.localScale());
    if (t.hasRect()) {
        out << " size";
        put(out, t.size());
        out << " pivot";
        put(out, t.pivot());
        out << " anchors";
        put(out, t.anchorMin());
        put(out, t.anchorMax());
    }
    out << '\n';
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        const Component* c = o.component(i);
        out << indent << "  + " << c->typeName() << (c->enabled() ? "" : " (disabled)");
        if (const TypeInfo* info = registry.find(c->typeName()))
            for (const FieldInfo& f : info->fields) {
                out << ' ' << f.name << '=';
                put(out, f.get(c));
            }
        out << '\n';
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) dumpObject(out, registry, *o.child(i), depth + 1);
}

class BoardTreeTest : public GameFixture {
protected:
    void TearDown() override {
        playQuestLevels();
        GameFixture::TearDown();
    }

    // The canvas of the board and the trays, and the board builder's process-wide lists.
    std::string dump() {
        std::ostringstream out;
        dumpObject(out, engine->registry(), *at("Canvas"), 0);
        out << "colorBackgroundObject=";
        ValueList pieces;
        for (const ObjectHandle& h : DiagramCreation::colorBackgroundObject) pieces.emplace_back(h);
        put(out, Value(pieces));
        out << " hint_index=" << DiagramCreation::hint_index << '\n';
        return out.str();
    }

    // Compares with the recorded tree (or records it), naming the first line that differs.
    void expectRecorded(const std::string& name, const std::string& tree) {
        const fs::path file = kBoards / (name + ".txt");
        if (recording()) {
            fs::create_directories(kBoards);
            std::ofstream(file) << tree;
            return;
        }
        std::ifstream in(file);
        ASSERT_TRUE(in) << file << " is missing: record it with TESSAVEL_RECORD_BOARDS=1";
        std::stringstream recorded;
        recorded << in.rdbuf();
        if (recorded.str() == tree) return;
        std::istringstream a(recorded.str()), b(tree);
        std::string left, right;
        for (int line = 1;; ++line) {
            const bool moreA = static_cast<bool>(std::getline(a, left));
            const bool moreB = static_cast<bool>(std::getline(b, right));
            if (!moreA && !moreB) break;
            if (left != right || moreA != moreB) {
                ADD_FAILURE() << file.filename() << " line " << line << "\n recorded: " << (moreA ? left : "(end)")
                              << "\n built:    " << (moreB ? right : "(end)");
                return;
            }
        }
    }
};

struct TreeCase {
    const char* name;
    TestLevel level; // hurdles, board, pieces
};

class BoardTreeShapes : public BoardTreeTest, public ::testing::WithParamInterface<TreeCase> {};

// Three visits: the game screen read from its file, built again from the kept parse, and
// copied from that build.
TEST_P(BoardTreeShapes, BuildsTheRecordedTree) {
    writeLevel(0, 0, GetParam().level);
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        openGame(0, 0);
        expectRecorded(GetParam().name, dump());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardTreeShapes,
                         ::testing::Values(
                             // Six cells in two pieces, no hurdle.
                             TreeCase{"small", {"", "28,29,30,35,36,42", "28,29,35-30,36,42"}},
                             // Two hurdles, four pieces, one of a single cell.
                             TreeCase{"hurdles", {"23,35", "10,15,16,20,21,22,23,26,27,28,29,30,34,35,36,40", "27,28,34,40-10,15,16,20,21,22,26-36-29,30"}},
                             // A full tray of eight pieces on 38 cells with five hurdles.
                             TreeCase{"eight_pieces",
                                      {"10,22,32,34,39",
                                       "1,2,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,"
                                       "36,37,38,39,40,41,42",
                                       "1,2,7,8-18,24,30,36-11,12,16,17,23,28,29-9,14,15-13,19,25-31,37,38-20,21,26,27,33-35,40,"
                                       "41,42"}},
                             // A hurdle outside the board: active at scale zero, never seen.
                             TreeCase{"hurdle_off_the_board", {"5,20", "1,2,3,4,5,6,7,8,9,10", "1,2,3-4,10-6,7,8,9"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTreeTest, BuildsTheRecordedTreeForAnOwnPicture) {
    auto picture = std::make_shared<Picture>(600, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            picture->setPixel(x, y, Rgba8{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256), 90, 255});
    std::string error;
    const std::vector<std::uint8_t> png = picture->encodePng(error);
    ASSERT_FALSE(png.empty()) << error;
    const AddOutcome added = myPicturesOf(*engine)->add(png);
    ASSERT_TRUE(added.added) << added.detail;
    playOwnLevel(added.id, 2);
    openGame(0, 0);
    ASSERT_TRUE(board()->getComponent<DiagramCreation>()->built());
    expectRecorded("own_picture", dump());
}

// Each shipped level's tree by digest, one line per level: "QUEST LEVEL DIGEST".
TEST_F(BoardTreeTest, BuildsTheRecordedTreeForEveryShippedLevel) {
    const LevelFileContents contents = readLevelFile(assetsDir() / "data.json");
    std::ostringstream digests;
    for (std::size_t q = 0; q < contents.quests.size(); ++q)
        for (std::size_t l = 0; l < contents.quests[q].size(); ++l) {
            openGame(static_cast<int>(q), static_cast<int>(l));
            digests << q << ' ' << l << ' ' << hex(fnv1a(dump())) << '\n';
        }
    expectRecorded("shipped_levels", digests.str());
}

} // namespace
} // namespace tessavel::test
