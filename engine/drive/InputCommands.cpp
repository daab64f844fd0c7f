// The drive protocol's input commands: pointer, drag, tap, click and wheel. Each pushes
// pointer events into the same queue the window fills, so they go through real hit testing
// and delivery, and runs the frames in which they are delivered.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/drive/EngineCommands.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"

#include <cmath>
#include <string>

namespace tessavel {

namespace {

using Json = nlohmann::json;

// The most frames one drag may take, so a typing slip cannot hang the game.
constexpr long long kMaxDragSteps = 100000;

// Reads the value as a double and bounds it to 1e7 either way before narrowing, so the cast to
// float cannot overflow. `what` serves only to name the key in the error.
float coordinate(const Json& j, const char* what) {
    if (!j.is_number()) throw DriveError(std::string("\"") + what + "\" must be a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e7) throw DriveError(std::string("\"") + what + "\" must be a finite number");
    return static_cast<float>(v);
}

glm::vec2 pointAt(const Json& request) {
    // A braced list is evaluated left to right, so a request that lacks both coordinates gets the
    // error about "x".
    return {coordinate(DriveProtocol::require(request, "x"), "x"), coordinate(DriveProtocol::require(request, "y"), "y")};
}

glm::vec2 pairAt(const Json& request, const char* key) {
    const Json& j = DriveProtocol::require(request, key);
    // The size has to be checked before j[0] and j[1] are read: indexing a const JSON array past
    // its end is undefined behaviour, not an exception that would turn into an error answer.
    if (!j.is_array() || j.size() != 2) throw DriveError(std::string("\"") + key + "\" must be an array [x, y]");
    return {coordinate(j[0], key), coordinate(j[1], key)};
}

// Looks the service up on each call and throws when there is none, so callers can use the
// reference without a null check.
PointerInput& pointerOf(DriveProtocol& drive) {
    PointerInput* input = drive.engine().service<PointerInput>();
    if (!input) throw DriveError("this engine has no pointer input");
    return *input;
}

// A press and a release a frame apart; answers what handled them.
Json tapAt(DriveProtocol& drive, glm::vec2 p) {
    PointerInput& input = pointerOf(drive);
    input.push({PointerEvent::Down, p});
    drive.stepFrames(1);
    input.push({PointerEvent::Up, p});
    drive.stepFrames(1);
    // Read only after the release's frame has run. A missing event system and an empty path both
    // answer null, not an empty string.
    const EventSystem* events = drive.engine().service<EventSystem>();
    if (!events || events->lastHandledPath().empty()) return nullptr;
    return events->lastHandledPath();
}

} // namespace

void addInputCommands(DriveProtocol& drive) {
    drive.addCommand("pointer", [&drive](const Json& req, Json&) {
        const Json& action = DriveProtocol::require(req, "action");
        const glm::vec2 p = pointAt(req);
        PointerInput& input = pointerOf(drive);
        // An action that is not a string compares unequal to all three names and ends in the error
        // below, so it needs no type check. Every error here is thrown before stepFrames(), so a
        // bad request runs no frame.
        if (action == "down") input.push({PointerEvent::Down, p});
        else if (action == "move") input.push({PointerEvent::Move, p});
        else if (action == "up") input.push({PointerEvent::Up, p}); // the event system moves there first
        else throw DriveError("\"action\" must be \"down\", \"move\" or \"up\"");
        drive.stepFrames(1);
    });
    // Takes steps + 3 frames: one for the press, one for each move and two after the release. With
    // "steps" 4, a drag from [0, 0] to [100, 0] moves to x = 25, 50, 75 and 100, then releases at
    // 100.
    drive.addCommand("drag", [&drive](const Json& req, Json&) {
        const glm::vec2 from = pairAt(req, "from"), to = pairAt(req, "to");
        long long steps = 1;
        if (req.contains("steps")) {
            const Json& s = req["steps"];
            // The type test comes first because get<long long>() would cut 2.7 down to 2. An
            // unsigned value too large for long long turns negative in the conversion, so the
            // lower bound refuses it.
            if (!s.is_number_integer() || s.get<long long>() < 1 || s.get<long long>() > kMaxDragSteps)
                throw DriveError("\"steps\" must be an integer from 1 to " + std::to_string(kMaxDragSteps));
            steps = s.get<long long>();
        }
        bool touch = false;
        if (req.contains("touch")) {
            if (!req["touch"].is_boolean()) throw DriveError("\"touch\" must be true or false");
            touch = req["touch"].get<bool>();
        }
        // Nothing is pushed until all the arguments have passed, so a bad one cannot leave the
        // pointer pressed.
        PointerInput& input = pointerOf(drive);
        input.push({PointerEvent::Down, from, 0.0f, touch});
        drive.stepFrames(1);
        // Starts at 1 because the press already stands at `from`; the last step has f = 1.
        for (long long k = 1; k <= steps; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(steps);
            input.push({PointerEvent::Move, from + (to - from) * f, 0.0f, touch});
            drive.stepFrames(1);
        }
        input.push({PointerEvent::Up, to, 0.0f, touch});
        drive.stepFrames(1);
        drive.stepFrames(1);
    });
    drive.addCommand("tap", [&drive](const Json& req, Json& ans) { ans["hit"] = tapAt(drive, pointAt(req)); });
    drive.addCommand("click", [&drive](const Json& req, Json& ans) {
        SceneObject& object = drive.objectAt(req);
        if (!object.transform().hasRect()) throw DriveError(DriveProtocol::require(req, "path").dump() + " has no rect to click");
        // The centre is copied and written to the answer before any frame runs, since the tap may
        // make the game move or destroy the object; `object` is not used after it.
        const glm::vec3 centre = object.transform().worldCenter();
        ans["position"] = {DriveProtocol::floatJson(centre.x), DriveProtocol::floatJson(centre.y)};
        ans["hit"] = tapAt(drive, glm::vec2(centre));
    });
    drive.addCommand("wheel", [&drive](const Json& req, Json&) {
        const glm::vec2 p = pointAt(req);
        PointerEvent event{PointerEvent::Wheel, p};
        // The wheel amount passes the same check as a position, so it too must lie within 1e7
        // either way.
        event.wheel = coordinate(DriveProtocol::require(req, "dy"), "dy");
        pointerOf(drive).push(event);
        drive.stepFrames(1);
    });
}

} // namespace tessavel
