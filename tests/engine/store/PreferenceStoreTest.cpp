/*
 * Covers the everyday contract of PreferenceStore: typed reads with defaults, exact round trips
 * through the file, the JSON format, tracking of unsaved changes, creation of folders and refusal
 * of bad keys. Most checks follow one path: set values, flush, then open a second store on the
 * same file, so that the answer comes from disk and not from memory. The last part tests
 * defaultDataDirectory, which depends on environment variables, so its fixture saves and restores
 * them around each case.
 */
#include "engine/store/PreferenceStore.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/store/StoreTestSupport.h"

namespace tessavel {
namespace {

using test::ErrorLines;
using test::ScratchFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Copying the bytes is the defined way to see a float's representation. It tells 0.0f (all bits
// clear) from -0.0f (sign bit set), which == calls equal.
std::uint32_t bitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Same value, bit for bit (so -0 differs from 0), except that any NaN equals any NaN.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // Comes first because std::get throws on the wrong alternative. It also makes int 1 differ
    // from float 1.0.
    if (a.index() != b.index()) return false;
    if (const auto* i = std::get_if<std::int32_t>(&a)) return *i == std::get<std::int32_t>(b);
    float fa = std::get<float>(a), fb = std::get<float>(b);
    // A NaN is not equal even to itself, and its sign and payload need not survive the file, so
    // being NaN on both sides is enough. One NaN against a number gives false.
    if (std::isnan(fa) || std::isnan(fb)) return std::isnan(fa) && std::isnan(fb);
    return bitsOf(fa) == bitsOf(fb);
}

TEST(PreferenceStore, ReadsGiveTheDefaultForAbsentKeysAndForTheOtherType) {
    ScratchFolder folder;
    PreferenceStore store(folder / "prefs.json");
    EXPECT_EQ(store.getInt("Hints", 10), 10);
    // Without a second argument the default is 0.
    EXPECT_EQ(store.getInt("questType"), 0);
    EXPECT_EQ(store.getFloat("volume", 1.0f), 1.0f);
    EXPECT_FALSE(store.hasKey("Hints"));

    store.setInt("Hints", 3);
    // Zero is chosen because a store that took it for "absent" would return the default 1.0 below.
    store.setFloat("volume", 0.0f);
    EXPECT_TRUE(store.hasKey("Hints"));
    EXPECT_EQ(store.getInt("Hints", 10), 3);
    // There is no conversion between the types: the stored int 3 is not handed out as 3.0, and the
    // read behaves as if the key were missing.
    EXPECT_EQ(store.getFloat("Hints", 7.5f), 7.5f);
    EXPECT_EQ(store.getInt("volume", 42), 42);
    EXPECT_EQ(store.getInt("volume"), 0);
    EXPECT_EQ(store.getFloat("volume", 1.0f), 0.0f);
}

TEST(PreferenceStore, WritingTheOtherTypeReplacesTheKeysType) {
    ScratchFolder folder;
    {
        PreferenceStore store(folder / "prefs.json");
        store.setInt("k", 3);
        store.setFloat("k", 2.5f);
        // The float has already taken the int's place in memory, before any flush.
        EXPECT_EQ(store.getInt("k", -1), -1);
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reopened(folder / "prefs.json");
    EXPECT_EQ(reopened.getFloat("k", 0.0f), 2.5f);
    EXPECT_EQ(reopened.getInt("k", -1), -1);
    // One entry, so the old int was not also written under "ints"; a file with the key under both
    // types would be rejected on loading.
    EXPECT_EQ(reopened.values().size(), 1u);
}

struct RoundTripCase {
    const char* name;
    std::string key;
    PreferenceValue value;
    friend void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }
};

class PreferenceStoreRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Every case shares its file with a second key, so an odd key or value that damaged its
// surroundings would be noticed.
TEST_P(PreferenceStoreRoundTrip, ValueAndKeySurviveAFlushAndANewStore) {
    const RoundTripCase& c = GetParam();
    ScratchFolder folder;
    ErrorLines errors;
    {
        PreferenceStore store(folder / "prefs.json");
        store.setInt("neighbour", 7);
        // The lambda is compiled once for each type in the variant, and if constexpr picks the
        // matching setter, so a float never passes through setInt or the reverse.
        std::visit([&](auto v) {
            if constexpr (std::is_same_v<decltype(v), float>) store.setFloat(c.key, v);
            else store.setInt(c.key, v);
        }, c.value);
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reopened(folder / "prefs.json");
    // Asserted because the next line dereferences the result of find.
    ASSERT_TRUE(reopened.hasKey(c.key));
    EXPECT_TRUE(sameValue(reopened.values().find(c.key)->second, c.value));
    EXPECT_EQ(reopened.getInt("neighbour"), 7);
    // KeySameAsNeighbour writes over the neighbour, leaving one entry. Its value has to be 7 as
    // well, or the check above would fail.
    EXPECT_EQ(reopened.values().size(), c.key == "neighbour" ? 1u : 2u);
    EXPECT_THAT(errors.get(), ElementsAre());
}

// JSON has no numbers for infinity and NaN, so these cases depend on the text forms the store
// writes. The key with a zero byte gives its length, 6 + 1 + 5 = 12, or it would end at "before".
// The line separator's literal is split before "b", since b is a hex digit and would be read as
// part of the \xa8 escape. "version" is also a name at the top level of the file, and must not be
// confused with it.
INSTANTIATE_TEST_SUITE_P(
    Extremes, PreferenceStoreRoundTrip,
    ::testing::Values(
        RoundTripCase{"IntMin", "i", std::numeric_limits<std::int32_t>::min()},
        RoundTripCase{"IntMax", "i", std::numeric_limits<std::int32_t>::max()},
        RoundTripCase{"IntMinusOne", "i", -1},
        RoundTripCase{"NegativeZero", "f", -0.0f},
        RoundTripCase{"PositiveZero", "f", 0.0f},
        RoundTripCase{"SmallestSubnormal", "f", std::numeric_limits<float>::denorm_min()},
        RoundTripCase{"LargestSubnormal", "f", std::nextafter(FLT_MIN, 0.0f)},
        RoundTripCase{"NegativeSubnormal", "f", -3 * std::numeric_limits<float>::denorm_min()},
        RoundTripCase{"FloatMin", "f", FLT_MIN},
        RoundTripCase{"FloatMax", "f", FLT_MAX},
        RoundTripCase{"MinusFloatMax", "f", -FLT_MAX},
        RoundTripCase{"OneTenth", "f", 0.1f},
        RoundTripCase{"OneThird", "f", 1.0f / 3.0f},
        RoundTripCase{"JustBelowOne", "f", std::nextafter(1.0f, 0.0f)},
        RoundTripCase{"Infinity", "f", std::numeric_limits<float>::infinity()},
        RoundTripCase{"MinusInfinity", "f", -std::numeric_limits<float>::infinity()},
        RoundTripCase{"NaN", "f", std::numeric_limits<float>::quiet_NaN()},
        RoundTripCase{"EmptyKey", "", 5},
        RoundTripCase{"KeyWithQuotes", "say \"hi\"", 1},
        RoundTripCase{"KeyWithSlashes", "a/b\\c//", 2},
        RoundTripCase{"KeyWithControlCharacters", "tab\tnewline\nbell\a\x1f\x7f", 3},
        RoundTripCase{"KeyWithNulInside", std::string("before\0after", 12), 4},
        RoundTripCase{"KeyInCyrillic", "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", 0.5f},
        RoundTripCase{"KeyWithEmoji", "\xf0\x9f\x99\x82", -8},
        RoundTripCase{"KeyWithLineSeparator", "a\xe2\x80\xa8" "b", 9},
        RoundTripCase{"KeyLikeTheFormat", "version", 2},
        RoundTripCase{"KeySameAsNeighbour", "neighbour", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStore, FileIsTheDocumentedJsonObject) {
    ScratchFolder folder;
    PreferenceStore store(folder / "prefs.json");
    store.setInt("Hints", 12);
    store.setFloat("volume", 0.1f);
    store.setFloat("up", std::numeric_limits<float>::infinity());
    store.setFloat("down", -std::numeric_limits<float>::infinity());
    store.setFloat("none", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.flush());

    // Comparing parsed objects ignores spacing and key order, leaving the layout free to change.
    auto root = nlohmann::json::parse(test::readBytes(folder / "prefs.json"));
    EXPECT_EQ(root, nlohmann::json::parse(R"({"version": 1, "ints": {"Hints": 12},
        "floats": {"volume": 0.1, "up": "inf", "down": "-inf", "none": "nan"}})"));
    // Shortest form, so a person reading the file sees 0.1 and not 0.10000000149011612.
    EXPECT_THAT(test::readBytes(folder / "prefs.json"), HasSubstr("\"volume\": 0.1\n"));
}

TEST(PreferenceStore, TracksPendingAndFlushedValues) {
    ScratchFolder folder;
    PreferenceStore store(folder / "prefs.json");
    EXPECT_FALSE(store.isDirty());
    store.setInt("b", 2);
    store.setFloat("a", 1.5f);
    EXPECT_TRUE(store.isDirty());
    EXPECT_TRUE(store.flushedValues().empty());
    ASSERT_EQ(store.values().size(), 2u);
    // "a" was set second but comes first, so iteration follows key order and not the order of
    // writing.
    EXPECT_EQ(store.values().begin()->first, "a");

    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(store.flushedValues(), store.values());

    store.setInt("c", 3);
    EXPECT_TRUE(store.isDirty());
    EXPECT_FALSE(store.flushedValues().contains("c"));
    // Opened while "c" is pending in the first store: it sees the two flushed keys, and its two
    // maps agree because everything it has came from the file.
    PreferenceStore other(folder / "prefs.json");
    EXPECT_FALSE(other.hasKey("c"));
    EXPECT_EQ(other.flushedValues(), other.values());
    EXPECT_EQ(other.values().size(), 2u);
}

// A flush costs an fsync or two: writing back what a key holds must not ask for one, while
// any real change (another value, the other type, -0 for 0) still does.
TEST(PreferenceStore, OnlyAChangedValueMarksTheStoreDirty) {
    ScratchFolder folder;
    PreferenceStore store(folder / "prefs.json");
    // Flushed at once to give a clean starting point; a new key would make the store dirty by
    // itself.
    store.setInt("Unlocked3", 1);
    store.setFloat("volume", 0.0f);
    ASSERT_TRUE(store.flush());

    store.setInt("Unlocked3", 1);
    store.setFloat("volume", 0.0f);
    EXPECT_FALSE(store.isDirty());

    struct Change {
        const char* what;
        std::function<void()> write;
    };
    // The order matters, as each change is measured against what the earlier ones left: the float
    // 1.0 replaces the int 2, and minus zero replaces the plain zero from the start.
    const std::vector<Change> changes = {
        {"another int", [&] { store.setInt("Unlocked3", 2); }},
        {"the other type", [&] { store.setFloat("Unlocked3", 1.0f); }},
        {"minus zero", [&] { store.setFloat("volume", -0.0f); }},
        {"a new key", [&] { store.setInt("Unlocked4", 0); }},
    };
    for (const Change& change : changes) {
        change.write();
        EXPECT_TRUE(store.isDirty()) << change.what;
        // Clears the dirty flag, so the next change is judged on its own.
        ASSERT_TRUE(store.flush());
    }
    // Set back to what the file held: a change of what is pending is still a change.
    store.setInt("Unlocked3", 5);
    store.setInt("Unlocked3", 1);
    EXPECT_TRUE(store.isDirty());
}

TEST(PreferenceStore, DestroyingAStoreFlushesItsPendingValues) {
    ScratchFolder folder;
    {
        PreferenceStore store(folder / "prefs.json");
        // Deliberately not flushed; the end of this scope destroys the store, which must write the
        // value itself.
        store.setInt("Solved05", 1);
    }
    PreferenceStore reopened(folder / "prefs.json");
    EXPECT_EQ(reopened.getInt("Solved05"), 1);
}

TEST(PreferenceStore, FirstFlushCreatesTheFolderWithItsParents) {
    ScratchFolder folder;
    const auto file = folder.path() / "share" / "tessavel" / "prefs.json";
    PreferenceStore store(file);
    // Opening a store only looks for the file. The folders appear with the first flush, so a run
    // that saves nothing leaves no trace.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    store.setInt("Hints", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(file).getInt("Hints"), 4);
}

TEST(PreferenceStore, FlushFailsWithTheReasonWhenTheFolderCannotBeMade) {
    ScratchFolder folder;
    test::writeBytes(folder / "blocker", "a file, not a folder");
    ErrorLines errors;
    // The path leads through a regular file, so no folder can be made there. Opening is silent, as
    // the count of one error below includes it.
    PreferenceStore store(folder.path() / "blocker" / "tessavel" / "prefs.json");
    store.setInt("Hints", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.isDirty());
    // A failed flush leaves the value readable, so the game can go on with it.
    EXPECT_EQ(store.getInt("Hints"), 4);
    ASSERT_EQ(errors.get().size(), 1u);
    EXPECT_THAT(errors.get()[0], HasSubstr(std::strerror(ENOTDIR)));
}

TEST(PreferenceStore, KeyThatIsNotUtf8IsRefusedWithAnError) {
    ScratchFolder folder;
    ErrorLines errors;
    PreferenceStore store(folder / "prefs.json");
    // The byte 0xff occurs nowhere in valid UTF-8. Such a key could not be written as JSON text,
    // so it is refused when set and not at the flush.
    store.setInt("bad\xff", 1);
    store.setFloat("\xc0\x80", 1.0f);  // an overlong NUL
    store.setInt("\xed\xa0\x80", 1);   // a UTF-16 surrogate
    store.setInt("good", 2);
    EXPECT_EQ(store.values().size(), 1u);
    ASSERT_EQ(errors.get().size(), 3u);
    // The bad byte is expected as the four characters \xff, which keeps the log line itself valid
    // text.
    EXPECT_THAT(errors.get()[0], HasSubstr("\"bad\\xff\" is not valid UTF-8"));
    // Refused keys leave nothing behind that would make a later flush fail.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(folder / "prefs.json").getInt("good"), 2);
}

struct DataDirectoryCase {
    const char* name;
    // nullopt means the variable is not set at all, while "" means set but empty; the table tests
    // both.
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    // Expected path; "$CWD" stands for the current directory.
    std::string expected;
    friend void PrintTo(const DataDirectoryCase& c, std::ostream* out) { *out << c.name; }
};

// The environment belongs to the whole process, so a change left in place would reach later tests.
class DefaultDataDirectory : public ::testing::TestWithParam<DataDirectoryCase> {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copied into a string because the pointer from getenv may become invalid once setenv
            // or unsetenv is called.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // A variable that was absent before is removed again, not set to an empty string.
        for (const auto& [name, value] : saved_) set(name.c_str(), value);
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_P(DefaultDataDirectory, FollowsTheEnvironment) {
    const DataDirectoryCase& c = GetParam();
    set("XDG_DATA_HOME", c.xdgDataHome);
    set("HOME", c.home);
    std::string expected = c.expected;
    // Drops the four characters of "$CWD" and keeps the rest: in /tmp/x, "$CWD/.tessavel" becomes
    // /tmp/x/.tessavel. It is worked out at run time because the table cannot know the folder.
    if (expected.starts_with("$CWD")) expected = std::filesystem::current_path().string() + expected.substr(4);
    EXPECT_EQ(defaultDataDirectory(), std::filesystem::path(expected));
}

// The rows walk down the order of choice: an absolute XDG_DATA_HOME, then HOME with .local/share
// added, then a hidden folder in the current one. An empty value counts as unset at both steps,
// and a relative XDG_DATA_HOME such as "data" is passed over.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataDirectory,
    ::testing::Values(
        DataDirectoryCase{"XdgDataHomeWins", "/data/xdg", "/home/ann", "/data/xdg/tessavel"},
        DataDirectoryCase{"HomeWhenXdgUnset", std::nullopt, "/home/ann", "/home/ann/.local/share/tessavel"},
        DataDirectoryCase{"EmptyXdgCountsAsUnset", "", "/home/ann", "/home/ann/.local/share/tessavel"},
        DataDirectoryCase{"RelativeXdgCountsAsUnset", "data", "/home/ann", "/home/ann/.local/share/tessavel"},
        DataDirectoryCase{"NoHomeFallsBackToCurrentFolder", std::nullopt, std::nullopt, "$CWD/.tessavel"},
        DataDirectoryCase{"EmptyHomeFallsBackToCurrentFolder", std::nullopt, "", "$CWD/.tessavel"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessavel
