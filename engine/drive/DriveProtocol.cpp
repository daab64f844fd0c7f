/*
 * Lets a client drive a running engine by lines of JSON, each non-blank line that is handled
 * answered by one line of JSON. run and serve read the lines, answerLine parses one, and answer
 * finds the handler in commands_ and turns what it throws into an error answer. The handlers reach
 * the game through engine_ and backend_, with toJson and fromJson converting between engine values
 * and JSON. finish suspends the engine and sets finished_, which ends either loop. serve sets
 * stop_ for the length of its loop, so that a command stepping many frames can be cut short.
 */
#include "engine/drive/DriveProtocol.h"

#include "engine/drive/EngineCommands.h"
#include "engine/store/PreferenceStore.h"

#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <istream>
#include <limits>
#include <mutex>
#include <ostream>
#include <thread>

namespace tessavel {

namespace {

using Json = nlohmann::json;

// One command runs at most this many frames, so a typing slip cannot hang the game for hours.
constexpr long long kMaxFrames = 1'000'000;
// Slack for the comparison in waitCommand, because sums of frame times can fall a hair short. Ten
// steps of 0.1 add up to 0.9999999999999999 in doubles, so without it a wait of 1 second could run
// an eleventh frame.
constexpr double kTimeEpsilon = 1e-9;

// The registrars of addDriveCommands, kept with the engine.
struct DriveRegistrars {
    // In order of registration, which is the order the DriveProtocol constructor calls them in.
    std::vector<DriveCommandRegistrar> list;
};

// The integer test has to come before is_number, which is true for integers as well.
std::string jsonTypeName(const Json& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "a boolean";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "null";
}

// Quotes a value in an error message in at most 60 bytes: 57 of the text and three dots. The cut
// counts bytes and may split a UTF-8 character; answerLine dumps with the replace handler, so the
// broken piece becomes a replacement character instead of an exception.
std::string dumpShort(const Json& j) {
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

// The event a binding field stands for: onClick -> "click", onEndDrag -> "enddrag".
std::string bindingEvent(std::string_view field) {
    // The prefix goes only before a capital, so a field named "once" keeps its whole name. The
    // casts to unsigned char matter because the cctype functions are undefined for negative char
    // values.
    if (field.size() > 2 && field.substr(0, 2) == "on" && std::isupper(static_cast<unsigned char>(field[2])))
        field.remove_prefix(2);
    std::string out;
    for (char c : field) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Goes by the declared type alone, so bindingsJson picks up such a field whatever its name is.
bool isBindingList(const FieldType& t) {
    return t.kind == Kind::List && t.element && t.element->kind == Kind::Record && t.element->recordType == "Binding";
}

// A linear scan in which the first entry with the key wins; nullptr if there is none. The pointer
// points into the map and is good only while the map lives unchanged.
const Value* mapEntry(const ValueMap& map, std::string_view key) {
    for (const auto& [k, v] : map)
        if (k == key) return &v;
    return nullptr;
}

} // namespace

// The registrars run last, and addCommand overwrites, so a registrar can replace a built-in
// command. They run only here: one added to the engine later has no effect on a protocol that
// already exists.
DriveProtocol::DriveProtocol(Engine& engine, Backend& backend) : engine_(engine), backend_(backend) {
    addBuiltInCommands();
    addStoreCommands(*this);
    addInputCommands(*this);
    addPlatformCommands(*this);
    addAudioCommands(*this);
    addScreenshotCommand(*this);
    if (auto* registrars = engine_.service<DriveRegistrars>())
        for (const auto& r : registrars->list) r(*this);
}

DriveProtocol::~DriveProtocol() = default;

// Has to be called before the DriveProtocol is constructed. The first call creates the list as an
// engine service, and later calls append to it.
void addDriveCommands(Engine& engine, DriveCommandRegistrar registrar) {
    auto* registrars = engine.service<DriveRegistrars>();
    if (!registrars) {
        // The raw pointer is taken before the move empties made, since it is still needed for the
        // push_back below.
        auto made = std::make_shared<DriveRegistrars>();
        registrars = made.get();
        engine.setService(std::move(made));
    }
    registrars->list.push_back(std::move(registrar));
}

// A second command of the same name replaces the first without an error.
void DriveProtocol::addCommand(std::string name, Handler handler) { commands_[std::move(name)] = std::move(handler); }

bool DriveProtocol::hasCommand(std::string_view name) const { return commands_.find(name) != commands_.end(); }

std::vector<std::string> DriveProtocol::commandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, h] : commands_) names.push_back(name);
    return names;
}

