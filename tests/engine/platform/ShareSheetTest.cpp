// The share sheet: every request is recorded, and the desktop one runs the configured
// command on the file as one argument, never through a shell.

#include "engine/platform/ShareSheet.h"

#include "engine/platform/PlatformRecord.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an existing, empty folder under a name made from the process id and the test's
// name, and removes it afterwards.
class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessavel-share-sheet-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Without a command the desktop keeps a copy in the Pictures folder, under the request's
// name, each share a new file, and says where.
TEST_F(ShareSheetTest, WithoutACommandACopyIsKeptInPictures) {
    std::ofstream(dir / "screenshot.png") << "picture bytes";
    // The empty command selects the copy, the null record turns recording off, and the last
    // argument is the folder for the copies, which does not exist yet.
    DesktopShareSheet sheet("", nullptr, dir / "Pictures");
    const ShareRequest request{(dir / "screenshot.png").string(), "Tessavel", "text", "Tessavel Sea 4.png"};
    const ShareResult first = sheet.share(request);
    const ShareResult second = sheet.share(request);
    EXPECT_TRUE(first);
    EXPECT_EQ(first.savedTo, dir / "Pictures" / "Tessavel Sea 4.png");
    // The same request shared twice gives two files: the first takes the plain name, the second
    // gets (2) before the extension.
    EXPECT_EQ(second.savedTo, dir / "Pictures" / "Tessavel Sea 4 (2).png");
    std::ifstream in(second.savedTo);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "picture bytes");
    // The source file does not exist, so no copy can be made. The result still counts as a
    // success; the failed copy shows only in an empty savedTo and a filled saveError.
    const ShareResult missing = sheet.share({(dir / "gone.png").string(), "Tessavel", "text", "x.png"});
    EXPECT_TRUE(missing) << "the share itself goes on";
    EXPECT_TRUE(missing.savedTo.empty());
    EXPECT_FALSE(missing.saveError.empty());
}

TEST_F(ShareSheetTest, WithoutACommandTheRequestIsOnlyRecorded) {
    PlatformRecord record;
    // No Pictures folder is given here, so recording is all there is to check, and the path shared
    // need not exist. The text must keep its trailing newline.
    DesktopShareSheet sheet("", &record);
    EXPECT_TRUE(sheet.share({"/data/screenshot.png", "Tessavel", "text\n"}));
    ASSERT_EQ(record.shares.size(), 1u);
    EXPECT_EQ(record.shares[0].file, "/data/screenshot.png");
    EXPECT_EQ(record.shares[0].subject, "Tessavel");
    EXPECT_EQ(record.shares[0].text, "text\n");
}

// A file name full of shell syntax reaches the command unchanged, as its one argument.
TEST_F(ShareSheetTest, TheCommandGetsTheFileAsItsOneArgument) {
    const fs::path script = dir / "share-command";
    const fs::path out = dir / "argument";
    // The script writes its argument count, a bar and its first argument. It writes to a .tmp file
    // and renames that, so the wait below, which looks only for the final name, cannot find a
    // half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp' && mv '"
                          << out.string() << ".tmp' '" << out.string() << "'\n";
    // Without the execute permission the script could not be started as a command.
    fs::permissions(script, fs::perms::owner_all);
    const std::string file = (dir / "a b; $(touch pwned) `x`.png").string();
    PlatformRecord record;
    DesktopShareSheet sheet(script.string(), &record);
    ASSERT_TRUE(sheet.share({file, "Tessavel", "text"}));
    // Bounded wait for the child, not a timing check.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out));
    std::stringstream seen;
    seen << std::ifstream(out).rdbuf();
    // The count of 1 shows that the spaces did not split the name, and the rest that the
    // semicolon, $(...) and backticks came through as plain text.
    EXPECT_EQ(seen.str(), "1|" + file);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(record.shares.size(), 1u);
}

// A command that cannot be started makes share() return false, but the request is in the record
// all the same.
TEST_F(ShareSheetTest, AMissingCommandFailsButTheRequestIsRecorded) {
    PlatformRecord record;
    DesktopShareSheet sheet((dir / "no-such-command").string(), &record);
    EXPECT_FALSE(sheet.share({"/data/screenshot.png", "Tessavel", "text"}));
    EXPECT_EQ(record.shares.size(), 1u);
}

TEST_F(ShareSheetTest, TheEnvironmentOverridesTheSetting) {
    const Settings settings(std::map<std::string, std::string, std::less<>>{{"shareCommand", "from-settings"}});
    // The variable belongs to the whole process and may be set where the tests are run, so it is
    // cleared before the setting is checked and again at the end, for the tests that follow.
    unsetenv("TESSAVEL_SHARE_COMMAND");
    EXPECT_EQ(DesktopShareSheet::configuredCommand(&settings), "from-settings");
    // With neither variable nor settings the command is empty, the value that makes the sheet run
    // nothing.
    EXPECT_EQ(DesktopShareSheet::configuredCommand(nullptr), "");
    setenv("TESSAVEL_SHARE_COMMAND", "from-env", 1);
    EXPECT_EQ(DesktopShareSheet::configuredCommand(&settings), "from-env");
    unsetenv("TESSAVEL_SHARE_COMMAND");
}

} // namespace
} // namespace tessavel::test
