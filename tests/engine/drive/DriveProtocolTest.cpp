// The drive protocol in-process: every built-in command, its values, its errors, and the
// game going on after bad input.

#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/platform/PlatformRecord.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/drive/DriveTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tessavel::drivetest {
namespace {

using Json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One row of the error table. The request is kept as raw text because some rows are not valid JSON
// and could not be built as a Json value.
struct BadRequest {
    std::string name;
    std::string line;
    std::string error; // a part of the error text
    // GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failing
    // case shows the request that was sent instead of the bytes of the struct.
    friend void PrintTo(const BadRequest& r, std::ostream* os) { *os << r.line; }
};

class DriveErrors : public ::testing::TestWithParam<BadRequest> {};

// Each row gets a world of its own and sends one request. The answer must itself be valid JSON
// with ok false and a string error, and the step that follows must still work, which shows that
// the bad input neither ended nor blocked the protocol.
TEST_P(DriveErrors, AnswerAnErrorAndTheGameGoesOn) {
    DriveWorld w;
    Json answer = Json::parse(w.askRaw(GetParam().line));
    EXPECT_EQ(answer["ok"], false);
    ASSERT_TRUE(answer["error"].is_string());
    EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr(GetParam().error));
    // Read after the bad request, so the last check measures the step alone: two frames on top of
    // whatever the count was by then.
    const long long before = w.engine.clock().frameCount();
    Json step = w.ask({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(step["ok"], true);
    EXPECT_EQ(step["frame"], before + 2);
}

// The depth rows sit on both sides of the limit of 256. In IdNestedTooDeep the text before the
// brackets is 20 characters long and the outer object is level 1, so the 255th bracket reaches
// level 256 and the 256th, at column 276, is the first too deep. NestedWithinTheLimit has 255
// brackets plus the object, exactly 256 levels, so it parses and fails only on the argument's
// type. HugeFrames is the largest unsigned 64-bit value, which must meet the upper bound and not
// wrap to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Drive, DriveErrors,
    ::testing::Values(
        BadRequest{"NotJson", "step 3", "not JSON"},
        BadRequest{"TruncatedJson", R"({"cmd": "step", )", "not JSON"},
        BadRequest{"NotAnObject", "[1, 2]", "must be a JSON object"},
        BadRequest{"NumberBeyondDouble", R"({"cmd":"scene","x":1e999})", "not JSON: [json.exception.out_of_range.406] number overflow"},
        BadRequest{"IdNestedTooDeep", R"({"cmd":"scene","id":)" + std::string(200000, '[') + std::string(200000, ']') + "}",
                   "not JSON: line 1, column 276: nested deeper than 256 levels"},
        BadRequest{"ArgumentNestedTooDeep",
                   R"({"cmd":"step","frames":)" + std::string(200000, '{') + std::string(200000, '}') + "}",
                   "nested deeper than 256 levels"},
        BadRequest{"NestedWithinTheLimit", R"({"cmd":"step","frames":)" + std::string(255, '[') + std::string(255, ']') + "}",
                   "\"frames\" must be an integer, not [[[[["},
        BadRequest{"NoCommand", R"({"frames": 1})", "no \"cmd\""},
        BadRequest{"UnknownCommand", R"({"cmd": "fly"})", "unknown command \"fly\""},
        BadRequest{"PathMatchesNothing", R"({"cmd": "get", "path": "Canvas/Nowhere"})", "no object at path"},
        BadRequest{"PathOutOfRange", R"({"cmd": "get", "path": "Canvas/Board/#9"})", "no object at path"},
        BadRequest{"PathNotAString", R"({"cmd": "get", "path": 3})", "\"path\" must be a string"},
        BadRequest{"NegativeFrames", R"({"cmd": "step", "frames": -1})", "\"frames\""},
        BadRequest{"FramesAsText", R"({"cmd": "step", "frames": "3"})", "must be an integer"},
        BadRequest{"HugeFrames", R"({"cmd": "step", "frames": 18446744073709551615})", "at most"},
        BadRequest{"WaitWithoutSeconds", R"({"cmd": "wait"})", "needs \"seconds\""},
        BadRequest{"NegativeWait", R"({"cmd": "wait", "seconds": -1})", "0 or more"},
        BadRequest{"MissingComponent", R"({"cmd": "get", "path": "Canvas/Play", "component": "Board"})", "has no Board"},
        BadRequest{"StaticWithoutClass", R"({"cmd": "static", "name": "total"})", "Class.field"},
        BadRequest{"UnknownStatic", R"({"cmd": "static", "name": "Board.nothing"})", "no static field"},
        BadRequest{"UnknownType", R"({"cmd": "static", "name": "Nope.x"})", "no registered type"},
        BadRequest{"UnknownOperation", R"({"cmd": "call", "path": "Canvas/Board", "component": "Board", "op": "Fly"})",
                   "no operation \"Fly\""},
        BadRequest{"MissingArgument", R"({"cmd": "call", "path": "Canvas/Board", "component": "Board", "op": "Add"})",
                   "needs an \"arg\""},
        BadRequest{"ArgumentOfTheWrongType",
                   R"({"cmd": "call", "path": "Canvas/Board", "component": "Board", "op": "Say", "arg": 5})",
                   "expected a string"},
        BadRequest{"ArgumentToANoArgumentOperation",
                   R"({"cmd": "call", "path": "Canvas/Board", "component": "Board", "op": "Reset", "arg": 5})",
                   "takes no argument"},
        BadRequest{"ObjectArgumentMatchesNothing",
                   R"({"cmd": "call", "path": "Canvas/Board", "component": "Board", "op": "Aim", "arg": "Nope"})",
                   "no object at path \"Nope\""},
        BadRequest{"OperationThrows", R"({"cmd": "call", "path": "Canvas/Board", "component": "Board", "op": "Fail"})",
                   "the board refused"},
        BadRequest{"FindWithoutCriterion", R"({"cmd": "find"})", "exactly one of"},
        BadRequest{"FindWithTwoCriteria", R"({"cmd": "find", "name": "A", "tag": "B"})", "exactly one of"},
        BadRequest{"SetprefWithoutStore", R"({"cmd": "setpref", "key": "k", "int": 1})", "no preference store"},
        BadRequest{"LoadWithoutSceneList", R"({"cmd": "load", "scene": 1})", "scene 1: no such scene"}),
    [](const auto& info) { return info.param.name; });

// The frame counts build on each other within one world: 3 frames, then 1 by default, then 36 from
// the wait, which gives 40. A step added or removed early on shifts the later numbers.
TEST(Drive, StepAndWaitAnswerFrameAndTimes) {
    DriveWorld w;
    Json a = w.ask({{"cmd", "step"}, {"frames", 3}});
    // Compares the whole answer, so an extra key fails too. Three frames of 1/60 s make 0.05 s,
    // and both times agree because the time scale has not been changed yet.
    EXPECT_EQ(a, Json::parse(R"({"ok": true, "frame": 3, "time": 0.05, "realtime": 0.05})"));
    a = w.ask({{"cmd", "step"}});
    EXPECT_EQ(a["frame"], 4) << "one frame by default";

    // 0.3 s of game time at half speed: 36 frames of 1/60 s, 0.6 s of real time.
    w.engine.clock().setTimeScale(0.5);
    // At half speed a frame adds 1/120 s of game time, so 0.3 s takes 36 frames. The first 4
    // frames ran at full speed and add 4/60 s to the game time, while the real time counts all 40
    // frames at 1/60 s.
    a = w.ask({{"cmd", "wait"}, {"seconds", 0.3}});
    EXPECT_EQ(a["frame"], 40);
    EXPECT_NEAR(a["time"].get<double>(), 4.0 / 60 + 0.3, 1e-9);
    EXPECT_NEAR(a["realtime"].get<double>(), 40.0 / 60, 1e-9);

    // A wait of zero is valid, unlike a negative one, and runs no frame: the count stays at 40.
    a = w.ask({{"cmd", "wait"}, {"seconds", 0}});
    EXPECT_EQ(a["frame"], 40);

    // With the time scale at 0 the game time stands still and no number of frames would reach the
    // target, so the wait has to be refused before it starts.
    w.engine.clock().setTimeScale(0);
    a = w.ask({{"cmd", "wait"}, {"seconds", 0.1}});
    EXPECT_EQ(a["ok"], false);
    EXPECT_THAT(a["error"].get<std::string>(), HasSubstr("time scale is 0"));
    EXPECT_EQ(w.engine.clock().frameCount(), 40) << "no frame ran";
}

TEST(Drive, GetReadsAnObject) {
    DriveWorld w;
    Json a = w.ask({{"cmd", "get"}, {"path", "Canvas/Board"}});
    // Stops here with the whole answer printed, since the lookups below need an object to read
    // from.
    ASSERT_EQ(a["ok"], true) << a;
    // A const reference on purpose: a const lookup in nlohmann::json requires the key to exist and
    // does not insert it, so the null expected for interactable is a value the answer really
    // carries.
    const Json& o = a["object"];
    EXPECT_EQ(o["name"], "Board");
    EXPECT_EQ(o["tag"], "Untagged");
    EXPECT_EQ(o["active"], true);
    EXPECT_EQ(o["activeInHierarchy"], true);
    EXPECT_EQ(o["position"], Json::parse("[360.0, 640.0, 0.0]"));
    EXPECT_EQ(o["localPosition"], Json::parse("[360.0, 640.0, 0.0]"));
    EXPECT_EQ(o["localScale"], Json::parse("[1.0, 2.0, 1.0]"));
    EXPECT_EQ(o["rotation"], Json::parse("[0.0, 0.0, 90.0]"));
    EXPECT_EQ(o["size"], Json::parse("[600.0, 700.0]"));
    EXPECT_EQ(o["sprite"], "block");
    EXPECT_EQ(o["color"], Json::parse("[1.0, 0.5, 0.0, 0.25]"));
    EXPECT_EQ(o["text"], "hello");
    EXPECT_EQ(o["interactable"], nullptr) << "no Button on the board";
    EXPECT_EQ(o["children"], Json::parse(R"(["Cell", "Cell", "Cell"])"));
    EXPECT_EQ(o["components"], Json::parse(R"(["Board", "Image", "Text"])"));
    EXPECT_EQ(o["bindings"], Json::array()) << "its onDone list is empty";

    // Floats are written with a fraction, integers without.
    std::string raw = w.askRaw(R"({"cmd": "get", "path": "Canvas/Board"})");
    // Json comparison treats 1 and 1.0 as equal, so the parsed checks above cannot tell them
    // apart. Only the raw text shows whether the fraction was written.
    EXPECT_THAT(raw, HasSubstr(R"("localScale":[1.0,2.0,1.0])"));
    EXPECT_THAT(raw, HasSubstr(R"("color":[1.0,0.5,0.0,0.25])"));

    // A rect-less object reads size as null; inactive objects read too.
    Json sounds = w.ask({{"cmd", "get"}, {"path", "Sounds"}})["object"];
    EXPECT_EQ(sounds["size"], nullptr);
    EXPECT_EQ(sounds["sprite"], nullptr);
    EXPECT_EQ(sounds["text"], nullptr);
    // The three children share the name Cell, so a name could not single one out. The #1 picks by
    // zero-based index and means the second child.
    Json cell = w.ask({{"cmd", "get"}, {"path", "Canvas/Board/#1"}})["object"];
    EXPECT_EQ(cell["active"], false);
    EXPECT_EQ(cell["activeInHierarchy"], false);
}

TEST(Drive, GetReadsButtonsAndBindings) {
    DriveWorld w;
    Json play = w.ask({{"cmd", "get"}, {"path", "Canvas/Play"}})["object"];
    EXPECT_EQ(play["interactable"], true);
    // Play does have an Image, as the search by component further down shows, but one without a
    // sprite: the sprite reads as null while the colour is still reported.
    EXPECT_EQ(play["sprite"], nullptr);
    EXPECT_EQ(play["color"], Json::parse("[1.0, 1.0, 1.0, 1.0]"));
    EXPECT_EQ(play["bindings"],
              Json::parse(R"([{"event": "click", "target": "Canvas/Board", "component": "Board", "op": "Reset", "arg": null}])"));
    // The second binding names a Board on Canvas/Play, which has none according to the
    // MissingComponent row. Bindings are reported as they were set up, without checking that the
    // target can carry them out.
    Json hidden = w.ask({{"cmd", "get"}, {"path", "Canvas/Hidden"}})["object"];
    EXPECT_EQ(hidden["bindings"], Json::parse(R"([
        {"event": "press", "target": "Canvas/Board", "component": "Board", "op": "Add", "arg": 3},
        {"event": "enddrag", "target": "Canvas/Play", "component": "Board", "op": "Reset", "arg": null}])"));
}

TEST(Drive, GetReadsEveryFieldOfAComponent) {
    DriveWorld w;
    Json a = w.ask({{"cmd", "get"}, {"path", "Canvas/Board"}, {"component", "Board"}});
    ASSERT_EQ(a["ok"], true) << a;
    // One field of each kind shows how it is written: vectors and colours as lists, an enum by its
    // name, an object reference as a path, a component reference as a path with the component's
    // name, and an empty event list as an empty array.
    EXPECT_EQ(a["fields"], Json::parse(R"({
        "count": 3, "scale": 1.0, "label": "board", "offset": [0.5, -2.0, 0.0], "tint": [1.0, 0.5, 0.25, 1.0],
        "mood": "angry", "target": "Canvas/Board/#2", "caption": {"path": "Canvas/Board", "component": "Text"},
        "numbers": [1, 2], "weights": {"a": 0.1}, "onDone": []})"));
    // Checked on the raw text as well, because 1 and 1.0 compare equal once parsed.
    EXPECT_THAT(w.askRaw(R"({"cmd": "get", "path": "Canvas/Board", "component": "Board"})"), HasSubstr(R"("scale":1.0,)"));

    // A reference to a destroyed object reads as null.
    w.engine.destroy(*w.engine.scene().root(0)->child(0)->child(2));
    w.ask({{"cmd", "step"}});
    a = w.ask({{"cmd", "get"}, {"path", "Canvas/Board"}, {"component", "Board"}});
    EXPECT_EQ(a["fields"]["target"], nullptr);
}

// Json stores numbers as double, and 0.1f widened to double would print as 0.10000000149011612.
// The expected text is the shortest one that still reads back as the same float, and negative zero
// keeps its sign.
TEST(Drive, FloatsAreWrittenInTheirShortestForm) {
    EXPECT_EQ(DriveProtocol::floatJson(1.0f).dump(), "1.0");
    EXPECT_EQ(DriveProtocol::floatJson(0.1f).dump(), "0.1");
    EXPECT_EQ(DriveProtocol::floatJson(-0.0f).dump(), "-0.0");
    EXPECT_EQ(DriveProtocol::floatJson(1e30f).dump(), "1e+30");
    // JSON has no literal for infinity or NaN, and the library would write them as null, so they
    // are expected as strings that keep the three cases apart.
    EXPECT_EQ(DriveProtocol::floatJson(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(DriveProtocol::floatJson(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(DriveProtocol::floatJson(std::nanf("")), "nan");
}

TEST(Drive, StaticReadsTypedValues) {
    DriveWorld w;
    // Compared as raw text so that the number type counts: an integer static stays 42 and a float
    // static keeps its fraction as 2.0. The keys come out in alphabetical order, as nlohmann::json
    // sorts them by default.
    EXPECT_EQ(w.askRaw(R"({"cmd": "static", "name": "Board.total"})"), R"({"ok":true,"value":42})");
    EXPECT_EQ(w.askRaw(R"({"cmd": "static", "name": "Board.speed"})"), R"({"ok":true,"value":2.0})");
}

TEST(Drive, CallConvertsTheArgumentAndPicksTheOverload) {
    DriveWorld w;
    // The calls go through the protocol but their effects are read from the component itself, so
    // an answer of ok alone is not enough to pass.
    auto* board = w.engine.scene().root(0)->child(0)->getComponent<Board>();
    // Leaves the arg key out when no argument is given. That differs from passing nullptr, which
    // sends an explicit null, as the call that clears the aim does.
    auto call = [&](const char* op, std::optional<Json> arg = std::nullopt) {
        Json r = {{"cmd", "call"}, {"path", "Canvas/Board"}, {"component", "Board"}, {"op", op}};
        if (arg) r["arg"] = *arg;
        return w.ask(r);
    };
    EXPECT_EQ(call("Reset"), Json::parse(R"({"ok": true})"));
    EXPECT_EQ(board->resets, 1);
    EXPECT_EQ(call("Add", 7)["ok"], true);
    EXPECT_EQ(board->lastInt, 7);
    EXPECT_EQ(board->lastFloat, 0.0f) << "an integer goes to the int overload";
    // The fraction selects the float overload. The earlier 7 went to the int overload and left
    // lastFloat at 0, so the two calls together prove that the choice follows the JSON number
    // type.
    EXPECT_EQ(call("Add", 2.5)["ok"], true);
    EXPECT_EQ(board->lastFloat, 2.5f);
    EXPECT_EQ(call("Say", "hi")["ok"], true);
    EXPECT_EQ(board->lastText, "hi");
    // The string is a path here, resolved to the object before the operation runs, whereas Say
    // received its string as plain text. The parameter type of the operation decides between the
    // two.
    EXPECT_EQ(call("Aim", "Canvas/Hidden")["ok"], true);
    EXPECT_EQ(board->aimed.get(), w.engine.scene().root(0)->child(2));
    EXPECT_EQ(call("Aim", nullptr)["ok"], true);
    EXPECT_EQ(board->aimed.get(), nullptr);
    // An operation that returns a value adds a result key. Reset returned none, and its answer
    // above held only ok.
    EXPECT_EQ(call("Doubled", 21), Json::parse(R"({"ok": true, "result": 42})"));
}

TEST(Drive, FindListsActiveAndInactiveObjectsInHierarchyOrder) {
    DriveWorld w;
    // The return type is deduced as a Json value, so the paths are copied out before the temporary
    // answer they belong to is destroyed.
    auto find = [&](const char* key, const char* value) { return w.ask({{"cmd", "find"}, {key, value}})["paths"]; };
    // Siblings with the same name are told apart by index, and the inactive second cell is listed
    // with the others.
    EXPECT_EQ(find("name", "Cell"), Json::parse(R"(["Canvas/Board/#0", "Canvas/Board/#1", "Canvas/Board/#2"])"));
    EXPECT_EQ(find("tag", "Secret"), Json::parse(R"(["Canvas/Hidden"])"));
    EXPECT_EQ(find("component", "Image"), Json::parse(R"(["Canvas/Board", "Canvas/Play"])"));
    // Hidden matches through its enddrag binding and matches Add through its press binding, so a
    // search by operation looks at more than the click event.
    EXPECT_EQ(find("binding", "Reset"), Json::parse(R"(["Canvas/Play", "Canvas/Hidden"])"));
    EXPECT_EQ(find("binding", "Add"), Json::parse(R"(["Canvas/Hidden"])"));
    EXPECT_EQ(find("name", "Sounds"), Json::parse(R"(["Sounds"])")) << "objects that survive loads come last";
    EXPECT_EQ(find("name", "Nobody"), Json::array());
    // Every path found reads back.
    for (const Json& p : find("name", "Cell")) EXPECT_EQ(w.ask({{"cmd", "get"}, {"path", p}})["ok"], true) << p;
}

TEST(Drive, LoadAnswersAfterTheFrameInWhichTheSceneChanged) {
    DriveWorld w;
    w.engine.setSceneList({"zero.json", "one.json", "broken.json"});
    // A builder reports failure by returning null and filling in the error text, which the load
    // answer must pass on. The file names are never opened; they only choose what is built.
    w.engine.setSceneBuilder([](Engine& e, const std::filesystem::path& file, std::string& error) -> std::unique_ptr<Scene> {
        if (file == "broken.json") {
            error = "broken.json: Canvas: component Image has no field \"sprit\"";
            return nullptr;
        }
        return makeScene(e, file == "one.json" ? "One" : "Zero");
    });
    // The number is -1 because the test scene was not loaded from the scene list.
    EXPECT_EQ(w.ask({{"cmd", "scene"}}), Json::parse(R"({"ok": true, "number": -1, "name": "Test"})"));
    Json a = w.ask({{"cmd", "load"}, {"scene", 1}});
    EXPECT_EQ(a, Json::parse(R"({"ok": true, "number": 1, "name": "One"})"));
    // The load ran exactly one frame before answering, and the new scene is already the current
    // one in that answer. The Sounds object found below has survived the change.
    EXPECT_EQ(w.engine.clock().frameCount(), 1);
    EXPECT_EQ(w.ask({{"cmd", "scene"}}), Json::parse(R"({"ok": true, "number": 1, "name": "One"})"));
    EXPECT_EQ(w.ask({{"cmd", "find"}, {"name", "Sounds"}})["paths"], Json::parse(R"(["Sounds"])"));

    a = w.ask({{"cmd", "load"}, {"scene", 2}});
    EXPECT_EQ(a["ok"], false);
    EXPECT_THAT(a["error"].get<std::string>(), HasSubstr("has no field \"sprit\""));
    // Taken after the failed load of scene 2, so the comparison covers only the request for number
    // 7, which lies outside the list of three.
    const long long frame = w.engine.clock().frameCount();
    a = w.ask({{"cmd", "load"}, {"scene", 7}});
    EXPECT_THAT(a["error"].get<std::string>(), HasSubstr("no such scene"));
    EXPECT_EQ(w.engine.clock().frameCount(), frame) << "a number the list does not have runs no frame";
    EXPECT_EQ(w.ask({{"cmd", "scene"}})["name"], "One") << "a failed load changes nothing";
}

// A scratch data directory, removed afterwards.
struct DataDir {
    std::filesystem::path path;
    DataDir() {
        // mkdtemp overwrites the six X characters in place, which is why it needs a writable
        // string and why the path is taken from it afterwards. Each instance gets a new directory,
        // so tests running at the same time do not share files.
        std::string pattern = (std::filesystem::temp_directory_path() / "tessavel-drive-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    // The overload with an error code reports a failed removal without throwing. An exception
    // leaving a destructor would end the whole test process.
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(Drive, PreferencesAreWrittenUnflushedUntilAFlush) {
    // Declared before the world so that it is destroyed after it: the directory is still there
    // while the engine and its services are torn down.
    DataDir dir;
    DriveWorld w;
    auto store = std::make_shared<PreferenceStore>(dir.path / "prefs.json");
    w.engine.setService(store);
    EXPECT_EQ(w.ask({{"cmd", "setpref"}, {"key", "Hints"}, {"int", 12}})["ok"], true);
    EXPECT_EQ(w.ask({{"cmd", "setpref"}, {"key", "volume"}, {"float", 2}})["ok"], true);
    // Before the flush the values exist only in memory: flushed is empty and no file has been
    // made. The 2 sent as a float is kept as a float and reads back as 2.0.
    EXPECT_EQ(w.askRaw(R"({"cmd": "prefs"})"), R"({"flushed":{},"ok":true,"values":{"Hints":12,"volume":2.0}})");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json"));

    EXPECT_EQ(w.ask({{"cmd", "flush"}})["ok"], true);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.json"));
    Json prefs = w.ask({{"cmd", "prefs"}});
    EXPECT_EQ(prefs["flushed"], prefs["values"]);

    Json bad = w.ask({{"cmd", "setpref"}, {"key", "Hints"}, {"int", 1}, {"float", 1.5}});
    EXPECT_THAT(bad["error"].get<std::string>(), HasSubstr("exactly one of"));
    // 3000000000 is above 2147483647, the largest 32-bit int. It has to be refused and not
    // wrapped, and the earlier 12 must remain.
    bad = w.ask({{"cmd", "setpref"}, {"key", "Hints"}, {"int", 3000000000LL}});
    EXPECT_EQ(bad["ok"], false);
    EXPECT_EQ(store->getInt("Hints"), 12) << "a refused value changes nothing";
}

TEST(Drive, AFlushThatFailsIsAnError) {
    DataDir dir;
    DriveWorld w;
    // The store's folder is a file: no flush can succeed.
    std::ofstream(dir.path / "blocker") << "x";
    // The path runs through blocker as if it were a directory, so the preferences file can be
    // neither created nor written.
    w.engine.setService(std::make_shared<PreferenceStore>(dir.path / "blocker" / "prefs.json"));
    w.ask({{"cmd", "setpref"}, {"key", "Hints"}, {"int", 1}});
    Json a = w.ask({{"cmd", "flush"}});
    EXPECT_EQ(a["ok"], false);
    EXPECT_THAT(a["error"].get<std::string>(), HasSubstr("the flush failed"));
    // A quit that cannot save answers with an error but still ends the session, so a full or
    // broken disk cannot keep the process running.
    a = w.ask({{"cmd", "quit"}});
    EXPECT_EQ(a["ok"], false) << "quitting without the values saved is reported";
    EXPECT_TRUE(w.drive->finished());
}

TEST(Drive, LogAnswersLinesFromAnIndex) {
    DriveWorld w;
    // The log is shared by the whole process and may already hold lines from other tests, so the
    // indices are taken relative to the count at this point.
    const std::size_t start = Log::count();
    Log::info("first");
    Log::error("second");
    Json a = w.ask({{"cmd", "log"}, {"since", start}});
    EXPECT_EQ(a["lines"], Json::parse(R"([{"level": "info", "text": "first"}, {"level": "error", "text": "second"}])"));
    EXPECT_EQ(a["next"], start + 2);
    a = w.ask({{"cmd", "log"}, {"since", start + 2}});
    EXPECT_EQ(a["lines"], Json::array());
    EXPECT_EQ(a["next"], start + 2);
    // The requested index is cut back to the end of the log, so a caller that asks too far ahead
    // gets a next value from which it can go on reading.
    a = w.ask({{"cmd", "log"}, {"since", start + 100}});
    EXPECT_EQ(a["next"], start + 2) << "an index past the end answers the end";
}

TEST(Drive, PlatformReportsWhatReachedThePlatformServices) {
    DriveWorld w;
    // Asked before a record is set as a service: the answer has the same keys with empty lists,
    // not an error.
    EXPECT_EQ(w.ask({{"cmd", "platform"}}), Json::parse(R"({"ok": true, "shares": [], "urls": [], "quit": false})"));
    auto record = std::make_shared<PlatformRecord>();
    record->shares.push_back({"/data/screenshot.png", "Look", "My picture"});
    record->urls.push_back("https://example.org/");
    w.engine.setService(record);
    EXPECT_EQ(w.ask({{"cmd", "platform"}}), Json::parse(R"({"ok": true,
        "shares": [{"file": "/data/screenshot.png", "subject": "Look", "text": "My picture"}],
        "urls": ["https://example.org/"], "quit": false})"));
    // The quit flag follows the engine and not the record, which is left untouched here. The
    // request for it is still answered afterwards.
    w.engine.requestQuit();
    EXPECT_EQ(w.ask({{"cmd", "platform"}})["quit"], true);
}

TEST(Drive, CommandsAddedFromOutsideJoinTheTable) {
    Engine engine;
    HeadlessBackend backend(engine);
    // Has to come before the protocol is constructed below, which then already has these commands.
    // The boom command shows the other way, added directly to a protocol that exists.
    addDriveCommands(engine, [](DriveProtocol& d) {
        // The handler sets only its own key. The ok of true and the echoed id are added around it,
        // while the refuse handler shows that a command may set ok to false itself.
        d.addCommand("echo", [](const Json& req, Json& ans) { ans["said"] = DriveProtocol::require(req, "text"); });
        d.addCommand("refuse", [](const Json&, Json& ans) {
            ans["ok"] = false;
            ans["error"] = "refused";
        });
    });
    DriveProtocol drive(engine, backend);
    // A DriveError thrown by a handler becomes an error answer with the same text, so a command
    // can give up at any depth without filling in the answer.
    drive.addCommand("boom", [](const Json&, Json&) { throw DriveError("screenshots are not available"); });
    EXPECT_TRUE(drive.hasCommand("echo"));
    EXPECT_EQ(drive.answerLine(R"({"cmd": "echo", "text": "hi", "id": 7})"), R"({"id":7,"ok":true,"said":"hi"})");
    EXPECT_EQ(drive.answerLine(R"({"cmd": "echo"})"), R"({"error":"the request needs \"text\"","ok":false})");
    EXPECT_EQ(drive.answerLine(R"({"cmd": "refuse"})"), R"({"error":"refused","ok":false})");
    EXPECT_EQ(drive.answerLine(R"({"cmd": "boom"})"), R"({"error":"screenshots are not available","ok":false})");
}

TEST(Drive, RunAnswersLineByLineUntilQuitAndFlushes) {
    DataDir dir;
    DriveWorld w;
    w.engine.setService(std::make_shared<PreferenceStore>(dir.path / "prefs.json"));
    // The flush on quitting happens through this handler, so without it the value read back at the
    // end would not have been saved.
    w.engine.addSuspendHandler([&] { w.engine.service<PreferenceStore>()->flush(); });
    // Six lines give four answers: the blank line is skipped, the bad line with its carriage
    // return gets an error, and the step after quit is never run.
    std::istringstream in("{\"cmd\": \"step\", \"frames\": 2}\n"
                          "\n"
                          "oops\r\n"
                          "{\"cmd\": \"setpref\", \"key\": \"levelNumber\", \"int\": 4}\n"
                          "{\"cmd\": \"quit\"}\n"
                          "{\"cmd\": \"step\"}\n");
    std::ostringstream out;
    EXPECT_EQ(w.drive->run(in, out), 0);
    std::vector<std::string> lines;
    std::istringstream answers(out.str());
    for (std::string l; std::getline(answers, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_EQ(Json::parse(lines[0])["frame"], 2);
    EXPECT_EQ(Json::parse(lines[1])["ok"], false);
    EXPECT_EQ(lines[3], R"({"ok":true})");
    EXPECT_EQ(w.engine.clock().frameCount(), 2) << "nothing runs after quit";
    // A second store opened on the same file, so the 4 can only come from disk and not from the
    // memory of the first store.
    PreferenceStore reread(dir.path / "prefs.json");
    EXPECT_EQ(reread.getInt("levelNumber"), 4);
}

TEST(Drive, TheEndOfTheInputQuitsWithAFlush) {
    DataDir dir;
    DriveWorld w;
    w.engine.setService(std::make_shared<PreferenceStore>(dir.path / "prefs.json"));
    w.engine.addSuspendHandler([&] { w.engine.service<PreferenceStore>()->flush(); });
    // There is no quit, and the last line lacks its newline. It must still be answered, which
    // makes two answers, and reaching the end must then save as a quit does.
    std::istringstream in("{\"cmd\": \"setpref\", \"key\": \"questType\", \"int\": 2}\n{\"cmd\": \"step\"}");
    std::ostringstream out;
    // Stays false throughout, so it is the end of the input that makes serve return.
    std::atomic<bool> stop{false};
    EXPECT_EQ(w.drive->serve(in, out, stop), 0);
    const std::string written = out.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
    EXPECT_TRUE(w.drive->finished());
    EXPECT_EQ(PreferenceStore(dir.path / "prefs.json").getInt("questType"), 2);
}

} // namespace
} // namespace tessavel::drivetest
