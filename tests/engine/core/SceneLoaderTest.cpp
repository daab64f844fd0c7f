// The scene loader: a fixture scene that uses every part of the format builds as written;
// each kind of error names file, place and object and builds nothing; scenes load by number
// at the end of the frame, and a bad number or a broken file leaves the current scene.

#include "engine/assets/Sprite.h"
#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFileCache.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace loader_test {

// The enum is declared in its own stretch of the namespace because the name table that follows
// stands outside it and needs the type.
enum class Mood { Calm, Busy };

} // namespace loader_test

// The names follow the order of the enumerators. They are what a scene file writes for a mood, and
// the EnumName case expects both to be listed in the error.
TESSAVEL_ENUM_NAMES(loader_test::Mood, "calm", "busy");

namespace loader_test {

using namespace tessavel;
namespace fs = std::filesystem;

// Scene files given by a bare name in the tests are looked up below this folder, which the build
// passes in as a macro.
const fs::path kFixtures = fs::path(TESSAVEL_FIXTURES) / "scenes";

// A plain value with named fields, nested in Probe as "tween"; it is registered as a record and
// not as a component. Its type name shows up in the message of the RecordField case.
struct LoaderTestRecord {
    TESSAVEL_RECORD(LoaderTestRecord)
    float duration = 0;
    int loops = 0;
};
void LoaderTestRecord::describe(TypeBuilder<LoaderTestRecord>& t) {
    t.field("duration", &LoaderTestRecord::duration).field("loops", &LoaderTestRecord::loops);
}

// Counts the lifecycle of every component of these types, to show what a failed load did.
struct Census {
    // Follows constructors and destructors, while the two counts below follow the onCreate and
    // onDestroy callbacks. A component that was built but never became live therefore shows up
    // here alone.
    static inline int alive = 0;
    static inline int created = 0;
    static inline int destroyed = 0;
    // The counts are static and carry over from test to test, so each fixture resets them before
    // anything is built. A reset while components exist would make alive go negative when they are
    // destroyed.
    static void reset() { alive = created = destroyed = 0; }
};

// The receiving end of the bindings: each operation leaves a different trace, so a test can tell
// which one ran and with what argument.
class Target : public Component {
    TESSAVEL_COMPONENT(Target)
public:
    Target() { ++Census::alive; }
    ~Target() override { --Census::alive; }
    int pings = 0;
    int total = 0;
    std::string said;
    void ping() { ++pings; }
    void add(int x) { total += x; }
    void say(std::string s) { said = std::move(s); }

protected:
    void onCreate() override { ++Census::created; }
    void onDestroy() override { ++Census::destroyed; }
};
void Target::describe(TypeBuilder<Target>& t) {
    // "add" is registered twice on purpose: the type of the binding's argument picks the overload.
    // In the sample scene 5 goes to add and raises total, while "hi" goes to say and lands in
    // said.
    t.op("ping", &Target::ping).op("add", &Target::add).op("add", &Target::say);
}

// Has one field for each kind of value that the format can hold, so that loading one component
// exercises every conversion, and copying it exercises every kind of reference.
class Probe : public Component {
    TESSAVEL_COMPONENT(Probe)
public:
    Probe() { ++Census::alive; }
    ~Probe() override { --Census::alive; }
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    glm::vec2 offset{0.0f};
    glm::vec3 axis{0.0f};
    Color tint;
    // A handle and not a pointer: it tests false once its object is gone, where a raw pointer
    // would dangle.
    ObjectHandle other;
    Handle<Target> target;
    // Typed as the base class, so a reference to a component of another type can be stored; in the
    // sample scene it leads to a cell's Probe.
    Handle<Component> anyComponent;
    SpritePtr sprite;
    // A sprite that cannot be found leaves an empty entry, so the entries after it keep their
    // index.
    std::vector<SpritePtr> sprites;
    // Holds an object tree that is not part of the live hierarchy; tests read it with get() and
    // make live copies with Engine::instantiate.
    Template prefab;
    std::vector<int> numbers;
    std::map<std::string, int> scores;
    Mood mood = Mood::Calm;
    LoaderTestRecord tween;
    std::vector<Binding> onClick;

protected:
    void onCreate() override { ++Census::created; }
    void onDestroy() override { ++Census::destroyed; }
};
void Probe::describe(TypeBuilder<Probe>& t) {
    // These names are the keys a scene file uses inside a component; any other key there is
    // refused, as the "lable" case shows.
    t.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("axis", &Probe::axis)
        .field("tint", &Probe::tint)
        .field("other", &Probe::other)
        .field("target", &Probe::target)
        .field("anyComponent", &Probe::anyComponent)
        .field("sprite", &Probe::sprite)
        .field("sprites", &Probe::sprites)
        .field("prefab", &Probe::prefab)
        .field("numbers", &Probe::numbers)
        .field("scores", &Probe::scores)
        .field("mood", &Probe::mood)
        .field("tween", &Probe::tween)
        .field("onClick", &Probe::onClick);
}

// Sprites by resource path: "block" and sheet sprites "Level#i" exist, nothing else does.
class TestAssets : public AssetResolver {
public:
    // Answers with null for what does not exist, which the loader treats as a missing asset and
    // not as a failed load. Other kinds of asset are never found.
    AssetPtr resolveAsset(AssetKind kind, std::string_view path) override {
        asked.emplace_back(path);
        if (kind != AssetKind::Sprite) return nullptr;
        if (path == "block") return std::make_shared<Sprite>(nullptr, PixelRect{}, "block");
        // "Level#" is six characters long, so for "Level#5" the rest is "5" and the sprite gets
        // index 5, which its referenceName() gives back as "Level#5". The rest must begin with a
        // number, because std::stoi throws otherwise.
        if (path.starts_with("Level#")) return std::make_shared<Sprite>(nullptr, PixelRect{}, "", "Level", std::stoi(std::string(path.substr(6))));
        return nullptr;
    }
    std::vector<std::string> asked;
};

// Each registry needs these types before a scene that names them is loaded. The tests use either a
// bare registry or the engine's own, hence the parameter.
void registerTestTypes(Registry& registry) {
    registry.add<Target>();
    registry.add<Probe>();
    registry.addRecord<LoaderTestRecord>();
}

// Compares by distance, with room for float rounding in computed positions and angles.
bool near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; }
bool near(glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-3f; }

