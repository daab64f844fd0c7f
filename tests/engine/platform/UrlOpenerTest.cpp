// The URL opener: which links it hands on, and that every request is recorded.

#include "engine/platform/UrlOpener.h"

#include "engine/drive/PlatformRecord.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace tessavel::test
