/*
 * Reads one flat JSON file into a map of texts that get() looks up by key. load() never gives a
 * partial result for a broken file: a parse error or a top level that is not an object yields
 * empty settings, while a single value of another type costs only itself.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace tessavel {

Settings Settings::load(const std::filesystem::path& file) {
    std::error_code ec;
    // With `ec` a failed lookup does not throw; it answers false and counts as a missing file.
    if (!std::filesystem::exists(file, ec)) {
        Log::info("no settings file " + file.filename().string() + ": links and ids are unset");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    JsonParseResult parsed = parseJson(text.str());
    if (!parsed.value) {
        Log::error(parseErrorIn(file.string(), parsed) + "; links and ids are unset");
        return {};
    }
    if (!parsed.value->isObject()) {
        Log::error(placeIn(file.string(), *parsed.value) + ": not a JSON object of settings; links and ids are unset");
        return {};
    }
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : parsed.value->members()) {
        if (value.isString()) values.emplace(key, value.string());
        else Log::error(placeIn(file.string(), value) + ": setting \"" + key + "\" is not a text; skipped");
    }
    return Settings(std::move(values));
}

std::string Settings::get(std::string_view key) const {
    auto it = values_.find(key);
    // A missing key and a key stored with an empty text look the same here; has() tells them
    // apart.
    return it == values_.end() ? std::string() : it->second;
}

} // namespace tessavel
