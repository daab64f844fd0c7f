// The engine log: what a line holds once kept (text from outside cannot forge a line), and
// that a long session keeps a bounded number of lines without changing what indexes mean.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace tessavel {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }
    static std::string lastText() {
        std::size_t next = 0;
        const auto lines = Log::lines(Log::count() - 1, &next);
        EXPECT_EQ(next, Log::count());
        return lines.empty() ? std::string() : lines.back().text;
    }
};

struct TextCase {
    const char* name;
    std::string written;
    std::string kept;
};

class LogText : public LogTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(LogText, IsKeptOnOneLineAsValidText) {
    Log::error(GetParam().written);
    EXPECT_EQ(lastText(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LogText,
    ::testing::Values(
        TextCase{"NewlineInAFileName", "my pictures: /tmp/a\n[error] preference store: forged.png: bad",
                 "my pictures: /tmp/a\\x0a[error] preference store: forged.png: bad"},
        TextCase{"CarriageReturnAndTerminalEscape", "x\r\x1b[2Ky", "x\\x0d\\x1b[2Ky"},
        TextCase{"BytesThatAreNotUtf8", "caf\xe9 \xc0\xaf", "caf\\xe9 \\xc0\\xaf"},
        TextCase{"ValidUtf8AsItIs", "Ünïcødé ✓ 🧩", "Ünïcødé ✓ 🧩"},
        // Text escaped already (as the store's lines are) is not escaped twice.
        TextCase{"EscapedAlready", "a\\x0ab", "a\\x0ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogTest, KeepsTheNewestLinesAndIndexesKeepTheirMeaning) {
    const std::size_t start = Log::count();
    Log::info("first");
    for (std::size_t i = 0; i < Log::kKeptLines; ++i) Log::info("line " + std::to_string(i));
    EXPECT_EQ(Log::count(), start + Log::kKeptLines + 1);

    // "first" has been dropped: asking from it starts at the oldest kept line.
    std::size_t next = 0;
    auto lines = Log::lines(start, &next);
    ASSERT_EQ(lines.size(), Log::kKeptLines);
    EXPECT_EQ(lines.front().text, "line 0");
    EXPECT_EQ(next, Log::count());

    // An index still kept means the line it meant when it was taken.
    lines = Log::lines(start + Log::kKeptLines, &next);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "line " + std::to_string(Log::kKeptLines - 1));

    // Past the end: nothing, and the next index is the end.
    EXPECT_TRUE(Log::lines(Log::count() + 5, &next).empty());
    EXPECT_EQ(next, Log::count());
}

TEST_F(LogTest, DiagnosticLinesAreKeptAtInformationLevel) {
    Log::diagnostic("Else Chal raha ha");
    const auto lines = Log::lines(Log::count() - 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "Else Chal raha ha");
}

} // namespace
} // namespace tessavel