// Returns the answer without its newline, which the callers add. An indent of -1 keeps the dump on
// one line, and line breaks inside strings are escaped, so one answer is exactly one line. Invalid
// UTF-8 in the answer is replaced instead of making dump throw.
std::string DriveProtocol::answerLine(std::string_view line) {
    Json request;
    Json out;
    // Refused before parsing: the id is copied into the answer and bad arguments are quoted,
    // both recursively, so no request nested without bound may get that far.
    if (auto deep = findJsonTooDeep(line)) {
        // This answer and the one for a syntax error carry no id, because nothing has been parsed
        // to take it from.
        out = {{"ok", false}, {"error", "not JSON: " + deep->message()}};
        return out.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    try {
        request = Json::parse(line.begin(), line.end());
    } catch (const Json::exception& e) {
        // A syntax error, or a number beyond the range of a double (1e999).
        out = {{"ok", false}, {"error", std::string("not JSON: ") + e.what()}};
        return out.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out = answer(request);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Runs one parsed request. The answer starts as {"ok": true} and the handler adds its results to
// it, so a handler that simply returns has succeeded. Failures are reported by throwing.
Json DriveProtocol::answer(const Json& request) {
    Json out = {{"ok", true}};
    // Replaces the whole answer, so results a handler stored before it threw do not go out beside
    // the error.
    auto fail = [&](std::string error) {
        out = {{"ok", false}, {"error", std::move(error)}};
    };
    if (!request.is_object()) {
        fail("a request must be a JSON object, not " + jsonTypeName(request));
        return out;
    }
    // The string test guards the get_ref below, which throws on any other type, and outside the
    // try block at that.
    auto cmd = request.find("cmd");
    if (cmd == request.end() || !cmd->is_string()) {
        fail("the request has no \"cmd\" string");
    } else if (auto it = commands_.find(cmd->get_ref<const std::string&>()); it == commands_.end()) {
        fail("unknown command \"" + cmd->get<std::string>() + "\"");
    } else {
        try {
            it->second(request, out);
            // A handler may also fail without throwing, by setting "ok" to false; this makes sure
            // such an answer has an "error". The is_object test comes first because the handler
            // could have replaced the answer, and value() throws on anything but an object.
            if (out.is_object() && out.value("ok", true) == false && !out.contains("error"))
                out["error"] = "the command failed";
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
    // Copied last, after fail may have replaced the answer, so errors carry the id too. It can be
    // any JSON value and is returned unchanged.
    if (auto id = request.find("id"); id != request.end()) out["id"] = *id;
    return out;
}

// The single-threaded loop: it blocks in getline between commands and ends at the end of the input
// or after a quit. Returns the exit status, which finish sets to 1 if a check fails.
int DriveProtocol::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!finished_ && std::getline(in, line)) {
        // Input with CRLF line ends leaves a carriage return behind getline. Lines of only spaces
        // and tabs are skipped and get no answer.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // Flushed after each answer, since a client on a pipe may be waiting for it before it
        // sends the next request.
        out << answerLine(line) << '\n' << std::flush;
    }
    stop_ = nullptr;
    // Input that ends without a quit still has to suspend the engine and run the checks. After a
    // quit, quitCommand has done so already, and finish must not run twice.
    if (!finished_) finish();
    return exitStatus_;
}

// Like run, but reading on a second thread, so that the loop can watch stop and keep a window
// alive while no request comes. Commands still run on the calling thread, one at a time. The
// reader may be blocked on in after this returns, so in has to outlive it.
int DriveProtocol::serve(std::istream& in, std::ostream& out, const std::atomic<bool>& stop) {
    // The reader owns nothing of ours but this queue: when the session ends while it still
    // blocks on a read, it is left behind (detached) and dies with the process.
    struct Queue {
        // Guards lines and ended, which both threads use.
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::string> lines;
        // Set after the last line has been queued, and looked at only when the queue is empty, so
        // requests sent just before the end of the input are still answered.
        bool ended = false;
    };
    // Shared with the reader, which holds its own copy of the pointer: the queue stays valid for
    // it even after serve has returned.
    auto queue = std::make_shared<Queue>();
    std::thread reader([queue, &in] {
        std::string line;
        while (std::getline(in, line)) {
            std::lock_guard lock(queue->mutex);
            // The moved-from string can be used again, because getline clears it before reading.
            queue->lines.push_back(std::move(line));
            queue->ready.notify_one();
        }
        std::lock_guard lock(queue->mutex);
        queue->ended = true;
        queue->ready.notify_one();
    });
    reader.detach();

    stop_ = &stop;
    const bool window = !backend_.isHeadless();
    // How long the loop sleeps without a request. With a window the short poll keeps pollIdle
    // coming about every 5 ms; headless, it only bounds how late a stop is noticed.
    const auto poll = window ? std::chrono::milliseconds(5) : std::chrono::milliseconds(50);
    while (!finished_) {
        // Tested before a line is taken, so requests still queued when the stop comes are not run.
        if (stop.load()) {
            Log::info("drive: stopped by a signal");
            break;
        }
        // Heeded only with a window. A headless session goes on after the game asks to quit, until
        // a quit command, the end of the input or a stop.
        if (window && engine_.quitRequested()) break;
        std::string line;
        bool have = false, ended = false;
        {
            std::unique_lock lock(queue->mutex);
            // The predicate is checked before sleeping, so a line already queued is taken at once,
            // and a spurious wake-up goes back to waiting for the rest of the poll.
            queue->ready.wait_for(lock, poll, [&] { return !queue->lines.empty() || queue->ended; });
            if (!queue->lines.empty()) {
                line = std::move(queue->lines.front());
                queue->lines.pop_front();
                have = true;
            } else {
                ended = queue->ended;
            }
        }
        // Handled outside the lock, so the reader can go on queueing while a long command runs.
        if (have) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            out << answerLine(line) << '\n' << std::flush;
        } else if (ended) {
            break;
        } else if (window) {
            backend_.pollIdle();
        }
    }
    // stop belongs to the caller and may be gone after the return; a pointer kept here would then
    // be read by the next stopIfSignalled.
    stop_ = nullptr;
    if (!finished_) finish();
    return exitStatus_;
}

// Ends the session: suspends the engine first, so the checks see the state that leaves, then marks
// it finished. Returns false if a check failed, and the session counts as finished even then.
bool DriveProtocol::finish() {
    engine_.suspend();
    finished_ = true;
    bool flushed = true;
    // check() stands on the left of && on purpose: with flushed first, one failure would
    // short-circuit and the remaining checks would not run.
    for (const auto& check : finishChecks_) flushed = check() && flushed;
    if (!flushed) exitStatus_ = 1;
    return flushed;
}

void DriveProtocol::addFinishCheck(std::function<bool()> check) { finishChecks_.push_back(std::move(check)); }

// Checks an integer argument and returns it, bounds included. The key only names it in the
// messages. A number written 2.0 is refused, since it parses as a float. hi must not be negative,
// because it is cast to unsigned.
long long DriveProtocol::integerIn(const Json& j, const char* key, long long lo, long long hi) {
    if (!j.is_number_integer()) throw DriveError(std::string("\"") + key + "\" must be an integer, not " + dumpShort(j));
    // Comes before the conversion to long long, where a huge unsigned value would wrap:
    // 18446744073709551615 would turn into -1 and be judged as that.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(hi))
        throw DriveError(std::string("\"") + key + "\" must be at most " + std::to_string(hi));
    long long v = j.get<long long>();
    if (v < lo || v > hi)
        throw DriveError(std::string("\"") + key + "\" must be from " + std::to_string(lo) + " to " + std::to_string(hi) +
                         ", not " + std::to_string(v));
    return v;
}

// The reference points into the request, so it is valid only as long as the request is.
const std::string& DriveProtocol::textAt(const Json& request, const char* key) {
    const Json& j = DriveProtocol::require(request, key);
    if (!j.is_string()) throw DriveError(std::string("\"") + key + "\" must be a string, not " + dumpShort(j));
    return j.get_ref<const std::string&>();
}

// The stop is tested before each frame, so i is the number of frames completed when it throws.
// Frames already run are not undone, and 0 frames do nothing.
void DriveProtocol::stepFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) {
        stopIfSignalled(i);
        backend_.stepFrame();
    }
}

