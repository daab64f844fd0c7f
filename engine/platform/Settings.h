#pragma once
// The build settings that ship in the assets folder's settings.json: the app id, the
// privacy policy and terms of use links, the store and maker pages, the ad unit id. One
// flat object of texts; the game reads them by key. A missing file gives no settings, and
// a broken one gives none with an error line: the game runs on, with the links that need a
// setting doing nothing. Attached to the engine as a service.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tessavel {

class Settings {
public:
    Settings() = default;
    explicit Settings(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}

    // Reads `file`; every text value of its top-level object becomes a setting (other values
    // are skipped with an error line naming the key).
    static Settings load(const std::filesystem::path& file);

    // The setting, or an empty text when there is none.
    std::string get(std::string_view key) const;
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace tessavel
