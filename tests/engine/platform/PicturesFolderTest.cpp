// The Pictures folder a desktop names in user-dirs.dirs, and writing a new picture there
// without ever replacing or writing through a file that is already there.

#include "engine/platform/PicturesFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;

// The name is used twice, as the suffix of the test's name and as part of its home folder, so it
// must be unique in the list and made of letters and digits.
struct DirsCase {
    const char* name;
    const char* userDirs; // the file's text; null: no file
    const char* expected; // under the home folder unless absolute
};

class PicturesDirectoryTest : public ::testing::TestWithParam<DirsCase> {};

TEST_P(PicturesDirectoryTest, FollowsTheUserDirsFileElseHomePictures) {
    const DirsCase& c = GetParam();
    // The process id and the case name keep runs side by side, and the cases of one run, out of
    // each other's folders.
    const fs::path home = fs::temp_directory_path() / ("tessavel-home-" + std::to_string(getpid()) + "-" + c.name);
    fs::remove_all(home);
    fs::create_directories(home / "config");
    if (c.userDirs) std::ofstream(home / "config" / "user-dirs.dirs") << c.userDirs;
    const std::map<std::string, std::string> env{{"HOME", home.string()}, {"XDG_CONFIG_HOME", (home / "config").string()}};
    // The environment comes in as a lookup function, so the real HOME plays no part. The pointers
    // it returns point into env, which has to outlive the call.
    const fs::path found = picturesDirectory([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    const fs::path expected = fs::path(c.expected).is_absolute() ? fs::path(c.expected) : home / c.expected;
    EXPECT_EQ(found, expected);
    fs::remove_all(home);
}

// In Escaped the file itself holds $HOME/My \"best\" \$shots; each backslash goes and the
// character after it stays, which gives My "best" $shots. "$HOME/" is the home folder itself and
// counts as no choice. A value without quotes, a quoted relative one, one with no closing quote
// and a commented line are all passed over, which leaves Pictures under home.
INSTANTIATE_TEST_SUITE_P(
    Desktop, PicturesDirectoryTest,
    ::testing::Values(
        DirsCase{"NoFile", nullptr, "Pictures"},
        DirsCase{"HomeRelative", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
        DirsCase{"Absolute", "XDG_PICTURES_DIR=\"/srv/shared pictures\"\n", "/srv/shared pictures"},
        DirsCase{"Escaped", "XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" \\$shots\"\n", "My \"best\" $shots"},
        DirsCase{"LastLineWins", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "New"},
        DirsCase{"SetToHomeMeansNone", "XDG_PICTURES_DIR=\"$HOME/\"\n", "Pictures"},
        DirsCase{"CommentedOut", "#XDG_PICTURES_DIR=\"$HOME/Hidden\"\n", "Pictures"},
        DirsCase{"NotTheStandardForm", "XDG_PICTURES_DIR=relative/dir\nXDG_PICTURES_DIR=\"relative\"\n", "Pictures"},
        DirsCase{"Unterminated", "XDG_PICTURES_DIR=\"$HOME/Open\n", "Pictures"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty path is the answer when no folder can be named: first with no variable set at all, then
// with a HOME that is relative.
TEST(PicturesDirectory, NothingWithoutAnAbsoluteHome) {
    EXPECT_TRUE(picturesDirectory([](const char*) -> const char* { return nullptr; }).empty());
    EXPECT_TRUE(picturesDirectory([](const char* n) -> const char* { return std::string(n) == "HOME" ? "rel/home" : nullptr; }).empty());
    // A relative XDG_CONFIG_HOME counts as unset.
    EXPECT_EQ(picturesDirectory([](const char* n) -> const char* {
                  return std::string(n) == "HOME" ? "/nonexistent-home" : std::string(n) == "XDG_CONFIG_HOME" ? "cfg" : nullptr;
              }),
              fs::path("/nonexistent-home/Pictures"));
}

// Gives each test a folder path of its own. SetUp only clears the path and does not create the
// folder, so the first write in a test also has to make it.
class WriteNewFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessavel-new-file-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string contents(const fs::path& file) {
        // Binary mode and the stream buffer iterator keep every byte, white space included. A file
        // that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path write(const std::string& name, const std::string& text, std::string& error) {
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        return writeNewFile(dir, name, bytes, error);
    }
    fs::path dir;
};

// The folder is made when missing; a taken name moves on to the next free one, and whatever
// holds a name (a file, a folder, a link to somewhere else, even a dangling one) is left alone.
TEST_F(WriteNewFileTest, NeverReplacesOrWritesThroughWhatIsThere) {
    std::string error;
    EXPECT_EQ(write("Tessavel Sea 4.png", "first", error), dir / "Tessavel Sea 4.png") << error;
    std::ofstream(dir / "elsewhere.txt") << "not to be touched";
    // Takes the next three names in three ways: (2) is a link to a real file, (3) a link to
    // nothing, (4) a folder. The second write must step over all of them and land on (5).
    fs::create_symlink(dir / "elsewhere.txt", dir / "Tessavel Sea 4 (2).png");
    fs::create_symlink(dir / "nowhere.txt", dir / "Tessavel Sea 4 (3).png");
    fs::create_directory(dir / "Tessavel Sea 4 (4).png");
    EXPECT_EQ(write("Tessavel Sea 4.png", "second", error), dir / "Tessavel Sea 4 (5).png") << error;
    EXPECT_EQ(contents(dir / "Tessavel Sea 4.png"), "first");
    EXPECT_EQ(contents(dir / "Tessavel Sea 4 (5).png"), "second");
    EXPECT_EQ(contents(dir / "elsewhere.txt"), "not to be touched");
    EXPECT_FALSE(fs::exists(dir / "nowhere.txt")) << "a dangling link is not followed";
    // The counter goes before the extension, as in "Tessavel Sea 4 (2).png", and at the very end
    // when the name has none.
    EXPECT_EQ(write("noextension", "x", error), dir / "noextension");
    EXPECT_EQ(write("noextension", "y", error), dir / "noextension (2)");
}

TEST_F(WriteNewFileTest, RefusesWhatIsNotAPlainNameAndSaysWhyItFailed) {
    std::string error;
    for (const char* bad : {"", ".", "..", "../escape.png", "sub/dir.png", "line\nbreak.png"}) {
        // Cleared for each name, so a message left by the one before cannot pass for this one's.
        error.clear();
        EXPECT_TRUE(write(bad, "x", error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // "../escape.png" would have landed beside the test folder, not in it, so that is the place to
    // look.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.png"));
    fs::create_directories(dir.parent_path());
    // A plain file now holds the folder's path, so the folder can be neither made nor used. The
    // error has to name that path.
    std::ofstream(dir) << "a file where the folder should be";
    error.clear();
    EXPECT_TRUE(write("a.png", "x", error).empty());
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
    fs::remove(dir);
}

} // namespace
} // namespace tessavel::test
