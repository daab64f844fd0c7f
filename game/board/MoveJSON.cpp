/*
 * Seeds the data directory with a bundled file, reading all its bytes before any write begins.
 */
#include "game/board/MoveJSON.h"

#include "engine/core/EngineOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/StoreFile.h"
#include "game/board/DataFiles.h"

#include <filesystem>

namespace tessavel {

void MoveJSON::describe(TypeBuilder<MoveJSON>& type) { type.op("moveJSONData", &MoveJSON::moveJSONData); }

void MoveJSON::start() { moveJSONData("data.json"); }

void MoveJSON::moveJSONData(std::string database) {
    namespace fs = std::filesystem;
    // The name is joined to two folders below, so it must be a bare file name: joining an absolute
    // path with `/` would discard the folder.
    if (!isPlainFileName(database)) {
        Log::error("MoveJSON: \"" + database + "\" is not a file name");
        return;
    }
    const EngineOptions* options = engine().service<EngineOptions>();
    if (!options) return;
    const fs::path destination = options->dataDir / database;
    std::error_code ec;
    // With an error_code, a check that fails returns false instead of throwing, so the copy is
    // still attempted. Only existence counts here, not content.
    if (fs::exists(destination, ec)) return;

    const fs::path source = options->assetsDir / database;
    // Nothing shipped: nothing to copy (a source reachable only as a URL is asked all the same).
    if (source.string().find("://") == std::string::npos && !fs::exists(source, ec)) return;
    std::string error;
    std::optional<std::string> bytes = readBundledFile(engine(), database, error);
    if (!bytes) {
        Log::error("MoveJSON: " + error);
        return;
    }
    if (!writeDataFile(destination, *bytes, error)) Log::error("MoveJSON: " + error);
}

} // namespace tessavel
