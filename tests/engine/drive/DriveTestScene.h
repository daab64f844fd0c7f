/*
 * Builds a small live world in which requests to the drive protocol can be sent and their answers
 * read. The component types describe their fields and operations to the registry, and makeScene
 * assembles objects that carry them, with bindings that point from one object to another.
 * DriveWorld ties it together: it registers the types, makes the scene live, adds a root kept
 * across loads and only then creates the protocol. A request then goes in as one line of JSON
 * through ask or askRaw, and operations called on Board leave their traces in its plain members.
 */
#pragma once
// A small scene for the drive protocol's tests, built in code, with stand-ins for the UI
// components the protocol reads by registered type name ("Image", "Text", "Button"): the
// protocol reaches them through the registry only, so these serve as well as the real ones.

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Binding.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/assets/Sprite.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/store/StoreSetup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessavel::drivetest {

enum class Mood { Calm, Angry };

} // namespace tessavel::drivetest

// Given at global scope with the qualified name, so the namespace is closed before it and reopened
// after. The names follow the order of the enumerators: Mood::Angry is "angry".
TESSAVEL_ENUM_NAMES(tessavel::drivetest::Mood, "calm", "angry");

namespace tessavel::drivetest {

class Image : public Component {
    TESSAVEL_COMPONENT(Image)
public:
    SpritePtr sprite;
    Color color;
};
// Inline because the definition stands in a header, outside its class: two test files that include
// it would otherwise each define it and fail to link.
inline void Image::describe(TypeBuilder<Image>& type) { type.field("sprite", &Image::sprite).field("color", &Image::color); }

class Text : public Component {
    TESSAVEL_COMPONENT(Text)
public:
    std::string text;
};
inline void Text::describe(TypeBuilder<Text>& type) { type.field("text", &Text::text); }

class Button : public Component {
    TESSAVEL_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<Binding> onClick;
};
inline void Button::describe(TypeBuilder<Button>& type) {
    type.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

// Holds bindings outside a Button, in two lists of their own, so they are also found under field
// names other than onClick.
class Relay : public Component {
    TESSAVEL_COMPONENT(Relay)
public:
    std::vector<Binding> onPress;
    std::vector<Binding> onEndDrag;
};
inline void Relay::describe(TypeBuilder<Relay>& type) {
    type.field("onPress", &Relay::onPress).field("onEndDrag", &Relay::onEndDrag);
}

// A component with a field of every kind the protocol writes, and operations to call.
class Board : public Component {
    TESSAVEL_COMPONENT(Board)
public:
    int count = 3;
    float scale = 1.0f;
    std::string label = "board";
    glm::vec3 offset{0.5f, -2.0f, 0.0f};
    Color tint{1, 0.5f, 0.25f, 1};
    Mood mood = Mood::Angry;
    ObjectHandle target;
    Handle<Text> caption;
    std::vector<int> numbers{1, 2};
    // 0.1f has no exact binary form: widened to double it is about 0.100000001, so the way a float
    // is written shows here, unlike with 0.5 or 0.25.
    std::map<std::string, float> weights{{"a", 0.1f}};
    std::vector<Binding> onDone;
    // One value for the whole process: a test that writes it leaves it changed for later tests,
    // while the fields above start afresh with each Board.
    static inline int total = 42;
    static inline float speed = 2.0f;

    // From here on the members are not described to the registry. The operations below write them,
    // and a test reads them directly in C++ to see what arrived.
    int resets = 0;
    int lastInt = 0;
    float lastFloat = 0;
    std::string lastText;
    ObjectHandle aimed;

    void Reset() { ++resets; }
    void Add(int n) { lastInt = n; }
    void Add(float f) { lastFloat = f; }
    void Say(std::string s) { lastText = std::move(s); }
    void Aim(ObjectHandle o) { aimed = o; }
    // The one operation that returns a value.
    int Doubled(int n) { return 2 * n; }
    void Fail() { throw std::runtime_error("the board refused"); }
};
inline void Board::describe(TypeBuilder<Board>& type) {
    // Add has two overloads, so its address alone is ambiguous; op<void, int> and op<void, float>
    // pick one each and register both under the same name.
    type.field("count", &Board::count)
        .field("scale", &Board::scale)
        .field("label", &Board::label)
        .field("offset", &Board::offset)
        .field("tint", &Board::tint)
        .field("mood", &Board::mood)
        .field("target", &Board::target)
        .field("caption", &Board::caption)
        .field("numbers", &Board::numbers)
        .field("weights", &Board::weights)
        .field("onDone", &Board::onDone)
        .staticField("total", &Board::total)
        .staticField("speed", &Board::speed)
        .op("Reset", &Board::Reset)
        .op<void, int>("Add", &Board::Add)
        .op<void, float>("Add", &Board::Add)
        .op("Say", &Board::Say)
        .op("Aim", &Board::Aim)
        .op("Doubled", &Board::Doubled)
        .op("Fail", &Board::Fail);
}

inline void registerTestTypes(Registry& r) {
    r.add<Image>();
    r.add<Text>();
    r.add<Button>();
    r.add<Relay>();
    r.add<Board>();
    // Binding is no component but the element type of fields such as Button::onClick, hence
    // addRecord instead of add.
    r.addRecord<Binding>();
}

// Canvas
//   Board      (Board, Image with sprite "block", Text "hello")
//     Cell, Cell (inactive), Cell
//   Play       (Button whose click calls Board.Reset on Canvas/Board)
//   Hidden     (inactive, tag "Secret", Relay)
// Sounds       (survives loads)
inline std::unique_ptr<Scene> makeScene(Engine& engine, const std::string& name = "Test") {
    auto scene = std::make_unique<Scene>(name);
    SceneObject* canvas = scene->createRoot("Canvas");
    canvas->transform().enableRect();
    canvas->transform().setSize({720, 1280});
    // With the pivot at the corner, children's local positions count from there: Board's (360,
    // 640) is the centre of 720 x 1280.
    canvas->transform().setPivot({0, 0});
    SceneObject* board = canvas->createChild("Board");
    board->transform().enableRect();
    board->transform().setSize({600, 700});
    board->transform().setLocalPosition({360, 640, 0});
    // The turn and the uneven scale make Board's extent differ from its size: 600 x 700 scaled by
    // (1, 2) is 600 x 1400, and turned by 90 degrees 1400 x 600.
    board->transform().setLocalEulerAngles({0, 0, 90});
    board->transform().setLocalScale({1, 2, 1});
    Board& b = board->addComponent<Board>();
    board->addComponent<Image>().sprite = std::make_shared<Sprite>(nullptr, PixelRect{}, "block");
    board->getComponent<Image>()->color = Color{1, 0.5f, 0, 0.25f};
    board->addComponent<Text>().text = "hello";
    for (int i = 0; i < 3; ++i) board->createChild("Cell");
    board->child(1)->setActive(false);
    // Three siblings share the name "Cell", so the handle to the last one can't be told from the
    // others by name alone.
    b.target = board->child(2);
    b.caption = board->getComponent<Text>();
    SceneObject* play = canvas->createChild("Play");
    play->transform().enableRect();
    play->transform().setSize({200, 80});
    Button& button = play->addComponent<Button>();
    // A binding holds its target as a handle but the component and the operation as text. Reset
    // takes no argument, hence the empty Value.
    button.onClick.push_back(Binding{ObjectHandle(board), "Board", "Reset", Value()});
    play->addComponent<Image>();
    SceneObject* hidden = canvas->createChild("Hidden");
    hidden->setActive(false);
    hidden->setTag("Secret");
    Relay& relay = hidden->addComponent<Relay>();
    relay.onPress.push_back(Binding{ObjectHandle(board), "Board", "Add", Value(3)});
    relay.onEndDrag.push_back(Binding{ObjectHandle(play), "Board", "Reset", Value()});
    (void)engine;
    return scene;
}

// An engine with the test scene live, a headless backend and a protocol over them.
struct DriveWorld {
    // The order of these members matters: backend is built over engine, and destruction runs
    // backwards, so the protocol goes first and the engine last.
    Engine engine;
    HeadlessBackend backend{engine};
    std::unique_ptr<DriveProtocol> drive;

    DriveWorld() {
        registerTestTypes(engine.registry());
        engine.setScene(makeScene(engine));
        // Has to follow setScene, because the root is created in the scene that is live at that
        // moment.
        engine.keepAcrossLoads(*engine.scene().createRoot("Sounds"));
        drive = std::make_unique<DriveProtocol>(engine, backend);
    }
    // dump() without an indent gives a single line, which is what answerLine takes. An answer that
    // is not JSON makes parse throw, and the test fails.
    nlohmann::json ask(const nlohmann::json& request) { return nlohmann::json::parse(drive->answerLine(request.dump())); }
    // For lines that a Json value can't express, such as malformed text; the answer comes back
    // unparsed.
    std::string askRaw(const std::string& line) { return drive->answerLine(line); }
};

} // namespace tessavel::drivetest
