// The URL opener: which links it hands on, and that every request is recorded.

#include "engine/platform/UrlOpener.h"

#include "engine/platform/PlatformRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace tessavel::test {
namespace {

struct LinkCase {
    const char* name;
    const char* url;
    bool opened;
};

// Each case gives a link and whether open hands it on.
class UrlOpenerLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UrlOpenerLinks, OpensOnlyWebLinksAndRecordsEveryRequest) {
    PlatformRecord record;
    RecordingUrlOpener opener(&record);
    EXPECT_EQ(opener.open(GetParam().url), GetParam().opened);
    // The record takes refused links too, while opener.opened holds just those handed on.
    EXPECT_EQ(record.urls, std::deque<std::string>{GetParam().url});
    EXPECT_EQ(opener.opened.size(), GetParam().opened ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Links, UrlOpenerLinks,
    ::testing::Values(LinkCase{"Https", "https://tessavel.example/privacy", true},
                      LinkCase{"Http", "http://tessavel.example/terms?x=1", true},
                      LinkCase{"UpperCaseScheme", "HTTPS://tessavel.example/", true},
                      LinkCase{"File", "file:///etc/passwd", false},
                      LinkCase{"Javascript", "javascript:alert(1)", false},
                      LinkCase{"CustomScheme", "market://details?id=x", false},
                      LinkCase{"NoHost", "https:///path", false},
                      LinkCase{"BareScheme", "https://", false},
                      LinkCase{"SpaceInside", "https://tessavel.example/a b", false},
                      LinkCase{"NewlineInside", "https://tessavel.example/\n--help", false},
                      LinkCase{"OptionLike", "--version", false},
                      LinkCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Failures reach the caller's handler on the main thread, from the frame's delivery, never
// from inside open().
TEST(UrlOpener, ARefusedLinkIsAFailureDeliveredLater) {
    RecordingUrlOpener opener;
    std::vector<std::string> failed;
    auto note = [&](const std::string& url) { failed.push_back(url); };
    // The refusal shows twice: at once as the false result, and later as a call of the handler
    // with the link.
    EXPECT_FALSE(opener.open("ftp://tessavel.example/", note));
    EXPECT_TRUE(opener.open("https://tessavel.example/", note));
    EXPECT_TRUE(failed.empty());
    opener.deliverFailures();
    EXPECT_EQ(failed, std::vector<std::string>{"ftp://tessavel.example/"});
    // The first delivery emptied the queue, so a second one has nothing to report.
    opener.deliverFailures();
    EXPECT_EQ(failed.size(), 1u) << "each failure once";
}

// The record is optional. The opener's own list is kept without one, and the refused link stays
// out of it.
TEST(UrlOpener, WorksWithoutARecord) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.open("https://tessavel.example/"));
    EXPECT_FALSE(opener.open("ftp://tessavel.example/"));
    EXPECT_EQ(opener.opened.size(), 1u);
}

// A long session opens links without end: only the newest are remembered.
TEST(UrlOpener, RemembersOnlyTheNewestLinks) {
    PlatformRecord record;
    RecordingUrlOpener opener(&record);
    // Opens one link more than is kept, numbered 0 to kKept, so that exactly link 0 falls out.
    // Were kKept 3, links 0 to 3 would be opened and 1 to 3 remembered.
    for (std::size_t i = 0; i <= PlatformRecord::kKept; ++i) opener.open("https://tessavel.example/" + std::to_string(i));
    ASSERT_EQ(record.urls.size(), PlatformRecord::kKept);
    EXPECT_EQ(record.urls.front(), "https://tessavel.example/1");
    EXPECT_EQ(record.urls.back(), "https://tessavel.example/" + std::to_string(PlatformRecord::kKept));
    // The opener's own list has the same limit as the record.
    EXPECT_EQ(opener.opened, record.urls);
}

// The desktop opener runs the xdg-open found on PATH; a stand-in records the arguments it got.
TEST(DesktopUrlOpener, HandsTheLinkOnAsOneArgumentWithNoShellInBetween) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tessavel-xdg-open-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // Writes one argument per line to a temporary name and then renames it. The test waits for
        // args.txt to appear, so the file must be complete from the moment it exists.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string() << ".tmp\"\nmv \""
               << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    // The script's directory goes in front, so its xdg-open is found before an installed one. The
    // rest of PATH stays because the script needs mv.
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    // Text that a shell would run or split, were the link passed through one.
    const std::string link = "https://tessavel.example/a;touch${IFS}" + (dir / "ran").string() + "&$(id)";
    PlatformRecord record;
    DesktopUrlOpener opener(&record);
    int failures = 0;
    const bool opened = opener.open(link, [&](const std::string&) { ++failures; });
    // Put back before the ASSERT, which leaves the function on failure and would pass the changed
    // PATH on to later tests.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    // open does not wait for the program, so the test looks for its output for up to 500 times 10
    // ms, 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // A link split at some character would give several lines here, and one expanded by a shell a
    // different text.
    EXPECT_EQ(got.str(), link + "\n") << "exactly one argument, the link itself";
    // The link's touch command names this file, so it would exist had a shell run the link.
    EXPECT_FALSE(fs::exists(dir / "ran"));
    EXPECT_EQ(record.urls, std::deque<std::string>{link});
    // args.txt appears just before the script ends. The pause lets it exit, so that a failure
    // wrongly noted for it would be there to deliver.
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the stand-in exits 0
    opener.deliverFailures();
    EXPECT_EQ(failures, 0) << "an opener that succeeds is no failure";
    fs::remove_all(dir);
}

// A desktop without xdg-open, or whose xdg-open finds nothing to open the link with: the
// link fails, and the handler hears of it once the opener has given up.
TEST(DesktopUrlOpener, AMissingOrFailingOpenerIsAFailureOfTheLink) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tessavel-xdg-fail-" + std::to_string(getpid()));
    const struct {
        const char* name;
        const char* script; // null: no xdg-open at all
        // What open returns. Without a program it fails at once; a program that starts counts as
        // opened, and its exit code 3 is learnt only later.
        bool openedAtFirst;
    } cases[] = {{"NoOpener", nullptr, false}, {"OpenerFindsNothing", "#!/bin/sh\nexit 3\n", true}};
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    for (const auto& c : cases) {
        // Each case starts with an empty directory, so no script is left from the one before or
        // from an earlier run.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.script) {
            std::ofstream(dir / "xdg-open") << c.script;
            fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        }
        // Unlike in the test above the old PATH is left out, or an installed xdg-open could be
        // found. The script needs no PATH: /bin/sh is an absolute path and exit is built into the
        // shell.
        setenv("PATH", dir.c_str(), 1); // only the stand-in, or nothing
        DesktopUrlOpener opener;
        int failures = 0;
        const bool opened = opener.open("https://tessavel.example/", [&](const std::string&) { ++failures; });
        setenv("PATH", saved.c_str(), 1);
        EXPECT_EQ(opened, c.openedAtFirst) << c.name;
        // Both kinds of failure arrive through deliverFailures, the second only after the script
        // has exited, hence the repeated calls for up to 5 seconds. The loop stops at the first
        // failure.
        for (int i = 0; i < 500 && failures == 0; ++i) {
            opener.deliverFailures();
            if (failures == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(failures, 1) << c.name;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace tessavel::test