// Runs the loader on a bare registry with no engine behind it, so a loaded scene is built but
// never becomes live, unless a test creates an engine and hands the scene over.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Census::reset();
        registerTestTypes(registry);
    }
    // Returns null on failure, with the reason in error. Each call makes a new loader, so nothing
    // is carried over from one load to the next.
    std::unique_ptr<Scene> load(const std::string& file, std::string& error) {
        SceneLoader loader(registry, &assets);
        return loader.loadFile(kFixtures / file, error);
    }
    Registry registry;
    TestAssets assets;
};

TEST_F(SceneLoaderTest, BuildsTheFixtureSceneAsWritten) {
    std::string error;
    std::unique_ptr<Scene> scene = load("sample.json", error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(scene->name(), "Sample");
    ASSERT_EQ(scene->rootCount(), 3u);

    // Instances with an index and a grid.
    SceneObject* board = resolvePath(*scene, "Canvas/Board");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->childCount(), 6u);
    // The grid has three columns, 20 to the right for each column and 20 down for each row: k = 4
    // is column 1 of row 1, so Cell5 sits at (20, -20) with the label "cell 5 at 4".
    for (std::size_t k = 0; k < 6; ++k) {
        SceneObject* cell = board->child(k);
        EXPECT_EQ(cell->name(), "Cell" + std::to_string(k + 1));
        EXPECT_EQ(cell->tag(), "Cell");
        EXPECT_TRUE(near(cell->transform().anchoredPosition(), glm::vec2((k % 3) * 20.0f, (k / 3) * -20.0f))) << cell->name();
        auto* probe = cell->getComponent<Probe>();
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->label, "cell " + std::to_string(k + 1) + " at " + std::to_string(k));
        // "{i}" inside a reference path: each cell points at its own dot.
        EXPECT_EQ(probe->other.get(), cell->findChild("Dot"));
    }

    // Rects: pivot and anchored position, and a size stretched by the anchors.
    EXPECT_TRUE(near(board->transform().localPosition(), glm::vec3(5, -5, 0)));
    EXPECT_TRUE(near(board->transform().pivot(), glm::vec2(0, 1)));
    SceneObject* stretch = resolvePath(*scene, "Canvas/Stretch");
    ASSERT_TRUE(stretch);
    EXPECT_TRUE(near(stretch->transform().size(), glm::vec2(700, 650)));
    // An object written without a rect keeps a plain transform.
    EXPECT_FALSE(resolvePath(*scene, "Controller")->transform().hasRect());

    // Overrides on instances.
    SceneObject* spare = resolvePath(*scene, "Canvas/Spare8");
    ASSERT_TRUE(spare);
    EXPECT_FALSE(spare->activeSelf());
    EXPECT_TRUE(near(spare->transform().anchoredPosition(), glm::vec2(1, 1)));

    SceneObject* controller = resolvePath(*scene, "Controller");
    EXPECT_TRUE(near(controller->transform().localPosition(), glm::vec3(1, 2, 3)));
    EXPECT_TRUE(near(controller->transform().localEulerAngles(), glm::vec3(0, 0, 90)));
    EXPECT_TRUE(near(controller->transform().localScale(), glm::vec3(2, 2, 1)));

    auto* p = controller->getComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hello");
    EXPECT_TRUE(near(p->offset, glm::vec2(1, 2)));
    EXPECT_TRUE(near(p->axis, glm::vec3(1, 2, 3)));
    EXPECT_EQ(p->tint, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(p->mood, Mood::Busy);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->scores, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_FLOAT_EQ(p->tween.duration, 0.5f);

    // References to objects ("#i" segments too) and components, resolved after building.
    EXPECT_EQ(p->other.get(), board->child(1));
    EXPECT_EQ(p->target.get(), controller->getComponent<Target>());
    // The same cell is reached here as by the object reference above, but this handle leads to its
    // component.
    EXPECT_EQ(p->anyComponent.get(), board->child(1)->getComponent<Probe>());

    // Assets: found ones set, a missing one left none (not an error).
    ASSERT_TRUE(p->sprite);
    EXPECT_EQ(p->sprite->referenceName(), "block");
    // The missing sprite in the middle still counts, so "Level#5" stays at index 2.
    ASSERT_EQ(p->sprites.size(), 3u);
    EXPECT_TRUE(p->sprites[0]);
    EXPECT_FALSE(p->sprites[1]);
    ASSERT_TRUE(p->sprites[2]);
    EXPECT_EQ(p->sprites[2]->referenceName(), "Level#5");

    // A template as a field value: kept outside the hierarchy, its references inside itself.
    SceneObject* bullet = p->prefab.get();
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->name(), "Bullet");
    EXPECT_FALSE(bullet->isLive());
    EXPECT_EQ(bullet->getComponent<Probe>()->other.get(), bullet->findChild("Tip"));
    ASSERT_EQ(bullet->getComponent<Probe>()->onClick.size(), 1u);
    // The template's binding targets the template's own root, which is what lets a copy of it be
    // bound to the copy.
    EXPECT_EQ(bullet->getComponent<Probe>()->onClick[0].target.get(), bullet);

    // Bindings: explicit and default targets, arguments converted to the chosen overload.
    ASSERT_EQ(p->onClick.size(), 3u);
    EXPECT_EQ(p->onClick[0].target.get(), controller);
    EXPECT_EQ(p->onClick[0].op, "ping");
    // "ping" takes no argument, and the binding records that as an empty value.
    EXPECT_TRUE(p->onClick[0].arg.isNone());
    ASSERT_TRUE(p->onClick[1].arg.as<int>());
    EXPECT_EQ(*p->onClick[1].arg.as<int>(), 5);
    EXPECT_EQ(p->onClick[2].target.get(), controller);
    ASSERT_TRUE(p->onClick[2].arg.as<std::string>());

    // Nothing is live yet: no component got a callback.
    EXPECT_EQ(Census::created, 0);
}