// The exception leaves the command and answer turns it into an error, so the client still hears
// how far it got; serve then sees the same stop and ends. Without a stop_, as under run, this does
// nothing.
void DriveProtocol::stopIfSignalled(long long framesDone) const {
    if (stop_ && stop_->load())
        throw DriveError("stopped by a signal after " + std::to_string(framesDone) + " frames");
}

// Only a missing key is an error here; a null counts as given and is left to the caller.
const Json& DriveProtocol::require(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end()) throw DriveError(std::string("the request needs \"") + key + "\"");
    return *it;
}

// Throws instead of returning nothing, so the commands can use the result unchecked.
SceneObject& DriveProtocol::objectAt(const Json& request, const char* key) const {
    const std::string& path = textAt(request, key);
    SceneObject* object = resolvePath(engine_, path);
    if (!object) throw DriveError("no object at path \"" + path + "\"");
    return *object;
}

// JSON has no NaN or infinity, and the library would print them as null, so they go out as
// strings. The way back is closed: fromJson takes no strings for floats.
Json DriveProtocol::floatJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The shortest decimal of the float, read back as a double, prints as that decimal:
    // 0.1f answers 0.1 rather than 0.10000000149011612.
    char buffer[64];
    // One byte is held back for the terminator that strtod needs.
    auto [end, ec] = writeShortest(buffer, buffer + sizeof buffer - 1, value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

// The type is optional and only refines the result: it gives enumerations their names and hands
// element and field types down into containers. Without it the value's own C++ type decides.
Json DriveProtocol::toJson(const Value& value, const FieldType* type) const {
    return std::visit(
        [&](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
                return x;
            } else if constexpr (std::is_same_v<T, int>) {
                // With the names Idle and Run, 1 answers "Run", while 5 is out of range and
                // answers the plain number 5.
                if (type && type->kind == Kind::Enum && x >= 0 && x < static_cast<int>(type->enumNames.size()))
                    return type->enumNames[static_cast<std::size_t>(x)];
                return x;
            } else if constexpr (std::is_same_v<T, float>) {
                return floatJson(x);
            } else if constexpr (std::is_same_v<T, glm::vec2>) {
                return Json::array({floatJson(x.x), floatJson(x.y)});
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                return Json::array({floatJson(x.x), floatJson(x.y), floatJson(x.z)});
            } else if constexpr (std::is_same_v<T, Color>) {
                return Json::array({floatJson(x.r), floatJson(x.g), floatJson(x.b), floatJson(x.a)});
            } else if constexpr (std::is_same_v<T, ObjectHandle>) {
                // A handle that yields no object answers null; the component and template cases
                // below do the same.
                SceneObject* o = x.get();
                return o ? Json(tessavel::pathOf(*o)) : Json(nullptr);
            } else if constexpr (std::is_same_v<T, ComponentHandle>) {
                Component* c = x.get();
                if (!c || !c->hasObject()) return nullptr;
                return {{"path", tessavel::pathOf(c->object())}, {"component", std::string(c->typeName())}};
            } else if constexpr (std::is_same_v<T, AssetPtr>) {
                return x ? Json(x->referenceName()) : Json(nullptr);
            } else if constexpr (std::is_same_v<T, Template>) {
                // Answers the root's name, not a path. fromJson accepts no templates, so this
                // cannot be sent back.
                SceneObject* root = x.get();
                return root ? Json{{"template", root->name()}} : Json(nullptr);
            } else if constexpr (std::is_same_v<T, ValueList>) {
                const FieldType* element = type && type->kind == Kind::List ? type->element.get() : nullptr;
                Json out = Json::array();
                for (const Value& v : x) out.push_back(toJson(v, element));
                return out;
            } else if constexpr (std::is_same_v<T, ValueMap>) {
                const FieldType* element = type && type->kind == Kind::Map ? type->element.get() : nullptr;
                // At most one of element and record is set, as a type has one kind. A record's
                // entries each get the type of their own field, and an entry the record does not
                // declare is converted without a type.
                const TypeInfo* record =
                    type && type->kind == Kind::Record ? Registry::recordInfo(type->recordType) : nullptr;
                Json out = Json::object();
                for (const auto& [k, v] : x) {
                    const FieldType* t = element;
                    if (record)
                        if (const FieldInfo* f = record->field(k)) t = &f->type;
                    out[k] = toJson(v, t);
                }
                return out;
            }
        },
        value.v);
}

