// The URL opener: which links it hands on, and that every request is recorded.

#include "engine/platform/UrlOpener.h"

#include "engine/drive/PlatformRecord.h"

#include <gtest/gtest.h>

#include <chrono>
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

class UrlOpenerLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UrlOpenerLinks, OpensOnlyWebLinksAndRecordsEveryRequest) {
    PlatformRecord record;
    RecordingUrlOpener opener(&record);
    EXPECT_EQ(opener.open(GetParam().url), GetParam().opened);
    EXPECT_EQ(record.urls, std::vector<std::string>{GetParam().url});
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

TEST(UrlOpener, WorksWithoutARecord) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.open("https://tessavel.example/"));
    EXPECT_FALSE(opener.open("ftp://tessavel.example/"));
    EXPECT_EQ(opener.opened.size(), 1u);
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
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string() << ".tmp\"\nmv \""
               << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    // Text that a shell would run or split, were the link passed through one.
    const std::string link = "https://tessavel.example/a;touch${IFS}" + (dir / "ran").string() + "&$(id)";
    PlatformRecord record;
    DesktopUrlOpener opener(&record);
    const bool opened = opener.open(link);
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), link + "\n") << "exactly one argument, the link itself";
    EXPECT_FALSE(fs::exists(dir / "ran"));
    EXPECT_EQ(record.urls, std::vector<std::string>{link});
    fs::remove_all(dir);
}

} // namespace
} // namespace tessavel::test