TEST_F(SceneLoaderTest, LoadedBindingsCallTheirOperations) {
    Engine engine;
    registerTestTypes(engine.registry());
    std::string error;
    SceneLoader loader(engine.registry(), &assets, &engine.persistentScene());
    std::unique_ptr<Scene> scene = loader.loadFile(kFixtures / "sample.json", error);
    ASSERT_TRUE(scene) << error;
    // From here on the scene is live, which the operations called through the engine need.
    engine.setScene(std::move(scene));

    SceneObject* controller = resolvePath(engine, "Controller");
    ASSERT_TRUE(controller);
    auto* target = controller->getComponent<Target>();
    // The result counts the bindings that ran. The three checks after it show that each one
    // reached its own operation.
    EXPECT_EQ(invokeBindings(engine, controller->getComponent<Probe>()->onClick), 3);
    EXPECT_EQ(target->pings, 1);
    EXPECT_EQ(target->total, 5);
    EXPECT_EQ(target->said, "hi");

    // A gone target fails with an error line, never a crash.
    Binding dangling = controller->getComponent<Probe>()->onClick[0];
    // The binding was copied first because the list that holds it goes away with the controller.
    // The step is what carries out the destroy.
    engine.destroy(*controller);
    engine.step();
    // Remembers the end of the log, so that the lines read below are only those written after this
    // point.
    std::size_t before = Log::count();
    EXPECT_FALSE(invokeBinding(engine, dangling));
    ASSERT_GT(Log::count(), before);
    EXPECT_EQ(Log::lines(before)[0].level, LogLevel::Error);
}

