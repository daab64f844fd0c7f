#pragma once
// The drive protocol: how e2e tests, the playthrough bot and scripts talk to a running
// game. `tessavel --drive` reads one JSON object per line on standard input and answers
// each with one JSON object per line on standard output: {"ok": true, ...} or
// {"ok": false, "error": "..."}. Logs go to standard error. docs/drive-protocol.md documents every
// command; keep it stable.
//
// A line that is not JSON, an unknown command, a bad argument or a path that matches
// nothing answers an error and the game goes on. A request's "id", when it has one, is
// copied into its answer.
//
// Commands live in a table. The constructor adds the protocol's own (step, wait, get, static,
// call, find, scene, load, log, quit) and those over the engine's services (setpref, prefs,
// flush, pointer, drag, tap, click, wheel, key, drop, platform, ad, screenshot:
// engine/drive/EngineCommands.h), so no service includes the protocol. What lies above the
// engine (the game) adds its own either directly with addCommand() or, from its set-up where
// no protocol exists yet, with addDriveCommands(), whose registrars every protocol made later
// for that engine runs.
//
// Values in answers: integers as JSON integers; floats always with a fraction or an
// exponent (1.0f is 1.0), infinities and NaN as the strings "inf", "-inf", "nan";
// vectors, colours [r, g, b, a] and sizes [w, h] as arrays; rotations as Euler degrees;
// a sprite (any asset) as its reference name; an object reference as its path; a
// component reference as {"path", "component"}; enumerations by name; lists as arrays,
// maps and records as objects; none as null.

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace tessavel {

class Engine;
class Backend;
class SceneObject;
class Component;

// Thrown by a command handler to answer {"ok": false, "error": what()}.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DriveProtocol {
public:
    using Json = nlohmann::json;
    // Handles one request. `answer` starts as {"ok": true}; the handler adds its fields.
    // To answer an error it throws (DriveError, or any std::exception), or sets "ok" to
    // false and "error" to the text.
    using Handler = std::function<void(const Json& request, Json& answer)>;
    // Finds an asset by kind and reference name for `call` arguments; null when none.
    using AssetLookup = std::function<AssetPtr(AssetKind kind, const std::string& name)>;

    DriveProtocol(Engine& engine, Backend& backend);
    ~DriveProtocol();
    DriveProtocol(const DriveProtocol&) = delete;
    DriveProtocol& operator=(const DriveProtocol&) = delete;

    // Adds a command, replacing one of the same name.
    void addCommand(std::string name, Handler handler);
    bool hasCommand(std::string_view name) const;
    std::vector<std::string> commandNames() const;

    // Answers one request line (without its newline) with one line of JSON (without one).
    std::string answerLine(std::string_view line);
    Json answer(const Json& request);

    // Reads lines from `in` on this thread until its end or `quit`, writing each answer
    // and a newline to `out`. The end of the input quits like the `quit` command.
    // Returns the exit status: 0, or 1 when the final flush failed.
    int run(std::istream& in, std::ostream& out);
    // The executable's loop: as run(), but a reader thread takes the lines from `in`, so
    // the main thread keeps the window responsive (Backend::pollIdle) while it waits, and
    // `stop` (set by a signal handler) quits with a flush. With a window, the engine's own
    // quit request (the window closed) ends the loop too; headless, a quit requested by the
    // game is only reported (`platform` answers "quit": true) and the drive goes on.
    // The reader may outlive the call (a blocking read cannot be interrupted), so `in` must
    // stay alive: the process's standard input, or a stream read to its end.
    int serve(std::istream& in, std::ostream& out, const std::atomic<bool>& stop);

    // Whether the session is over (`quit` answered, or the input ended).
    bool finished() const { return finished_; }
    // Flushes what the game would flush on quitting (Engine::suspend) and ends the session.
    // True when every finish check passes afterwards (the store's: nothing left unflushed).
    bool finish();
    // Adds a condition of a clean finish (a folder's registrar adds it with its commands).
    void addFinishCheck(std::function<bool()> check);

    Engine& engine() const { return engine_; }
    Backend& backend() const { return backend_; }

    // For command handlers: runs `frames` frames through the backend. Under serve(), a stop
    // signal ends it early with a DriveError (the session then quits with its flush).
    void stepFrames(long long frames);
    // The object at the path in request[key]; throws DriveError when absent or unmatched.
    SceneObject& objectAt(const Json& request, const char* key = "path") const;
    // request[key], which must be present; throws DriveError otherwise.
    static const Json& require(const Json& request, const char* key);
    // A value as an answer writes it; `type` (when known) names enumerations and records.
    Json toJson(const Value& value, const FieldType* type = nullptr) const;
    // A request's value converted to a field or argument type; throws DriveError.
    Value fromJson(const Json& json, const FieldType& type) const;
    // A float as the protocol writes it: the shortest decimal that reads back to it.
    static Json floatJson(float value);
    // request[key] as a JSON integer within [lo, hi]; throws DriveError naming the key otherwise.
    static long long integerIn(const Json& j, const char* key, long long lo, long long hi);
    // request[key] as a string; throws DriveError otherwise.
    static const std::string& textAt(const Json& request, const char* key);

    void setAssetLookup(AssetLookup lookup) { assetLookup_ = std::move(lookup); }

private:
    void addBuiltInCommands();
    // The protocol's own commands, one function each.
    void stepCommand(const Json& request, Json& answer);
    void waitCommand(const Json& request, Json& answer);
    void getCommand(const Json& request, Json& answer);
    void staticCommand(const Json& request, Json& answer);
    void callCommand(const Json& request, Json& answer);
    void findCommand(const Json& request, Json& answer);
    void sceneCommand(const Json& request, Json& answer);
    void loadCommand(const Json& request, Json& answer);
    void logCommand(const Json& request, Json& answer);
    void quitCommand(const Json& request, Json& answer);
    Json frameAnswer() const;
    Json objectJson(SceneObject& object) const;
    Json bindingsJson(SceneObject& object) const;
    Json componentFieldJson(SceneObject& object, std::string_view type, std::string_view field) const;

    Engine& engine_;
    Backend& backend_;
    std::map<std::string, Handler, std::less<>> commands_;
    AssetLookup assetLookup_;
    std::vector<std::function<bool()>> finishChecks_;
    bool finished_ = false;
    int exitStatus_ = 0;
    // serve()'s stop flag while it runs: a command stepping many frames ends early on it.
    const std::atomic<bool>* stop_ = nullptr;
    void stopIfSignalled(long long framesDone) const;
};

// Adds commands to every DriveProtocol created for `engine` from now on (call it from
// the set-up of what lies above the engine: `addDriveCommands(engine, registerImportDrive)`).
using DriveCommandRegistrar = std::function<void(DriveProtocol&)>;
void addDriveCommands(Engine& engine, DriveCommandRegistrar registrar);

} // namespace tessavel