// The strict counterpart of toJson: it returns a value fitting the type or throws DriveError,
// without rounding to integers or parsing numbers out of strings. callCommand relies on the throw
// to rule out overloads.
Value DriveProtocol::fromJson(const Json& j, const FieldType& type) const {
    auto wrong = [&](const std::string& expected) {
        return DriveError("expected " + expected + ", not " + dumpShort(j));
    };
    auto number = [&](const Json& n) -> float {
        if (!n.is_number()) throw wrong(type.describe());
        double d = n.get<double>();
        // Tested before the cast, which is undefined for values outside the range of float: 1e39
        // is refused, while 1e-50 passes and becomes 0.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) throw wrong("a float");
        return static_cast<float>(d);
    };
    switch (type.kind) {
    case Kind::Bool:
        if (!j.is_boolean()) throw wrong("true or false");
        return j.get<bool>();
    case Kind::Int:
        // The unsigned test goes first, because 18446744073709551615 read as long long would be -1
        // and pass the range check. 3000000000 is refused as above 2147483647.
        if (!j.is_number_integer() || (j.is_number_unsigned() && j.get<unsigned long long>() > INT32_MAX) ||
            j.get<long long>() < INT32_MIN || j.get<long long>() > INT32_MAX)
            throw wrong("an integer");
        return static_cast<int>(j.get<long long>());
    case Kind::Float: return number(j);
    case Kind::Text:
        if (!j.is_string()) throw wrong("a string");
        return j.get<std::string>();
    case Kind::Vec2:
        if (!j.is_array() || j.size() != 2) throw wrong("[x, y]");
        return glm::vec2(number(j[0]), number(j[1]));
    case Kind::Vec3:
        // Two numbers are enough, and z is then 0: [1, 2] gives (1, 2, 0).
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) throw wrong("[x, y, z]");
        return glm::vec3(number(j[0]), number(j[1]), j.size() == 3 ? number(j[2]) : 0.0f);
    case Kind::Color:
        // Without a fourth number alpha is 1, so [1, 0, 0] is opaque red.
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw wrong("[r, g, b, a]");
        return Color{number(j[0]), number(j[1]), number(j[2]), j.size() == 4 ? number(j[3]) : 1.0f};
    case Kind::Object: {
        // A null gives an empty handle, which is how a client clears a reference.
        if (j.is_null()) return ObjectHandle();
        if (!j.is_string()) throw wrong("an object path");
        SceneObject* o = resolvePath(engine_, j.get_ref<const std::string&>());
        if (!o) throw DriveError("no object at path \"" + j.get<std::string>() + "\"");
        return ObjectHandle(o);
    }
    case Kind::Component: {
        if (j.is_null()) return ComponentHandle();
        // A plain path uses the component type the field declares; the object form, which toJson
        // answers with, names the component itself.
        std::string path, component = type.componentType;
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object() && j.contains("path") && j["path"].is_string() && j.contains("component") &&
                   j["component"].is_string()) {
            path = j["path"].get<std::string>();
            component = j["component"].get<std::string>();
            // Compared as text, so any other type name is refused, whatever its relation to the
            // declared one.
            if (!type.componentType.empty() && component != type.componentType)
                throw wrong("a " + type.componentType + " reference");
        } else {
            throw wrong("{\"path\": ..., \"component\": ...}");
        }
        SceneObject* o = resolvePath(engine_, path);
        if (!o) throw DriveError("no object at path \"" + path + "\"");
        // Only a plain path for a field that declares no component type, or an empty name in the
        // object form, leaves this empty; the object's first component is then taken.
        Component* c = component.empty() ? o->component(0) : o->getComponent(component);
        if (!c) throw DriveError(path + " has no " + (component.empty() ? std::string("component") : component));
        return ComponentHandle(c);
    }
    case Kind::Asset: {
        if (j.is_null()) return AssetPtr();
        if (!j.is_string()) throw wrong("a resource path");
        // The lookup is optional, and without one a null is the only asset value that can be
        // given.
        if (!assetLookup_) throw DriveError(std::string(assetKindName(type.assetKind)) + "s cannot be looked up here");
        AssetPtr asset = assetLookup_(type.assetKind, j.get<std::string>());
        if (!asset) throw DriveError(std::string("no ") + assetKindName(type.assetKind) + " \"" + j.get<std::string>() + "\"");
        return asset;
    }
    case Kind::Enum:
        if (j.is_string()) {
            // Names must match exactly, case included, and the index is the value: of Idle and
            // Run, "Run" gives 1. An index is accepted too, so 1 works and 2 is refused.
            for (std::size_t i = 0; i < type.enumNames.size(); ++i)
                if (type.enumNames[i] == j.get_ref<const std::string&>()) return static_cast<int>(i);
        } else if (j.is_number_integer() && j.get<long long>() >= 0 &&
                   j.get<long long>() < static_cast<long long>(type.enumNames.size())) {
            return static_cast<int>(j.get<long long>());
        }
        throw wrong("one of the names of the enumeration");
    case Kind::List: {
        if (!j.is_array() || !type.element) throw wrong(type.describe());
        ValueList list;
        // One bad element throws and the whole list is given up, so the caller gets no partly
        // converted value. Maps and records behave the same.
        for (const Json& e : j) list.push_back(fromJson(e, *type.element));
        return list;
    }
    case Kind::Map: {
        if (!j.is_object() || !type.element) throw wrong(type.describe());
        ValueMap map;
        for (const auto& [k, e] : j.items()) map.emplace_back(k, fromJson(e, *type.element));
        return map;
    }
    case Kind::Record: {
        const TypeInfo* record = Registry::recordInfo(type.recordType);
        if (!j.is_object() || !record) throw wrong(type.describe());
        ValueMap map;
        // A field left out is simply absent from the result, but a name the record does not have
        // is an error, so a misspelt field does not vanish silently.
        for (const auto& [k, e] : j.items()) {
            const FieldInfo* f = record->field(k);
            if (!f) throw DriveError(type.recordType + " has no field \"" + k + "\"");
            map.emplace_back(k, fromJson(e, f->type));
        }
        return map;
    }
    // Listed without a default, so a compiler that warns about unhandled enumerators can point out
    // a Kind added later.
    case Kind::None:
    case Kind::Template: break;
    }
    throw DriveError(type.describe() + " values cannot be given here");
}

