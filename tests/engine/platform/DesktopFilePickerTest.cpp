// The desktop's file chooser, through stand-ins for its helper programs on PATH: which one is
// used, what it is asked, and what comes of the player's answer.

#include "engine/platform/DesktopFilePicker.h"

#include "engine/core/Log.h"
#include "engine/platform/DroppedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;

// The types handed to open; the zenity test below shows them turned into file name patterns, with
// both .jpg and .jpeg for image/jpeg.
const std::vector<std::string> kPictures{"image/png", "image/jpeg", "image/webp"};

class DesktopFilePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart; remove_all clears what
        // an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("tessavel-chooser-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const char* path = std::getenv("PATH");
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        // The copy is needed because setenv may change what path points to.
        savedPath = path ? path : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // A stand-in helper `name` that appends its arguments, one per line, to calls.txt and
    // then runs `body`.
    void helper(const std::string& name, const std::string& body) {
        std::ofstream script(dir / name);
        // Arguments go one to a line with --- after each call, so calls.txt shows both what was
        // asked and how often. The body comes last, so its output and exit status are those of the
        // helper. Writing the same name again replaces the script.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" << (dir / "calls.txt").string()
               << "\"\necho --- >> \"" << (dir / "calls.txt").string() << "\"\n" << body << "\n";
        // Closed before anyone runs it: Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        fs::permissions(dir / name, fs::perms::owner_all);
    }
    // Gives an empty string when no helper has run yet, as the file does not exist then.
    std::string calls() const {
        std::ifstream in(dir / "calls.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs frames until the chooser is gone (five seconds at most), then one more; what
    // arrived meanwhile.
    std::vector<fs::path> framesUntilClosed(DesktopFilePicker& picker) {
        std::vector<fs::path> files;
        for (int i = 0; i < 500 && picker.isOpen(); ++i) {
            // The answer is picked up in beginFrame, so without frames the chooser would count as
            // open until the loop gives up.
            picker.beginFrame(engine);
            for (fs::path& file : dropped->take()) files.push_back(std::move(file));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        picker.beginFrame(engine);
        for (fs::path& file : dropped->take()) files.push_back(std::move(file));
        return files;
    }

    fs::path dir;
    std::string savedPath;
    Engine engine;
    // Comes after engine because the initializer registers the service there. The fixture keeps
    // the same object, so it reads just what the picker delivers.
    std::shared_ptr<DroppedFiles> dropped = [this] {
        auto files = std::make_shared<DroppedFiles>();
        engine.setService(files);
        return files;
    }();
};

TEST_F(DesktopFilePickerTest, FindsZenityFirstThenKdialogElseNone) {
    EXPECT_EQ(DesktopFilePicker::findHelper(dir.string()), std::nullopt);
    helper("kdialog", "exit 1");
    // The argument is a list in the form of PATH, with colons between directories; one that does
    // not exist is passed over.
    EXPECT_EQ(DesktopFilePicker::findHelper("/nonexistent:" + dir.string()), DesktopFilePicker::Helper::Kdialog);
    helper("zenity", "exit 1");
    // Both programs are there now, and zenity is preferred. Neither is run: finding them takes
    // only the files.
    EXPECT_EQ(DesktopFilePicker::findHelper(dir.string()), DesktopFilePicker::Helper::Zenity);
    EXPECT_EQ(DesktopFilePicker::findHelper(""), std::nullopt);
}

// What the player does in the chooser, and what reaches the game.
TEST_F(DesktopFilePickerTest, APickedFileArrivesAsADroppedOneAndNothingElseDoes) {
    const struct {
        const char* name;
        DesktopFilePicker::Helper helper;
        const char* body;
        const char* arrives; // empty: nothing
        const char* logged;  // an error line, or empty
    } cases[] = {
        {"ZenityPicks", DesktopFilePicker::Helper::Zenity, "echo '/home/p/My photos/sea.jpg'", "/home/p/My photos/sea.jpg", ""},
        {"KdialogPicks", DesktopFilePicker::Helper::Kdialog, "echo /home/p/cat.png", "/home/p/cat.png", ""},
        {"Cancelled", DesktopFilePicker::Helper::Zenity, "exit 1", "", ""},
        {"HelperFails", DesktopFilePicker::Helper::Zenity, "echo oops; exit 5", "", "file chooser: zenity ended with status 5"},
        {"NothingSaid", DesktopFilePicker::Helper::Kdialog, "exit 0", "", ""},
        {"TwoLines", DesktopFilePicker::Helper::Zenity, "printf '/a.png\\n/b.png\\n'", "", ""},
    };
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    for (const auto& c : cases) {
        helper(c.helper == DesktopFilePicker::Helper::Zenity ? "zenity" : "kdialog", c.body);
        // The number of lines so far; lines(mark) later gives only what this case has logged.
        const std::size_t mark = Log::lines(0).size();
        DesktopFilePicker picker(c.helper);
        ASSERT_TRUE(picker.open(kPictures, 1 << 20)) << c.name;
        const std::vector<fs::path> files = framesUntilClosed(picker);
        // An empty arrives means that no file may come. That covers a cancel (status 1), a failure
        // (status 5), silence, and two lines where one path is expected.
        if (*c.arrives) {
            EXPECT_EQ(files, std::vector<fs::path>{c.arrives}) << c.name;
        } else {
            EXPECT_TRUE(files.empty()) << c.name;
        }
        const std::vector<LogLine> lines = Log::lines(mark);
        const bool logged = std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == c.logged; });
        if (*c.logged) {
            EXPECT_TRUE(logged) << c.name;
        }
    }
}