TEST_F(SceneLoaderTest, CopiesOfATemplateFieldBindToThemselves) {
    Engine engine;
    registerTestTypes(engine.registry());
    std::string error;
    SceneLoader loader(engine.registry(), &assets);
    std::unique_ptr<Scene> scene = loader.loadFile(kFixtures / "sample.json", error);
    ASSERT_TRUE(scene) << error;
    engine.setScene(std::move(scene));
    // Components of the live scene were created once each; inactive "Hidden" and the
    // stored template got nothing.
    const int active = 6 /* cells */ + 2 /* controller */;
    // The controller's Probe is loaded disabled and is still counted, so onCreate depends on the
    // object being active and not on the component being enabled.
    EXPECT_EQ(Census::created, active);

    SceneObject* templateRoot = resolvePath(engine, "Controller")->getComponent<Probe>()->prefab.get();
    ASSERT_TRUE(templateRoot);
    // References that lead to objects inside the template must be redirected to the matching
    // objects in the copy; the checks below follow one object reference and one binding.
    SceneObject* copy = engine.instantiate(*templateRoot);
    auto* probe = copy->getComponent<Probe>();
    EXPECT_EQ(probe->other.get(), copy->findChild("Tip"));
    ASSERT_EQ(probe->onClick.size(), 1u);
    EXPECT_EQ(probe->onClick[0].target.get(), copy);
    EXPECT_TRUE(invokeBinding(engine, probe->onClick[0]));
    EXPECT_EQ(copy->getComponent<Target>()->pings, 1);
    // If the copy's binding still led to the template, the ping would have been counted here.
    EXPECT_EQ(templateRoot->getComponent<Target>()->pings, 0);
}

struct ErrorCase {
    const char* name;
    const char* file;
    const char* expected; // the error line starts with this
};

// Takes the scene helpers and the reset from SceneLoaderTest and only the parameter from the
// second base, so no second test base is pulled in.
class SceneLoaderErrorTest : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneLoaderErrorTest, NamesFilePlaceAndObjectAndBuildsNothing) {
    const ErrorCase& c = GetParam();
    std::string error;
    std::unique_ptr<Scene> scene = load(c.file, error);
    EXPECT_FALSE(scene);
    // Only the start is compared, because the text after "bad JSON: " is left open. A shorter
    // error is no problem: substr stops at its end.
    EXPECT_EQ(error.substr(0, std::string(c.expected).size()), c.expected) << error;
    // Whatever was built before the error is gone, and none of it got a callback.
    EXPECT_EQ(Census::alive, 0);
    // Neither callback may run: objects of a failed load are destructed without ever having been
    // live, so they have no onDestroy either.
    EXPECT_EQ(Census::created, 0);
    EXPECT_EQ(Census::destroyed, 0);
}