// The clock after the frames have run; step and wait both answer with it.
Json DriveProtocol::frameAnswer() const {
    const Clock& c = engine_.clock();
    return {{"frame", c.frameCount()}, {"time", c.time()}, {"realtime", c.realTime()}};
}

// Answers null if the object lacks the component, or the type or field is not registered, so
// objectJson can ask for fields without testing first.
Json DriveProtocol::componentFieldJson(SceneObject& object, std::string_view type, std::string_view field) const {
    Component* c = object.getComponent(type);
    const TypeInfo* info = engine_.registry().find(type);
    const FieldInfo* f = info ? info->field(field) : nullptr;
    if (!c || !f) return nullptr;
    return toJson(f->get(c), &f->type);
}

// Searches each component's registered fields for binding lists and answers one flat array, with
// the event taken from the field's name. Components of unregistered types are skipped.
Json DriveProtocol::bindingsJson(SceneObject& object) const {
    Json out = Json::array();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        const TypeInfo* info = engine_.registry().find(c->typeName());
        if (!info) continue;
        for (const FieldInfo& f : info->fields) {
            if (!isBindingList(f.type)) continue;
            // Kept in a local because items and b point into it.
            Value list = f.get(c);
            const ValueList* items = list.as<ValueList>();
            if (!items) continue;
            for (const Value& item : *items) {
                const ValueMap* b = item.as<ValueMap>();
                if (!b) continue;
                Json entry = {{"event", bindingEvent(f.name)}};
                // A missing key becomes null, so each entry has the same keys and findCommand can
                // read "op" without a test.
                for (const char* key : {"target", "component", "op", "arg"}) {
                    const Value* v = mapEntry(*b, key);
                    entry[key] = v ? toJson(*v) : Json(nullptr);
                }
                out.push_back(std::move(entry));
            }
        }
    }
    return out;
}

