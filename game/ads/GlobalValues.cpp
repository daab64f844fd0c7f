#include "game/ads/GlobalValues.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tessavel {

bool GlobalValues::adsActive = false;
std::string GlobalValues::videoID = "tessavel-rewarded-test";

std::optional<std::string> GlobalValues::readAdUnitId(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) return std::nullopt;
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        Log::error(settingsFile.filename().string() + ": not a JSON object; the ad unit id stays " + videoID);
        return std::nullopt;
    }
    auto it = settings.find("adUnitId");
    if (it == settings.end()) return std::nullopt;
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        Log::error(settingsFile.filename().string() + ": adUnitId: not a non-empty text; the ad unit id stays " + videoID);
        return std::nullopt;
    }
    return it->get<std::string>();
}

} // namespace tessavel