// A message reads file:line:column, then the object's path, then the component and field. Parts
// that do not apply are left out: a scene without a name has no object to point at, and a file
// that cannot be read has no line or column. For an error in a copy of a template, the path is
// that of the copy, such as Canvas/Cell3.
INSTANTIATE_TEST_SUITE_P(
    Errors, SceneLoaderErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownType", "unknown-type.json", "unknown-type.json:5:68: Canvas/Board: unknown component type \"Sprit\""},
        ErrorCase{"UnknownFieldInTemplateCopy", "unknown-field.json",
                  "unknown-field.json:4:75: Canvas/Cell3: component Probe has no field \"lable\""},
        ErrorCase{"BadReference", "bad-reference.json", "bad-reference.json:6:34: Controller: Probe.other: no object at \"Canvas/Bored\""},
        ErrorCase{"WrongValueType", "wrong-type.json", "wrong-type.json:4:70: Controller: Probe.count: expected an integer"},
        ErrorCase{"UnknownTemplate", "unknown-template.json", "unknown-template.json:5:44: Board: unknown template \"Cel\""},
        ErrorCase{"MissingName", "missing-name.json", "missing-name.json:1:1: the scene has no \"name\""},
        ErrorCase{"UnknownOperation", "bad-binding.json", "bad-binding.json:6:67: Button: Probe.onClick: Target has no operation \"pong\""},
        ErrorCase{"BadJson", "bad-json.json", "bad-json.json:5:5: bad JSON: "},
        ErrorCase{"MissingFile", "no-such-scene.json", "no-such-scene.json: the scene file cannot be read"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Smaller mistakes, written inline: each is refused with a message that says what is wrong.
struct InlineCase {
    const char* name;
    // An owned string and not a pointer, because some of the cases below put their text together
    // at run time.
    std::string text;
    const char* message; // somewhere in the error
};

class SceneLoaderInlineErrorTest : public SceneLoaderTest, public ::testing::WithParamInterface<InlineCase> {};

TEST_P(SceneLoaderInlineErrorTest, IsRefused) {
    const InlineCase& c = GetParam();
    std::string error;
    SceneLoader loader(registry, &assets);
    // The second argument is only the name that errors are to begin with; the text itself comes
    // from memory.
    EXPECT_FALSE(loader.loadText(c.text, "inline.json", error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A search from the back that may only match at position 0 checks that the error begins with
    // the file name.
    EXPECT_EQ(error.rfind("inline.json:", 0), 0u) << error;
    EXPECT_EQ(Census::alive, 0);
}

// The integer 4294967296 is 2^32, far above what an int field holds. In CopiesTooLarge, 100000
// names of 60000 characters are already about 5722 MiB; the remaining 24 MiB of the message are
// roughly 250 bytes for each copy. In CopiesInCopiesTooLarge one U needs only about 10 MB for its
// thousand names, within the limit, but a thousand of them need about 10 GB, so nested counts have
// to be taken together.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, SceneLoaderInlineErrorTest,
    ::testing::Values(
        InlineCase{"UnknownObjectKey", R"({"name": "S", "objects": [{"name": "A", "postion": [1, 2]}]})", "A: unknown key \"postion\""},
        InlineCase{"ObjectWithoutName", R"({"name": "S", "objects": [{"tag": "x"}]})", "an object has no \"name\""},
        InlineCase{"BothPositions", R"({"name": "S", "objects": [{"name": "A", "rect": {"position": [0, 0]}, "position": [1, 1, 0]}]})",
                   "give either \"position\" or \"rect\".\"position\""},
        InlineCase{"TemplateUsesItself", R"({"name": "S", "templates": {"T": {"name": "T", "children": [{"use": "T"}]}}, "objects": [{"use": "T"}]})",
                   "template \"T\" uses itself"},
        InlineCase{"AbsurdCount", R"({"name": "S", "templates": {"T": {"name": "T"}}, "objects": [{"use": "T", "count": 100000000}]})",
                   "\"count\" must be from 0 to"},
        InlineCase{"EnumName", R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "Probe", "mood": "grumpy"}]}]})",
                   "expected one of \"calm\", \"busy\""},
        InlineCase{"RecordField", R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "Probe", "tween": {"loop": 1}}]}]})",
                   "LoaderTestRecord has no field \"loop\""},
        InlineCase{"ComponentMissingOnTarget",
                   R"({"name": "S", "objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "target": "A"}]}]})",
                   "A has no Target component"},
        InlineCase{"BindingArgumentType",
                   R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "Target"}, {"type": "Probe", "onClick": [{"component": "Target", "op": "ping", "arg": 3}]}]}]})",
                   "Target.ping takes no argument"},
        InlineCase{"IntegerTooLarge", R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "Probe", "count": 4294967296}]}]})",
                   "expected an integer that fits in 32 bits"},
        InlineCase{"NotAnObject", R"([1, 2])", "a scene file must hold a JSON object"},
        // A count within bounds of an object that is large: refused before a copy is built.
        InlineCase{"CopiesTooLarge",
                   R"({"name": "S", "templates": {"T": {"name": ")" + std::string(60000, 'x') +
                       R"("}}, "objects": [{"use": "T", "count": 100000}]})",
                   "100000 copies of template \"T\" would take about 5746 MiB, more than the 256 MiB"},
        InlineCase{"CopiesInCopiesTooLarge",
                   R"({"name": "S", "templates": {"T": {"name": ")" + std::string(10000, 'x') +
                       R"("}, "U": {"name": "U", "children": [{"use": "T", "count": 1000}]}}, "objects": [{"use": "U", "count": 1000}]})",
                   "1000 copies of template \"T\" would take about"},
        // Each template stays within the nesting limit; used within one another they would not.
        InlineCase{"ObjectsNestedDeepThroughTemplates",
                   [] {
                       // Wraps inner in depth objects, each the only child of the one before it.
                       // Every level opens an object and an array, and the second loop closes
                       // both.
                       auto nest = [](int depth, const std::string& inner) {
                           std::string t;
                           for (int d = 0; d < depth; ++d) t += R"({"name": "N", "children": [)";
                           t += inner;
                           for (int d = 0; d < depth; ++d) t += "]}";
                           return t;
                       };
                       std::string templates;
                       // Builds T0 to T3, each 60 levels deep, with the next template used at the
                       // bottom and a plain leaf in the last. T0 and T1 together reach 120 levels,
                       // so the limit of 128 is crossed inside T2, although no template comes near
                       // it alone.
                       for (int k = 0; k < 4; ++k)
                           templates += (k ? ", " : "") + ("\"T" + std::to_string(k) + "\": ") +
                                        nest(60, k < 3 ? R"({"use": "T)" + std::to_string(k + 1) + "\"}" : R"({"name": "Leaf"})");
                       return R"({"name": "S", "templates": {)" + templates + R"(}, "objects": [{"use": "T0"}]})";
                   }(),
                   "objects nest deeper than 128 levels"}),
    [](const ::testing::TestParamInfo<InlineCase>& info) { return std::string(info.param.name); });