Json DriveProtocol::objectJson(SceneObject& object) const {
    const Transform& t = object.transform();
    Json children = Json::array();
    for (const auto& child : object.children()) children.push_back(child->name());
    Json components = Json::array();
    for (std::size_t i = 0; i < object.componentCount(); ++i) components.push_back(std::string(object.component(i)->typeName()));
    // The keys are the same for each object, and null marks what it does not have: size without a
    // rect, sprite without an Image. Children are names, not paths.
    return {
        {"name", object.name()},
        {"tag", object.tag()},
        {"active", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"position", toJson(t.position())},
        {"localPosition", toJson(t.localPosition())},
        {"localScale", toJson(t.localScale())},
        {"rotation", toJson(t.eulerAngles())},
        {"size", t.hasRect() ? toJson(t.size()) : Json(nullptr)},
        {"sprite", componentFieldJson(object, "Image", "sprite")},
        {"color", componentFieldJson(object, "Image", "color")},
        {"text", componentFieldJson(object, "Text", "text")},
        {"interactable", componentFieldJson(object, "Button", "interactable")},
        {"children", std::move(children)},
        {"components", std::move(components)},
        {"bindings", bindingsJson(object)},
    };
}

// Runs one frame if "frames" is left out. With 0 no frame runs and the answer just tells the
// current clock.
void DriveProtocol::stepCommand(const Json& req, Json& ans) {
    long long frames = req.contains("frames") ? integerIn(req["frames"], "frames", 0, kMaxFrames) : 1;
    stepFrames(frames);
    ans.update(frameAnswer());
}

void DriveProtocol::waitCommand(const Json& req, Json& ans) {
    const Json& s = require(req, "seconds");
    if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0)
        throw DriveError("\"seconds\" must be a number of 0 or more, not " + dumpShort(s));
    const double seconds = s.get<double>();
    const Clock& clock = engine_.clock();
    const double start = clock.time();
    long long frames = 0;
    // Measured on the clock, not turned into a frame count beforehand, because the time scale can
    // change while the frames run.
    while (clock.time() - start + kTimeEpsilon < seconds) {
        // Tested on each round, since any frame may pause the game; the loop would otherwise run
        // on to kMaxFrames for nothing. A wait of 0 seconds does not get here and succeeds even
        // when paused.
        if (clock.timeScale() <= 0)
            throw DriveError("the time scale is 0, so game time does not pass" +
                             (frames ? " (stopped after " + std::to_string(frames) + " frames)" : std::string()));
        if (frames >= kMaxFrames) throw DriveError("the wait needs more than " + std::to_string(kMaxFrames) + " frames");
        stopIfSignalled(frames);
        backend_.stepFrame();
        ++frames;
    }
    ans.update(frameAnswer());
}

