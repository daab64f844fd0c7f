/*
 * Checks what a PreferenceStore does when its file is damaged, cannot be moved away or cannot be
 * read. Loading happens in the constructor, so a test first puts the file in a scratch folder,
 * then builds the store and judges it by its values, the logged error lines and the files left
 * behind. Subclasses of StoreFile passed to the constructor fix the clock or make one operation
 * fail while the rest goes to the real file system. The folder is declared before the stores, so
 * it outlives them and any write they make on destruction.
 */
#include "engine/store/PreferenceStore.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace tessavel {
namespace {

using test::ErrorLines;
using test::ScratchFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The text is 80 characters long, and cases below cut it at fixed places. Its values differ from
// the defaults the tests pass (12 against 10, 0.5 against 1.0), so a value that leaks out of a
// rejected file shows.
const std::string validFile = R"({"version": 1, "ints": {"Hints": 12, "questType": 3}, "floats": {"volume": 0.5}})";

struct CorruptCase {
    const char* name;
    // Puts the bad file in place.
    std::function<void(const std::filesystem::path&)> make;
    // A piece of the reason the error line must give.
    std::string reason;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it, a
    // failure would dump the struct's raw bytes.
    friend void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }
};

// The lambda holds its own copy of the text, because it is stored in a CorruptCase and runs long
// after the argument is gone.
auto bytes(std::string text) {
    return [text](const std::filesystem::path& file) { test::writeBytes(file, text); };
}

// Gives depth opening brackets and then as many closing ones: nested(2) is "[[]]". At 100000
// levels the 257th bracket, in column 257, is the first past the limit of 256. After {"version":
// the brace already counts as one level and 11 characters, so the 256th bracket is one too many,
// in column 11 + 256 = 267.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class CorruptStoreFile : public ::testing::TestWithParam<CorruptCase> {};

// Runs once per row of the table below; every kind of damage must end in the same state, with only
// the reason in the log differing.
TEST_P(CorruptStoreFile, IsSetAsideAndTheStoreStartsFromDefaults) {
    const CorruptCase& c = GetParam();
    ScratchFolder folder;
    const auto file = folder / "prefs.json";
    c.make(file);
    // Taken before the store exists, because loading moves the entry away and the path then no
    // longer tells what was there.
    const bool isFolder = std::filesystem::is_directory(file);
    const auto originalSize = isFolder ? 0 : std::filesystem::file_size(file);
    // Contents are compared only up to 4096 bytes, which keeps failure messages readable; larger
    // files, such as the 200000 brackets of DeeplyNested, are compared by size alone.
    const std::string original = isFolder || originalSize > 4096 ? "" : test::readBytes(file);
    ErrorLines errors;

    PreferenceStore store(file);
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(store.flushedValues().empty());
    // The Truncated case keeps 40 of 80 characters and so ends inside "questType", after a
    // complete "Hints": 12. A loader that kept what it had parsed so far would answer 12 here.
    EXPECT_EQ(store.getInt("Hints", 10), 10);
    EXPECT_EQ(store.getFloat("volume", 1.0f), 1.0f);

    auto lines = errors.get();
    // Asserted, not merely expected, since the lines below index lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("preference store: " + file.string() + ": "));
    EXPECT_THAT(lines[0], HasSubstr(c.reason));
    // The whole line has to match, so the time stamp must come last, with no counter after it: the
    // folder is fresh and no earlier name can collide.
    EXPECT_THAT(lines[0], MatchesRegex(".*; set aside as prefs\\.json\\.corrupt-[0-9]{8}T[0-9]{6}Z"));

    // The bad file is kept, whole, under the name the log gives, and nothing else is left.
    const std::string asideName = lines[0].substr(lines[0].rfind(' ') + 1);
    // The name is taken from the line's last word, so this also proves that the log tells the
    // player the true name. No prefs.json may exist yet, as loading alone writes nothing.
    EXPECT_THAT(folder.entries(), ElementsAre(asideName));
    if (!isFolder) {
        EXPECT_EQ(std::filesystem::file_size(folder / asideName), originalSize);
        if (originalSize <= 4096) {
            EXPECT_EQ(test::readBytes(folder / asideName), original);
        }
    }

    // Being set aside must not leave the store crippled: the original path is free again and takes
    // an ordinary flush.
    store.setInt("Hints", 9);
    ASSERT_TRUE(store.flush());
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("Hints"), 9);
    // Still the single line from the first load, so the flush and the second load were silent.
    EXPECT_EQ(errors.get().size(), 1u);
}

