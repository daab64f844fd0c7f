#include "game/board/DataFiles.h"

#include "engine/core/JsonFileCache.h"

#include "engine/core/EngineOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlReader.h"
#include "engine/files/StoreFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tessavel {

bool writeDataFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    AtomicWriteOptions options;
    options.temporaryName = [&path](int) { return path.filename().string() + ".tmp"; };
    // A name planted in the data directory (a link to a file elsewhere) or left by a crash is
    // removed, never written through.
    options.replaceLeftover = true;
    options.createFolder = true;
    const AtomicWriteResult written = writeFileAtomically(StoreFile::system(), path, bytes, options);
    if (written.ok()) return true;
    error = (written.step == "rename" || written.temporary.empty() ? path.string() : written.temporary.string()) + ": " + std::strerror(written.error);
    return false;
}

std::optional<std::string> readBundledFile(const Engine& engine, const std::string& name, std::string& error) {
    const EngineOptions* options = engine.service<EngineOptions>();
    if (!options) {
        error = "no assets folder";
        return std::nullopt;
    }
    const std::string source = (options->assetsDir / name).string();
    if (source.find("://") != std::string::npos) {
        UrlReader* reader = engine.service<UrlReader>();
        FileUrlReader fallback;
        return (reader ? reader : &fallback)->read(source, error);
    }
    return readWholeFile(source, error);
}

namespace {

// Why a parsed text is not level data at all (no object with a "Quest" array), or empty.
// Anything finer (a quest or level missing or malformed) is a fault of that level only.
std::string notLevelData(const JsonValue& root) {
    if (!root.isObject()) return "the top level is " + root.typeName() + ", not an object";
    const JsonValue* quests = root.find("Quest");
    if (!quests) return "there is no \"Quest\" array";
    if (!quests->isArray()) return "\"Quest\" is " + quests->typeName() + ", not an array";
    return {};
}

} // namespace

bool readWorkingLevelData(const Engine& engine, const std::string& who, SharedText& text,
                          std::shared_ptr<const JsonValue>& tree) {
    text.reset();
    tree.reset();
    const EngineOptions* options = engine.service<EngineOptions>();
    if (!options) return false;
    const std::filesystem::path file = options->dataDir / kWorkingLevelFile;
    const std::string path = file.string();
    // The working copy as it was parsed last time, unless the file changed since.
    JsonFileCache* cache = engine.service<JsonFileCache>();
    if (cache) {
        if (std::optional<JsonFileCache::Entry> kept = cache->find(file)) {
            text = kept->text;
            tree = kept->tree;
            return true;
        }
    }
    const std::optional<FileStamp> stamp = JsonFileCache::stampOf(file);
    std::string error;
    std::optional<std::string> bytes = readWholeFile(path, error, kMaxJsonSize);
    std::string corrupt; // why the file cannot be level data at all
    std::unique_ptr<JsonValue> parsed;
    if (!bytes) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) <= kMaxJsonSize) {
            Log::error(who + ": " + error);
            return false;
        }
        corrupt = "larger than " + std::to_string(kMaxJsonSize >> 20) + " MiB";
    } else {
        JsonParseResult result = parseJson(*bytes);
        if (!result.value) corrupt = result.error;
        else if (corrupt = notLevelData(*result.value); corrupt.empty()) parsed = std::move(result.value);
    }

    if (!corrupt.empty()) {
        // Kept aside for whoever wants to look at it, and the shipped level data put back, so
        // every level plays again instead of none until the player finds and deletes the file.
        std::string asideName;
        if (int e = setFileAside(StoreFile::system(), file, asideName)) {
            Log::error(who + ": " + path + ": " + corrupt + "; could not set it aside as " + asideName + ": " +
                       std::strerror(e));
            return false;
        }
        error.clear();
        std::optional<std::string> bundled = readBundledFile(engine, kWorkingLevelFile, error);
        JsonParseResult fresh;
        if (bundled) {
            fresh = parseJson(*bundled);
            if (!fresh.value) error = "the bundled copy: " + fresh.error;
            else if (std::string why = notLevelData(*fresh.value); !why.empty()) error = "the bundled copy: " + why;
        }
        if (!bundled || !error.empty() || !writeDataFile(file, *bundled, error)) {
            Log::error(who + ": " + path + ": " + corrupt + "; set aside as " + asideName +
                       ", but the bundled copy could not be put in its place: " + error);
            return false;
        }
        Log::error(who + ": " + path + ": " + corrupt + "; set aside as " + asideName +
                   " and replaced by the bundled copy");
        bytes = std::move(bundled);
        parsed = std::move(fresh.value);
    }
    text = std::make_shared<const std::string>(std::move(*bytes));
    tree = std::move(parsed);
    // A replaced copy is kept under its new stamp, the one read under the stamp it had then.
    const std::optional<FileStamp> keptStamp = corrupt.empty() ? stamp : JsonFileCache::stampOf(file);
    if (cache && keptStamp) cache->store(file, *keptStamp, {text, tree});
    return true;
}

} // namespace tessavel
