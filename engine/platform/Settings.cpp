/*
 * Reads a flat JSON object of texts into a map and answers lookups from it. Each failure to load
 * ends in an empty Settings and a log line instead of an exception, so callers need no error path
 * and see the same empty text as for an unset key.
 */
#include "engine/platform/Settings.h"

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace tessavel {

Settings Settings::load(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code overload a failed check does not throw; it counts as a missing file.
    if (!std::filesystem::exists(file, ec)) {
        Log::info("no settings file " + file.filename().string() + ": links and ids are unset");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (auto deep = findJsonTooDeep(text.str())) {
        Log::error(file.string() + ": " + deep->message() + "; links and ids are unset");
        return {};
    }
    // The last argument turns parse exceptions off, so bad input comes back as a discarded value,
    // tested next.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::error(file.string() + ": not a JSON object of settings; links and ids are unset");
        return {};
    }
    std::map<std::string, std::string, std::less<>> values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.value().is_string()) values.emplace(it.key(), it.value().get<std::string>());
        else Log::error(file.string() + ": setting \"" + it.key() + "\" is not a text; skipped");
    }
    return Settings(std::move(values));
}

std::string Settings::get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

} // namespace tessavel