// Without "component" it answers a summary of the object, with one the values of that component's
// registered fields.
void DriveProtocol::getCommand(const Json& req, Json& ans) {
    SceneObject& object = objectAt(req);
    if (!req.contains("component")) {
        ans["object"] = objectJson(object);
        return;
    }
    const std::string& type = textAt(req, "component");
    Component* c = object.getComponent(type);
    if (!c) throw DriveError(req["path"].get<std::string>() + " has no " + type);
    const TypeInfo* info = engine_.registry().find(type);
    Json fields = Json::object();
    // A component whose type is not registered answers an empty "fields" object, not an error.
    if (info)
        for (const FieldInfo& f : info->fields) fields[f.name] = toJson(f.get(c), &f.type);
    ans["fields"] = std::move(fields);
}

void DriveProtocol::staticCommand(const Json& req, Json& ans) {
    const std::string& name = textAt(req, "name");
    // Split at the last dot, so "A.B.count" is the field count of A.B. Names with nothing on one
    // side of that dot, such as ".count" or "A.", are refused.
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        throw DriveError("\"name\" must be Class.field, not \"" + name + "\"");
    std::string type = name.substr(0, dot), field = name.substr(dot + 1);
    const TypeInfo* info = engine_.registry().find(type);
    if (!info) throw DriveError("no registered type \"" + type + "\"");
    const StaticInfo* s = info->staticField(field);
    if (!s) throw DriveError(type + " has no static field \"" + field + "\"");
    ans["value"] = toJson(s->get(), &s->type);
}

// Calls an operation by name, choosing among its overloads by whether an argument is given and
// which types it converts to. why keeps the reason for the error if none fits.
void DriveProtocol::callCommand(const Json& req, Json& ans) {
    SceneObject& object = objectAt(req);
    const std::string& type = textAt(req, "component");
    const std::string& op = textAt(req, "op");
    Component* c = object.getComponent(type);
    if (!c) throw DriveError(req["path"].get<std::string>() + " has no " + type);
    const TypeInfo* info = engine_.registry().find(type);
    std::vector<const OpInfo*> ops = info ? info->opsNamed(op) : std::vector<const OpInfo*>{};
    if (ops.empty()) throw DriveError(type + " has no operation \"" + op + "\"");
    // An "arg" of null counts as given: it is how an empty reference is passed.
    auto arg = req.find("arg");
    const OpInfo* chosen = nullptr;
    Value value;
    std::string why;
    if (arg == req.end()) {
        for (const OpInfo* o : ops)
            if (!o->hasArg) chosen = o;
        // Names the argument type of the first overload only, as a hint.
        if (!chosen) why = type + "." + op + " needs an \"arg\" (" + ops.front()->argType.describe() + ")";
    } else {
        // Of the overloads the argument converts to, the one whose type it matches best.
        int best = 0;
        // An integer 3 converts to both Float and Int; Float scores 1 and Int 2, so Int is called
        // in whichever order they are listed. For 3.5 the Int overload throws and Float remains.
        // The strict comparison keeps the first of equally good overloads.
        for (const OpInfo* o : ops) {
            if (!o->hasArg) continue;
            try {
                Value v = fromJson(*arg, o->argType);
                int fit = 1;
                Kind k = o->argType.kind;
                // A boolean needs no test of the kind, since fromJson converts it for Kind::Bool
                // alone.
                if ((arg->is_number_integer() && k == Kind::Int) || (arg->is_number_float() && k == Kind::Float) ||
                    (arg->is_string() && k == Kind::Text) || arg->is_boolean())
                    fit = 2;
                if (fit > best) {
                    best = fit;
                    chosen = o;
                    value = std::move(v);
                }
            } catch (const DriveError& e) {
                // Not final: the loop goes on, and the message is used only if no overload fits,
                // in which case the last failure is reported.
                why = type + "." + op + ": " + e.what();
            }
        }
        if (!chosen && why.empty()) why = type + "." + op + " takes no argument";
    }
    if (!chosen) throw DriveError(why);
    Value result = chosen->call(*c, value);
    // Converted without a type, so an enumeration held as an int answers its number, not its name.
    if (chosen->hasResult) ans["result"] = toJson(result);
}

