#include "game/board/MoveJSON.h"

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlReader.h"
#include "game/board/DataFiles.h"

#include <filesystem>

namespace tessavel {

void MoveJSON::describe(TypeBuilder<MoveJSON>& type) { type.op("moveJSONData", &MoveJSON::moveJSONData); }

void MoveJSON::start() { moveJSONData("data.json"); }

void MoveJSON::moveJSONData(std::string database) {
    namespace fs = std::filesystem;
    if (!isPlainFileName(database)) {
        Log::error("MoveJSON: \"" + database + "\" is not a file name");
        return;
    }
    const EngineOptions* options = engine().service<EngineOptions>();
    if (!options) return;
    const fs::path destination = options->dataDir / database;
    std::error_code ec;
    if (fs::exists(destination, ec)) return;

    const std::string source = (options->assetsDir / database).string();
    std::string error;
    std::optional<std::string> bytes;
    if (source.find("://") != std::string::npos) {
        UrlReader* reader = engine().service<UrlReader>();
        FileUrlReader fallback;
        bytes = (reader ? reader : &fallback)->read(source, error);
    } else {
        if (!fs::exists(source, ec)) return; // nothing shipped: nothing to copy
        bytes = readWholeFile(source, error);
    }
    if (!bytes) {
        Log::error("MoveJSON: " + error);
        return;
    }
    if (!writeFileAtomically(destination, *bytes, error)) Log::error("MoveJSON: " + error);
}

} // namespace tessavel