// What is not a scene file is refused without reading it: a device would never end and a
// FIFO would block the load.
TEST_F(SceneLoaderTest, OnlyRegularFilesUnderTheSizeCapAreRead) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tessavel-scene-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Creates the test folder and, inside it, a folder whose name looks like that of a scene file.
    fs::create_directories(dir / "folder.json");
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    { std::ofstream(dir / "huge.json") << "{}"; }
    // 8u << 20 is 8388608 bytes, exactly 8 MiB, and the extra byte makes it the smallest size that
    // is refused. The stream has to be closed before this, or its buffered text might be written
    // after the resize.
    fs::resize_file(dir / "huge.json", (8u << 20) + 1);
    // The messages name only the last part of the path, so they are the same wherever the
    // temporary folder is.
    const std::pair<fs::path, const char*> cases[] = {
        {"/dev/zero", "zero: the scene file is not a regular file"},
        {dir / "fifo.json", "fifo.json: the scene file is not a regular file"},
        {dir / "folder.json", "folder.json: the scene file is a folder, not a file"},
        {dir / "huge.json", "huge.json: the scene file is larger than 8 MiB"},
    };
    SceneLoader loader(registry, &assets);
    for (const auto& [file, expected] : cases) {
        std::string error;
        EXPECT_FALSE(loader.loadFile(file, error));
        // The whole message is compared, so a refusal for another reason, such as bad JSON, would
        // not pass.
        EXPECT_EQ(error, expected);
    }
    fs::remove_all(dir);
}

// The engine with the loader installed, its scene list pointing at the fixtures.
class SceneLoadingTest : public ::testing::Test {
protected:
    // Loading by number needs all of these in place: the component types, the loader, the asset
    // lookup and the list. The position in the list is the scene number, so 0 is the sample, 1 the
    // second scene and 2 the broken file.
    void SetUp() override {
        Census::reset();
        registerTestTypes(engine.registry());
        installSceneLoader(engine);
        engine.setService<AssetResolver>(std::make_shared<TestAssets>());
        engine.setSceneList({kFixtures / "sample.json", kFixtures / "second.json", kFixtures / "bad-json.json"});
    }
    Engine engine;
};

TEST_F(SceneLoadingTest, LoadingByNumberReplacesTheSceneAtTheEndOfTheFrame) {
    engine.loadScene(0);
    engine.step();
    ASSERT_EQ(engine.scene().name(), "Sample");
    EXPECT_EQ(engine.scene().number(), 0);
    // Held as a handle so that it can still be asked after the scene change, when the object no
    // longer exists.
    ObjectHandle controller = resolvePath(engine, "Controller");
    ASSERT_TRUE(controller);

    engine.loadScene(1);
    // Requested, not yet done: the rest of this frame still sees the old scene.
    EXPECT_EQ(engine.scene().name(), "Sample");
    EXPECT_TRUE(controller);
    // The load requested above takes place within this step, and only then does the old controller
    // go.
    engine.step();
    EXPECT_EQ(engine.scene().name(), "Second");
    EXPECT_EQ(engine.scene().number(), 1);
    EXPECT_FALSE(controller);
    ASSERT_TRUE(resolvePath(engine, "Only"));
    EXPECT_EQ(resolvePath(engine, "Only")->getComponent<Probe>()->label, "second");
    // The old scene's components were destroyed, the new one's created.
    EXPECT_EQ(Census::alive, 1);
}

TEST_F(SceneLoadingTest, ABadNumberOrABrokenFileLogsAnErrorAndChangesNothing) {
    engine.loadScene(1);
    engine.step();
    ASSERT_EQ(engine.scene().name(), "Second");
    // The address is kept because the name alone would not show a scene that was thrown away and
    // built again.
    const Scene* current = &engine.scene();
    ObjectHandle only = resolvePath(engine, "Only");

    // One number past the end of the list, one negative, and one that is valid but leads to the
    // broken file.
    for (int number : {7, -1, 2}) {
        std::size_t before = Log::count();
        engine.loadScene(number);
        engine.step();
        EXPECT_EQ(&engine.scene(), current) << number;
        EXPECT_TRUE(only) << number;
        std::vector<LogLine> lines = Log::lines(before);
        bool logged = false;
        for (const LogLine& l : lines)
            if (l.level == LogLevel::Error) logged = true;
        EXPECT_TRUE(logged) << "scene " << number;
        // Only this number gets as far as reading a file, so only its error can name a place in
        // one.
        if (number == 2) {
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines.back().text.find("bad-json.json:5:5: bad JSON"), std::string::npos) << lines.back().text;
        }
    }
    EXPECT_EQ(Census::alive, 1); // nothing of the broken scene is left behind
}