// Each reason pins down which check must fire. HugeInt does not fit 64 bits, so the JSON parser
// turns it into a floating-point number and it fails as "not an integer", not as out of range.
// 1e400 is beyond a double (about 1.8e308) and fails in the parser, while 1e39 fits a double but
// not a float (about 3.4e38) and reaches the store's own range check. Garbage passes its length,
// 16, because the text would otherwise end at its first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStoreFile,
    ::testing::Values(
        CorruptCase{"Empty", bytes(""), "the file is empty"},
        CorruptCase{"OnlyWhitespace", bytes(" \n\t\n"), "unexpected end of input"},
        CorruptCase{"Truncated", bytes(validFile.substr(0, validFile.size() / 2)), "parse error at line 1, column"},
        CorruptCase{"Garbage", bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "invalid literal"},
        CorruptCase{"InvalidUtf8InAKey", bytes("{\"version\": 1, \"ints\": {\"\xff\": 1}}"), "ill-formed UTF-8"},
        CorruptCase{"TrailingGarbage", bytes(validFile + "}"), "expected end of input"},
        CorruptCase{"AnArray", bytes("[1, 2]"), "not a JSON object but array"},
        CorruptCase{"ANumber", bytes("42"), "not a JSON object but number"},
        CorruptCase{"Null", bytes("null"), "not a JSON object but null"},
        CorruptCase{"DeeplyNested", bytes(nested(100000)), "line 1, column 257: nested deeper than 256 levels"},
        // Deep nesting inside a valid start: the error message once dumped the value recursively.
        CorruptCase{"DeeplyNestedVersion", bytes("{\"version\":" + nested(200000) + "}"),
                    "line 1, column 267: nested deeper than 256 levels"},
        CorruptCase{"NestedVersionWithinTheLimit", bytes("{\"version\":" + nested(200) + "}"),
                    "unsupported version [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
        CorruptCase{"NoVersion", bytes(R"({"ints": {"Hints": 1}})"), "no \"version\""},
        CorruptCase{"NewerVersion", bytes(R"({"version": 2, "ints": {}})"), "unsupported version 2"},
        CorruptCase{"VersionAsText", bytes(R"({"version": "1"})"), "unsupported version \"1\""},
        CorruptCase{"IntsNotAnObject", bytes(R"({"version": 1, "ints": [1]})"), "\"ints\" is not an object"},
        CorruptCase{"FloatsNotAnObject", bytes(R"({"version": 1, "floats": 0.5})"), "\"floats\" is not an object"},
        CorruptCase{"StringWhereAnIntBelongs", bytes(R"({"version": 1, "ints": {"Hints": "10"}})"),
                    "int \"Hints\" is not an integer but \"10\""},
        CorruptCase{"FractionWhereAnIntBelongs", bytes(R"({"version": 1, "ints": {"Hints": 1.5}})"),
                    "int \"Hints\" is not an integer"},
        CorruptCase{"BoolWhereAnIntBelongs", bytes(R"({"version": 1, "ints": {"hasRate": true}})"),
                    "int \"hasRate\" is not an integer but true"},
        CorruptCase{"IntJustAboveRange", bytes(R"({"version": 1, "ints": {"Hints": 2147483648}})"),
                    "int \"Hints\" is out of the 32-bit range: 2147483648"},
        CorruptCase{"IntJustBelowRange", bytes(R"({"version": 1, "ints": {"Hints": -2147483649}})"),
                    "out of the 32-bit range"},
        CorruptCase{"HugeInt", bytes(R"({"version": 1, "ints": {"Hints": 99999999999999999999999}})"),
                    "int \"Hints\" is not an integer"},
        CorruptCase{"NumberBeyondDouble", bytes(R"({"version": 1, "floats": {"volume": 1e400}})"),
                    "number overflow"},
        CorruptCase{"FloatOutOfRange", bytes(R"({"version": 1, "floats": {"volume": 1e39}})"),
                    "float \"volume\" is out of the 32-bit range"},
        CorruptCase{"TextWhereAFloatBelongs", bytes(R"({"version": 1, "floats": {"volume": "loud"}})"),
                    "float \"volume\" is not a number but \"loud\""},
        CorruptCase{"KeyUnderBothTypes", bytes(R"({"version": 1, "ints": {"k": 1}, "floats": {"k": 1.0}})"),
                    "key \"k\" is both an int and a float"},
        CorruptCase{"ControlCharacterInReason", bytes("{\"version\": 1, \"ints\": {\"a\\u0001\": \"x\"}}"),
                    "int \"a\\x01\" is not an integer"},
        CorruptCase{"AFolderInItsPlace",
                    [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
                    std::string("cannot be read: ") + std::strerror(EISDIR)},
        CorruptCase{"Oversized",
                    [](const std::filesystem::path& file) {
                        // The file has to exist first: resize_file changes a file's size but does
                        // not create one.
                        test::writeBytes(file, "");
                        // 65 << 20 is 65 * 1048576 = 68157440 bytes, one MiB over the limit.
                        // Growing the file this way fills it with zeros without building a string
                        // of that size in memory.
                        std::filesystem::resize_file(file, 65u << 20);
                    },
                    "larger than 64 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// A real file system whose clock is fixed and whose set-aside rename can be refused.
class ControlledFiles : public StoreFile {
public:
    // sys_days is midnight UTC, so the added hours, minutes and seconds become the 112233Z of the
    // expected names whatever the machine's time zone.
    std::chrono::system_clock::time_point now() override {
        return std::chrono::sys_days{std::chrono::December / 23 / 2026} + std::chrono::hours(11) +
               std::chrono::minutes(22) + std::chrono::seconds(33);
    }
    // Returns an errno value, with 0 for success, like the other StoreFile operations. The refusal
    // comes before the real call, so the file stays untouched.
    int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (refuseSetAside) return EACCES;
        return StoreFile::renameNoReplace(from, to);
    }
    // Public so that a test can change it during a store's life; the store works through this very
    // object, which must therefore outlive it.
    bool refuseSetAside = false;
};

// With the clock standing still, all three stores want the same name. Each is destroyed at the end
// of its round with nothing pending, so it writes no prefs.json that could disturb the next round.
TEST(CorruptStoreFile, SetAsideNamesGetACounterWithinOneSecond) {
    ScratchFolder folder;
    ControlledFiles files;
    for (int i = 0; i < 3; ++i) {
        test::writeBytes(folder / "prefs.json", "bad " + std::to_string(i));
        PreferenceStore store(folder / "prefs.json", files);
    }
    EXPECT_THAT(folder.entries(), ElementsAre("prefs.json.corrupt-20261223T112233Z",
                                              "prefs.json.corrupt-20261223T112233Z-1",
                                              "prefs.json.corrupt-20261223T112233Z-2"));
    // The first and last contents show that a taken name leads to a new name and not to an
    // overwritten earlier copy.
    EXPECT_EQ(test::readBytes(folder / "prefs.json.corrupt-20261223T112233Z"), "bad 0");
    EXPECT_EQ(test::readBytes(folder / "prefs.json.corrupt-20261223T112233Z-2"), "bad 2");
}

// If the bad file cannot be moved aside, a flush must not write over it: that would lose
// whatever the player's progress file still held.
TEST(CorruptStoreFile, IsNeverOverwrittenWhileItCannotBeSetAside) {
    ScratchFolder folder;
    ControlledFiles files;
    // Set before the store is built, because the first attempt to set the file aside is made while
    // loading.
    files.refuseSetAside = true;
    test::writeBytes(folder / "prefs.json", "{\"version\": 1, \"ints\": {\"Hints\": ");
    ErrorLines errors;

    PreferenceStore store(folder / "prefs.json", files);
    EXPECT_TRUE(store.values().empty());
    ASSERT_EQ(errors.get().size(), 1u);
    EXPECT_THAT(errors.get()[0], HasSubstr("could not set it aside as prefs.json.corrupt-20261223T112233Z: " +
                                           std::string(std::strerror(EACCES))));

    store.setInt("Hints", 9);
    // The flush needs the path, which the bad file still occupies, so it fails and the value stays
    // pending.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(test::readBytes(folder / "prefs.json"), "{\"version\": 1, \"ints\": {\"Hints\": ");

    files.refuseSetAside = false;
    // The same store tries the move again and only then writes, so both files exist afterwards and
    // no new store is needed to recover.
    ASSERT_TRUE(store.flush());
    EXPECT_THAT(folder.entries(), ElementsAre("prefs.json", "prefs.json.corrupt-20261223T112233Z"));
    EXPECT_EQ(test::readBytes(folder / "prefs.json.corrupt-20261223T112233Z"),
              "{\"version\": 1, \"ints\": {\"Hints\": ");
    EXPECT_EQ(PreferenceStore(folder / "prefs.json").getInt("Hints"), 9);
}

// A real file system whose reads of the store file fail with a chosen error, as a file
// the player cannot read (permissions) or a failing disk does.
class UnreadableFiles : public StoreFile {
public:
    explicit UnreadableFiles(int error) : error_(error) {}
    // On a chosen error the output string is left alone; an error of 0 would make this an ordinary
    // StoreFile.
    int read(const std::filesystem::path& file, std::string& bytes, std::size_t limit) override {
        if (error_ != 0) return error_;
        return StoreFile::read(file, bytes, limit);
    }

private:
    int error_;
};

class UnreadableStoreFile : public ::testing::TestWithParam<int> {};

// The file may hold the player's progress: it is never moved, replaced or written over.
TEST_P(UnreadableStoreFile, IsReportedAndLeftAloneAndNoFlushWritesOverIt) {
    ScratchFolder folder;
    // The content is valid on purpose: the only thing wrong is the read, so nothing here may be
    // treated as corruption.
    test::writeBytes(folder / "prefs.json", validFile);
    UnreadableFiles files(GetParam());
    ErrorLines errors;

    PreferenceStore store(folder / "prefs.json", files);
    EXPECT_TRUE(store.values().empty());
    ASSERT_EQ(errors.get().size(), 1u);
    EXPECT_THAT(errors.get()[0], HasSubstr("preference store: " + (folder / "prefs.json").string() + ": cannot be read: " +
                                           std::strerror(GetParam()) + "; it is left as it is"));

    store.setInt("Hints", 9);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.isDirty());
    ASSERT_EQ(errors.get().size(), 2u);
    EXPECT_THAT(errors.get()[1], HasSubstr("not saved: the file could not be read"));
    // Neither a set-aside copy nor a temporary file may appear, even after the refused flush.
    EXPECT_THAT(folder.entries(), ElementsAre("prefs.json"));
    EXPECT_EQ(test::readBytes(folder / "prefs.json"), validFile);

    // Once the player has taken it away, what was played is saved.
    std::filesystem::rename(folder / "prefs.json", folder / "kept.json");
    // Reads through this object still fail, so it is the absence of the file that lets the flush
    // go ahead.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(folder / "prefs.json").getInt("Hints"), 9);
    EXPECT_EQ(test::readBytes(folder / "kept.json"), validFile);
}

// Test names may hold only letters, digits and underscores and must be unique, so each error
// number gets a word of its own.
INSTANTIATE_TEST_SUITE_P(Errors, UnreadableStoreFile, ::testing::Values(EACCES, EIO),
                         [](const auto& info) { return info.param == EACCES ? std::string("NoPermission") : std::string("IoError"); });

TEST(PreferenceStore, LoadRemovesTemporaryFilesLeftByAnInterruptedFlush) {
    ScratchFolder folder;
    test::writeBytes(folder / "prefs.json", validFile);
    // The first 20 characters end inside "ints", as a write cut short would. The expected values
    // below therefore can come only from prefs.json.
    test::writeBytes(folder / "prefs.json.tmp-4242-0", validFile.substr(0, 20));
    test::writeBytes(folder / "other.json.tmp-1-0", "not ours");
    ErrorLines errors;
    PreferenceStore store(folder / "prefs.json");
    EXPECT_EQ(store.getInt("Hints"), 12);
    EXPECT_EQ(store.getInt("questType"), 3);
    EXPECT_EQ(store.getFloat("volume", 1.0f), 0.5f);
    // Cleaning goes by the store's own file name, so another file's temporary in the same folder
    // survives.
    EXPECT_THAT(folder.entries(), ElementsAre("other.json.tmp-1-0", "prefs.json"));
    EXPECT_THAT(errors.get(), ElementsAre());
}

} // namespace
} // namespace tessavel
