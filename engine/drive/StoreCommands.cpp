// The drive protocol's store commands: setpref, prefs and flush, over the engine's preference
// store, whichever it is when a command runs; and the check that a session ends with nothing
// unflushed.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/drive/EngineCommands.h"
#include "engine/store/PreferenceStore.h"

#include <climits>
#include <cstdint>

namespace tessavel {

namespace {

using Json = DriveProtocol::Json;

// Keeps the two number types apart in the answer: an integer 1 is written as 1, a float 1 as 1.0.
Json storeValues(const PreferenceMap& map) {
    Json out = Json::object();
    for (const auto& [key, value] : map) {
        if (auto i = std::get_if<std::int32_t>(&value)) out[key] = *i;
        else out[key] = DriveProtocol::floatJson(std::get<float>(value));
    }
    return out;
}

PreferenceStore& storeOf(DriveProtocol& drive) {
    auto* store = drive.engine().service<PreferenceStore>();
    if (!store) throw DriveError("there is no preference store");
    return *store;
}

} // namespace

void addStoreCommands(DriveProtocol& drive) {
    drive.addCommand("setpref", [&drive](const Json& req, Json&) {
        PreferenceStore& store = storeOf(drive);
        const std::string& key = DriveProtocol::textAt(req, "key");
        bool isInt = req.contains("int"), isFloat = req.contains("float");
        // Equal flags mean that both keys are present or neither is, so one test refuses both
        // cases.
        if (isInt == isFloat) throw DriveError("setpref needs exactly one of \"int\" and \"float\"");
        if (isInt) {
            // The bounds passed here are those of int32, so the cast cannot change the value:
            // 2147483648 is refused, not wrapped.
            store.setInt(key, static_cast<std::int32_t>(DriveProtocol::integerIn(req["int"], "int", INT32_MIN, INT32_MAX)));
        } else {
            FieldType f{Kind::Float};
            // The dereference relies on fromJson() either throwing or returning a value that holds
            // a float, as the Float type asks of it.
            store.setFloat(key, *drive.fromJson(req["float"], f).as<float>());
        }
        if (!store.hasKey(key)) {
            const std::string& error = store.lastError();
            throw DriveError(error.empty() ? "the store refused the key" : error);
        }
    });

    // Answers the current values beside the flushed ones, so a test can tell what still waits for
    // a flush.
    drive.addCommand("prefs", [&drive](const Json&, Json& ans) {
        PreferenceStore& store = storeOf(drive);
        ans["values"] = storeValues(store.values());
        ans["flushed"] = storeValues(store.flushedValues());
    });

    drive.addCommand("flush", [&drive](const Json&, Json&) {
        PreferenceStore& store = storeOf(drive);
        if (!store.flush()) {
            const std::string& error = store.lastError();
            throw DriveError("the flush failed" + (error.empty() ? std::string() : ": " + error));
        }
    });

    // Looks the store up when the check runs, not when it is added. An engine without a store
    // passes, as there is nothing to flush; a store that is still dirty fails the finish.
    drive.addFinishCheck([&drive] {
        auto* store = drive.engine().service<PreferenceStore>();
        return !store || !store->isDirty();
    });
}

} // namespace tessavel