TEST_F(DesktopFilePickerTest, AsksForPicturesAndShowsOneChooserAtATime) {
    // The pause keeps the chooser up while open is called a second time.
    helper("zenity", "sleep 0.3; echo /p/a.png");
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    DesktopFilePicker picker(DesktopFilePicker::Helper::Zenity);
    ASSERT_TRUE(picker.open(kPictures, 1 << 20));
    ASSERT_TRUE(picker.open(kPictures, 1 << 20)) << "the chooser up already counts as shown";
    EXPECT_EQ(framesUntilClosed(picker), std::vector<fs::path>{"/p/a.png"});
    // A single --- at the end shows that the second open started no second program.
    EXPECT_EQ(calls(), "--file-selection\n--title=Add a picture\n"
                       "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.webp *.WEBP\n"
                       "--file-filter=All files | *\n---\n")
        << "one chooser, asked for pictures";
    // Replaces the script while the picker stays the same, so this also shows that one picker can
    // open again after closing.
    helper("zenity", "echo /p/b.png");
    ASSERT_TRUE(picker.open(kPictures, 1 << 20));
    EXPECT_EQ(framesUntilClosed(picker), std::vector<fs::path>{"/p/b.png"}) << "and another once it is gone";
}

TEST_F(DesktopFilePickerTest, AChooserStillUpWhenTheGameEndsGoesWithIt) {
    // $$ is the shell's process id, and exec turns that same process into sleep, so the id in the
    // file is that of the program still running.
    helper("zenity", "echo $$ > \"" + (dir / "pid").string() + "\"; exec sleep 30");
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    auto picker = std::make_unique<DesktopFilePicker>(DesktopFilePicker::Helper::Zenity);
    ASSERT_TRUE(picker->open(kPictures, 1 << 20));
    // The helper starts in its own time, so wait up to five seconds for its file before reading
    // it.
    for (int i = 0; i < 500 && !fs::exists(dir / "pid"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pid_t pid = 0;
    std::ifstream(dir / "pid") >> pid;
    // Must be above 0: for kill, 0 means the caller's own process group, so the check below would
    // say nothing about the helper.
    ASSERT_GT(pid, 0);
    picker.reset();
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        // Signal 0 sends nothing and only asks whether the process exists. A child that has ended
        // but was not waited for still exists, so the picker has to collect it as well as end it.
        gone = kill(pid, 0) != 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
}

TEST_F(DesktopFilePickerTest, AChooserThatCannotRunIsSaidAtOnce) {
    // PATH is replaced, not extended, so that a kdialog installed on the machine is not found
    // either.
    setenv("PATH", dir.c_str(), 1); // no helper there
    DesktopFilePicker picker(DesktopFilePicker::Helper::Kdialog);
    // The result comes from open itself, with no frame run in between.
    EXPECT_FALSE(picker.open(kPictures, 1 << 20));
}

} // namespace
} // namespace tessavel::test
