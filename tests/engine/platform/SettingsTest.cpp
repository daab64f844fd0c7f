// settings.json: texts are read, anything else is refused or skipped with an error that
// names the file and the line and column of the fault.

#include "engine/platform/Settings.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;

// A settings file's text and what loading it must give: the value read and at most one error.
struct SettingsCase {
    const char* name;
    const char* text;
    const char* shareCommand; // what "shareCommand" reads as afterwards
    const char* error;        // how the one error line goes on after the file's name, "" for none
};

class SettingsFile : public ::testing::TestWithParam<SettingsCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from writing each other's
        // file.
        file = fs::temp_directory_path() / ("tessavel-settings-" + std::to_string(getpid()) + ".json");
        // The log is shared by the whole process; errors() reads from this mark on, so lines of
        // earlier tests don't count.
        logStart = Log::count();
    }
    void TearDown() override { fs::remove(file); }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : Log::lines(logStart))
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    fs::path file;
    std::size_t logStart = 0;
};

TEST_P(SettingsFile, ReadsTextsAndPlacesEachFault) {
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(file, std::ios::binary) << GetParam().text;
    const Settings settings = Settings::load(file);
    EXPECT_EQ(settings.get("shareCommand"), GetParam().shareCommand);
    const std::vector<std::string> lines = errors();
    if (std::string(GetParam().error).empty()) {
        EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines.front().starts_with(file.string() + GetParam().error)) << lines.front();
        // The ending tells how much was lost: the whole file, or just the one setting.
        EXPECT_TRUE(lines.front().ends_with("; links and ids are unset") || lines.front().ends_with("; skipped")) << lines.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    testing::Values(
        SettingsCase{"Texts", "{\"shareCommand\": \"share\", \"appId\": \"x.y\"}", "share", ""},
        SettingsCase{"NotText", "{\"shareCommand\": \"share\",\n  \"volume\": 3}", "share",
                     ":2:13: setting \"volume\" is not a text; skipped"},
        SettingsCase{"NotAnObject", "\n [\"share\"]", "", ":2:2: not a JSON object of settings; links and ids are unset"},
        SettingsCase{"Truncated", "{\"shareCommand\": \"sh", "", ": the text ends inside a string"},
        SettingsCase{"KeyTwice", "{\"shareCommand\": \"a\",\n \"shareCommand\": \"b\"}", "",
                     ":2:18: the key \"shareCommand\" appears twice in one object"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessavel::test