// Answers the paths of the matching objects in the order visitAll reaches them. No match is an
// empty array, not an error.
void DriveProtocol::findCommand(const Json& req, Json& ans) {
    int given = 0;
    for (const char* key : {"name", "tag", "component", "binding"}) given += req.contains(key) ? 1 : 0;
    if (given != 1) throw DriveError("find needs exactly one of \"name\", \"tag\", \"component\", \"binding\"");
    // The lambdas below copy their string, as the local ones are gone by the time match is called.
    std::function<bool(SceneObject&)> match;
    if (req.contains("name")) {
        std::string name = textAt(req, "name");
        match = [name](SceneObject& o) { return o.name() == name; };
    } else if (req.contains("tag")) {
        std::string tag = textAt(req, "tag");
        match = [tag](SceneObject& o) { return o.tag() == tag; };
    } else if (req.contains("component")) {
        std::string type = textAt(req, "component");
        match = [type](SceneObject& o) { return o.getComponent(type) != nullptr; };
    } else {
        std::string op = textAt(req, "binding");
        match = [this, op](SceneObject& o) {
            for (const Json& b : bindingsJson(o))
                if (b["op"] == op) return true;
            return false;
        };
    }
    Json paths = Json::array();
    engine_.visitAll([&](SceneObject& o) {
        if (match(o)) paths.push_back(tessavel::pathOf(o));
    });
    ans["paths"] = std::move(paths);
}

void DriveProtocol::sceneCommand(const Json& request, Json& ans) {
    ans["number"] = engine_.scene().number();
    ans["name"] = engine_.scene().name();
}

// Takes a scene file as a string or a scene list entry as an integer, and answers only after a
// frame has run and the load is known to have happened.
void DriveProtocol::loadCommand(const Json& req, Json& ans) {
    const Json& scene = require(req, "scene");
    // Read before the load is requested. The generation shows a reload of the current scene as
    // well, which the number and name could not.
    const long long generation = engine_.sceneGeneration();
    std::string what;
    if (scene.is_string()) {
        what = "scene file \"" + scene.get<std::string>() + "\"";
        engine_.loadSceneFile(scene.get<std::string>());
    } else {
        int number = static_cast<int>(integerIn(scene, "scene", 0, INT32_MAX));
        what = "scene " + std::to_string(number);
        // Known to fail before any frame runs: answer at once.
        const auto count = engine_.sceneList().size();
        if (static_cast<std::size_t>(number) >= count)
            throw DriveError(what + ": no such scene in the scene list (it has " + std::to_string(count) + ")");
        engine_.loadScene(number);
    }
    // The frame in which the requested load can take effect; an unchanged generation after it
    // means that it did not.
    backend_.stepFrame();
    if (engine_.sceneGeneration() == generation) {
        const std::string& error = engine_.lastLoadError();
        throw DriveError(what + " was not loaded" + (error.empty() ? std::string() : ": " + error));
    }
    ans["number"] = engine_.scene().number();
    ans["name"] = engine_.scene().name();
}

// Answers the log lines from "since" on, or from 0 if it is left out. The "next" of one answer
// serves as the "since" of the following request, so a client can poll without rereading lines.
void DriveProtocol::logCommand(const Json& req, Json& ans) {
    std::size_t since = req.contains("since")
                            ? static_cast<std::size_t>(integerIn(req["since"], "since", 0, std::numeric_limits<long long>::max()))
                            : 0;
    std::size_t next = 0;
    std::vector<LogLine> lines = Log::lines(since, &next);
    Json out = Json::array();
    for (const LogLine& l : lines) out.push_back({{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
    ans["lines"] = std::move(out);
    ans["next"] = next;
}

// finish runs inside the command, so its outcome reaches the client in this answer before the loop
// sees finished_ and ends. A failed flush answers an error, but the session ends all the same,
// with exit status 1.
void DriveProtocol::quitCommand(const Json& request, Json& answer) {
    if (!finish()) {
        // The engine may have no store, or the store no error text; the message then goes out
        // without a detail.
        const PreferenceStore* store = engine_.service<PreferenceStore>();
        const std::string error = store ? store->lastError() : std::string();
        throw DriveError("quitting: the preference store could not be flushed" + (error.empty() ? std::string() : ": " + error));
    }
}

void DriveProtocol::addBuiltInCommands() {
    using Command = void (DriveProtocol::*)(const Json&, Json&);
    static constexpr std::pair<const char*, Command> kCommands[] = {
        {"step", &DriveProtocol::stepCommand},
        {"wait", &DriveProtocol::waitCommand},
        {"get", &DriveProtocol::getCommand},
        {"static", &DriveProtocol::staticCommand},
        {"call", &DriveProtocol::callCommand},
        {"find", &DriveProtocol::findCommand},
        {"scene", &DriveProtocol::sceneCommand},
        {"load", &DriveProtocol::loadCommand},
        {"log", &DriveProtocol::logCommand},
        {"quit", &DriveProtocol::quitCommand},
    };
    // Each entry by name, not a structured binding: the web build's compiler (clang 14) cannot
    // capture a binding in a lambda.
    for (const auto& entry : kCommands) {
        const auto command = entry.second;
        // The handlers hold this, so the protocol must stay at its address for as long as commands
        // can run.
        addCommand(entry.first, [this, command](const Json& request, Json& answer) { (this->*command)(request, answer); });
    }
}

} // namespace tessavel