// Scene files are parsed once and kept while unchanged on disk; an edited or replaced file
// (even one of the same size) is read again on the next load.
TEST_F(SceneLoadingTest, AFileChangedOnDiskIsReadAgainOnTheNextLoad) {
    const fs::path dir = fs::temp_directory_path() / ("tessavel-scene-cache-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "second.json";
    std::ifstream in(kFixtures / "second.json");
    // Stream buffer iterators copy every character, white space included. The extra parentheses
    // around the first argument keep the line from being read as a function declaration.
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The replacements below rely on this text being there: without it, find would give npos and
    // replace would throw.
    ASSERT_NE(original.find("\"second\""), std::string::npos);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the first load.
    std::ofstream(file) << original;
    engine.setSceneList({file});
    // Looks the object up again after every load, since each load replaces the scene. If the load
    // leaves no such object, "(none)" matches none of the expected labels.
    auto labelAfterLoad = [&] {
        engine.loadScene(0);
        engine.step();
        SceneObject* only = resolvePath(engine, "Only");
        return only ? only->getComponent<Probe>()->label : std::string("(none)");
    };
    EXPECT_EQ(labelAfterLoad(), "second");
    ASSERT_TRUE(engine.service<JsonFileCache>()->find(file)) << "kept after the first load";
    // Nothing changed on disk in between, so this load has to give the same result as the first.
    EXPECT_EQ(labelAfterLoad(), "second");

    struct Change {
        const char* how;
        const char* label; // as long as "second", so the size stays
        bool replace;      // a new file renamed over the old one, or the same file rewritten
    };
    // The changes build on each other: the second one replaces a file that the first has already
    // rewritten and that has been loaded since.
    for (const Change& c : {Change{"rewritten in place", "SECOND", false}, Change{"replaced by rename", "Second", true}}) {
        std::string text = original;
        // The quoted word is 8 characters, six letters and two quotes, and each new label has six
        // letters too. The file size stays the same, so a check of size alone would miss both
        // changes.
        text.replace(text.find("\"second\""), 8, std::string("\"") + c.label + "\"");
        if (c.replace) {
            std::ofstream(dir / "new.json") << text;
            // The rename puts a different file under the same path, while the other branch keeps
            // the file and changes its content.
            fs::rename(dir / "new.json", file);
        } else {
            std::ofstream(file, std::ios::trunc) << text;
        }
        EXPECT_EQ(labelAfterLoad(), c.label) << c.how;
    }
    fs::remove_all(dir);
}

// From its third load on (the first reads the file, the second builds from the kept tree and
// keeps that build), a scene is a copy of a build: every field as built, and every reference
// into the scene or its templates leading into the new copy, never into the kept build. A
// scene whose build depends on more than its file (here a missing sprite, logged on every
// build) is built every time.
TEST_F(SceneLoadingTest, ASceneLoadedAgainIsACopyOfItsBuildWithItsOwnReferences) {
    const fs::path dir = fs::temp_directory_path() / ("tessavel-scene-copy-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ifstream in(kFixtures / "sample.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Includes the comma and the space, so that erasing it removes a whole list entry and leaves
    // valid JSON.
    const std::string missing = "\"missing\", ";
    ASSERT_NE(text.find(missing), std::string::npos);
    // Erases from a copy of the text and writes that as a separate file; the fixture with the
    // missing sprite stays as it is and is loaded as scene 1 further down.
    std::ofstream(dir / "complete.json") << std::string(text).erase(text.find(missing), missing.size());
    engine.setSceneList({dir / "complete.json", kFixtures / "sample.json"});

    // The third and the fourth load both come from the kept build, so the fourth also shows that
    // making a copy leaves that build intact for the next one.
    for (int load = 1; load <= 4; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        engine.loadScene(0);
        engine.step();
        Scene& scene = engine.scene();
        SceneObject* controller = resolvePath(engine, "Controller");
        ASSERT_TRUE(controller);
        const Probe* p = controller->getComponent<Probe>();
        EXPECT_FALSE(p->enabled());
        EXPECT_EQ(p->label, "hello");
        EXPECT_EQ(p->count, 7);
        EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(p->scores, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
        EXPECT_EQ(p->mood, Mood::Busy);
        EXPECT_EQ(p->tween.loops, 2);
        EXPECT_EQ(controller->transform().localEulerAngles(), glm::vec3(0, 0, 90));
        // "#1" picks a child by its index from 0, so this is Cell2, the same object that the
        // component reference two lines down goes through by name.
        EXPECT_EQ(p->other.get(), resolvePath(engine, "Canvas/Board/#1"));
        EXPECT_EQ(p->target.get(), controller->getComponent<Target>());
        EXPECT_EQ(p->anyComponent.get(), resolvePath(engine, "Canvas/Board/Cell2")->getComponent<Probe>());
        // Two and not three, because the missing entry was cut from this file.
        EXPECT_EQ(p->sprites.size(), 2u);
        ASSERT_EQ(p->onClick.size(), 3u);
        EXPECT_EQ(p->onClick[1].target.get(), controller);
        SceneObject* bullet = p->prefab.get();
        // The prefab field and the scene's own template list must lead to the same object; a
        // pointer into the kept build would differ here.
        ASSERT_EQ(bullet, scene.findTemplate("Bullet"));
        EXPECT_EQ(bullet->getComponent<Probe>()->other.get(), bullet->child(0));
        // A reference between objects deep inside the hierarchy, made from a template copy, must
        // stay within its own cell too.
        EXPECT_EQ(resolvePath(engine, "Canvas/Board/Cell3")->getComponent<Probe>()->other.get(), resolvePath(engine, "Canvas/Board/Cell3/Dot"));
        // A path also finds inactive objects, so the flag can be read here.
        EXPECT_FALSE(resolvePath(engine, "Hidden")->activeSelf());
    }
    EXPECT_TRUE(engine.service<JsonFileCache>()->find(dir / "complete.json")->scene) << "the build is kept";

    std::size_t before = Log::count();
    // Three loads would be enough to reach the copying stage if this scene's build were kept.
    for (int load = 0; load < 3; ++load) {
        engine.loadScene(1);
        engine.step();
    }
    int told = 0;
    for (const LogLine& line : Log::lines(before))
        if (line.text.find("\"missing\"") != std::string::npos) ++told;
    // One message for each load shows that each one really built the scene; a copy of a kept build
    // would not have looked for the sprite again.
    EXPECT_EQ(told, 3);
    // The parsed file is still in the cache; only the build is not kept.
    EXPECT_FALSE(engine.service<JsonFileCache>()->find(kFixtures / "sample.json")->scene);
    fs::remove_all(dir);
}

class SceneListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a folder even
        // when they run at the same time.
        dir = fs::temp_directory_path() / ("tessavel-scene-list-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
    }
    // GoogleTest calls this after a failed ASSERT as well, so the folder is removed in that case
    // too.
    void TearDown() override { fs::remove_all(dir); }
    // Writes to the place where loadSceneList looks when it is given dir. The stream is closed
    // when the statement ends, so the list can be read right away.
    void writeList(const std::string& text) { std::ofstream(dir / "scenes" / "scenes.json") << text; }
    fs::path dir;
    Engine engine;
};

TEST_F(SceneListTest, ReadsFileNamesAndRefusesPathsKeepingTheNumbers) {
    // Two entries are plain file names. The four between them are a path to the parent, a path
    // into a subfolder, a name with a backslash (the doubled one is JSON's escape for one) and a
    // number in place of a string.
    writeList(R"({"scenes": ["home.json", "../outside.json", "sub/inner.json", "back\\slash.json", 4, "game.json"]})");
    std::size_t before = Log::count();
    // Refused entries do not make the whole list fail.
    EXPECT_TRUE(loadSceneList(engine, dir));
    const auto& list = engine.sceneList();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], dir / "scenes" / "home.json");
    // A refused entry keeps its place as an empty path; dropping it would turn game.json from
    // scene 5 into scene 1.
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_TRUE(list[i].empty()) << i;
    EXPECT_EQ(list[5], dir / "scenes" / "game.json");
    int errors = 0;
    for (const LogLine& l : Log::lines(before))
        if (l.level == LogLevel::Error) ++errors;
    // One error for each refused entry.
    EXPECT_EQ(errors, 4);

    // A refused entry fails to load with an error; it never reads outside the folder.
    installSceneLoader(engine);
    std::size_t mark = Log::count();
    engine.loadScene(1);
    engine.step();
    // The engine still has the scene it started with, since the failed load replaced nothing.
    EXPECT_EQ(engine.scene().name(), "Empty");
    ASSERT_GT(Log::count(), mark);
}

TEST_F(SceneListTest, AnUnreadableListLeavesTheListAsItWas) {
    // A list set beforehand shows whether a failed read clears or replaces it.
    engine.setSceneList({"kept.json"});
    // In turn: an empty file, JSON that breaks off, an object without "scenes", and a list where
    // an object is expected.
    for (const char* text : {"", "{\"scenes\": ", "{\"levels\": []}", "[\"home.json\"]"}) {
        writeList(text);
        EXPECT_FALSE(loadSceneList(engine, dir)) << text;
        ASSERT_EQ(engine.sceneList().size(), 1u);
    }
    // A file that is not there at all must be handled the same way as one with bad content.
    fs::remove(dir / "scenes" / "scenes.json");
    EXPECT_FALSE(loadSceneList(engine, dir));
    EXPECT_EQ(engine.sceneList().size(), 1u);
}

} // namespace loader_test
