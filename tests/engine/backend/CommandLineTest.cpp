// The command line: every option's effect, and an error (never a guess) for bad input.

#include "engine/backend/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace tessavel {
namespace {

using ::testing::HasSubstr;

// Feeds argument lists, without a program name, to parseCommandLine and checks that it yields
// either a parsed command line or an error text. Accepted and refused inputs are tables run
// through parameterized tests: a good case carries a callback that inspects the result, a bad one
// a piece of the expected message. Separate tests cover what depends on more than the arguments:
// the environment, the working directory, the usage text and the choice of seed.
struct GoodCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits or underscores, as GoogleTest requires.
    std::string name;
    std::vector<std::string> args;
    // Called only after parsing has succeeded, so it can read the command line without checking
    // for one.
    std::function<void(const CommandLine&)> check;
};

// Has no state of its own; it ties the parameter type to the suite so that TEST_P can call
// GetParam().
class GoodCommandLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, SetsWhatItSays) {
    CommandLineResult r = parseCommandLine(GetParam().args);
    // Has to stop the test on failure, since check() receives the dereferenced result. The
    // parser's own error is printed to show why.
    ASSERT_TRUE(r.commandLine) << r.error;
    EXPECT_TRUE(r.error.empty());
    GetParam().check(*r.commandLine);
}

// Each row parses its own list, so options never carry over between cases. To cover a new option,
// add a row here and, for bad values, one in the table below.
INSTANTIATE_TEST_SUITE_P(
    Backend, GoodCommandLine,
    ::testing::Values(
        GoodCase{"Defaults", {},
                 [](const CommandLine& c) {
                     EXPECT_FALSE(c.options.headless) << "the window unless --headless";
                     EXPECT_FALSE(c.drive);
                     EXPECT_EQ(c.sceneNumber, 0);
                     EXPECT_FALSE(c.sceneFile);
                     EXPECT_FALSE(c.assetsDir);
                     // The default that chooseSeed may replace; the last test in the file shows
                     // when.
                     EXPECT_EQ(c.options.seed, 1u);
                     EXPECT_DOUBLE_EQ(c.options.frameTime, 1.0 / 60);
                     EXPECT_EQ(c.options.ads, "ready");
                     EXPECT_FALSE(c.options.dataDir.empty());
                 }},
        GoodCase{"HeadlessDrive", {"--headless", "--drive"},
                 [](const CommandLine& c) {
                     EXPECT_TRUE(c.options.headless);
                     EXPECT_TRUE(c.drive);
                 }},
        GoodCase{"SceneNumber", {"--scene", "3"},
                 [](const CommandLine& c) {
                     // An argument that is a number selects by number, while the next case's path
                     // goes to sceneFile instead.
                     EXPECT_EQ(c.sceneNumber, 3);
                     EXPECT_TRUE(c.sceneGiven);
                 }},
        GoodCase{"SceneFile", {"--scene", "tests/fixtures/scenes/drive.json"},
                 [](const CommandLine& c) {
                     // ASSERT leaves only this callback, which is enough to keep the next line
                     // from reading an empty optional.
                     ASSERT_TRUE(c.sceneFile);
                     EXPECT_EQ(*c.sceneFile, "tests/fixtures/scenes/drive.json");
                 }},
        // Pictures to add, in the order given; they do not pick the first scene, which --scene still does.
        GoodCase{"Imports", {"--import", "garden.png", "--import=phone.jpg"},
                 [](const CommandLine& c) {
                     // Repeating the option adds to the list instead of replacing the earlier
                     // value, and both spellings of an option with a value may be mixed.
                     EXPECT_EQ(c.importFiles, (std::vector<std::filesystem::path>{"garden.png", "phone.jpg"}));
                     EXPECT_FALSE(c.sceneGiven);
                 }},
        GoodCase{"ValueAfterEquals", {"--dt=0.05", "--seed=99"},
                 [](const CommandLine& c) {
                     EXPECT_DOUBLE_EQ(c.options.frameTime, 0.05);
                     EXPECT_EQ(c.options.seed, 99u);
                 }},
        GoodCase{"LargestSeed", {"--seed", "18446744073709551615"},
                 [](const CommandLine& c) { EXPECT_EQ(c.options.seed, 18446744073709551615ull); }},
        GoodCase{"DataDir", {"--data-dir", "/tmp/somewhere"},
                 [](const CommandLine& c) { EXPECT_EQ(c.options.dataDir, "/tmp/somewhere"); }},
        GoodCase{"Assets", {"--assets", "."}, [](const CommandLine& c) { EXPECT_EQ(c.assetsDir, std::filesystem::path(".")); }},
        GoodCase{"AdsFail", {"--ads", "fail:No fill"}, [](const CommandLine& c) { EXPECT_EQ(c.options.ads, "fail:No fill"); }},
        GoodCase{"AdsNever", {"--ads", "never"}, [](const CommandLine& c) { EXPECT_EQ(c.options.ads, "never"); }},
        GoodCase{"Window", {"--window-size", "360x640", "--fullscreen", "--mute"},
                 [](const CommandLine& c) {
                     EXPECT_EQ(c.options.windowWidth, 360);
                     EXPECT_EQ(c.options.windowHeight, 640);
                     EXPECT_TRUE(c.options.fullscreen);
                     EXPECT_TRUE(c.options.mute);
                 }},
        GoodCase{"HelpAndVersion", {"--help", "--version"},
                 [](const CommandLine& c) {
                     // Both are set, so parsing doesn't stop at the first of them.
                     EXPECT_TRUE(c.help);
                     EXPECT_TRUE(c.version);
                 }}),
    [](const auto& info) { return info.param.name; });

// One refused input. `error` needs to be only a part of the message, so most rows give just the
// option's name and leave the wording free.
struct BadCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;
};

// A separate fixture because a suite has one parameter type, and these rows carry a message
// instead of a callback.
class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsAnErrorNamingTheOption) {
    CommandLineResult r = parseCommandLine(GetParam().args);
    // An error must leave no command line behind, not even one filled with the options read so
    // far.
    EXPECT_FALSE(r.commandLine);
    EXPECT_THAT(r.error, HasSubstr(GetParam().error));
}

// Several rows sit just past a limit. SeedTooLarge is 2^64, one more than the accepted largest
// seed, and must not wrap round to 0. In 12abc a number comes first, so the whole value has to be
// used up. A frame time of nan compares false with any bound, so a test for "too small or too
// large" alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Backend, BadCommandLine,
    ::testing::Values(BadCase{"UnknownOption", {"--fly"}, "unknown option --fly"},
                      BadCase{"StrayArgument", {"level3"}, "unexpected argument 'level3'"},
                      BadCase{"MissingValue", {"--seed"}, "--seed needs a value"},
                      BadCase{"FlagWithValue", {"--headless=yes"}, "--headless takes no value"},
                      BadCase{"NegativeSeed", {"--seed", "-1"}, "--seed"},
                      BadCase{"SeedTooLarge", {"--seed", "18446744073709551616"}, "--seed"},
                      BadCase{"SeedNotANumber", {"--seed", "12abc"}, "--seed"},
                      BadCase{"ZeroFrameTime", {"--dt", "0"}, "--dt"},
                      BadCase{"FrameTimeInMilliseconds", {"--dt", "16"}, "--dt"},
                      BadCase{"FrameTimeNotANumber", {"--dt", "nan"}, "--dt"},
                      BadCase{"NegativeScene", {"--scene", "-2"}, "--scene"},
                      BadCase{"EmptyScene", {"--scene", ""}, "--scene"},
                      BadCase{"EmptyImport", {"--import", ""}, "--import"},
                      BadCase{"ImportWithoutFile", {"--import"}, "--import"},
                      BadCase{"AdsUnknown", {"--ads", "maybe"}, "--ads"},
                      BadCase{"AdsFailWithoutMessage", {"--ads", "fail:"}, "--ads"},
                      BadCase{"WindowSizeWithoutX", {"--window-size", "640"}, "--window-size"},
                      BadCase{"WindowSizeZero", {"--window-size", "0x640"}, "--window-size"},
                      BadCase{"AssetsNotADirectory", {"--assets", "/nonexistent/assets"}, "is not a directory"},
                      BadCase{"EmptyDataDir", {"--data-dir="}, "--data-dir"}),
    [](const auto& info) { return info.param.name; });

TEST(CommandLine, TheDataDirectoryFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before the variable is changed, because setenv may invalidate the pointer getenv
    // returned. After that, `old` only tells whether there was a value.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(parseCommandLine({}).commandLine->options.dataDir, std::filesystem::path("/srv/data/tessavel"));
    // The option wins over the environment variable, which is still set at this point.
    EXPECT_EQ(parseCommandLine({"--data-dir", "/x"}).commandLine->options.dataDir, std::filesystem::path("/x"));
    // Later tests in this process see the same environment, so it is put back. A variable that was
    // set but empty becomes empty again, not unset.
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

// A relative directory is resolved against the working directory once, at start, so no
// path handed to a helper later is relative (nor begins with "-", like an option).
TEST(CommandLine, ARelativeDataDirectoryIsMadeAbsolute) {
    const std::filesystem::path cwd = std::filesystem::current_path();
    // "-data" looks like an option but must be taken as the value that follows --data-dir. The
    // last entry is a whole argument, to cover the form with an equals sign.
    for (const std::string given : {"data", "-data", "./a/../b", "--data-dir=x"}) {
        // An entry that starts with two dashes is passed on as it is; the others follow --data-dir
        // as a second argument.
        const std::vector<std::string> args =
            given.rfind("--", 0) == 0 ? std::vector<std::string>{given} : std::vector<std::string>{"--data-dir", given};
        // The path alone, for the expected result: "--data-dir=x" gives "x", the other entries are
        // paths already.
        const std::string relative = given.rfind("--", 0) == 0 ? given.substr(given.find('=') + 1) : given;
        CommandLineResult r = parseCommandLine(args);
        ASSERT_TRUE(r.commandLine) << given << ": " << r.error;
        const std::filesystem::path& dir = r.commandLine->options.dataDir;
        EXPECT_TRUE(dir.is_absolute()) << given << " gave " << dir;
        // weakly_canonical accepts paths that don't exist, so no directory has to be made.
        // "./a/../b" comes out as b under the working directory.
        EXPECT_EQ(dir, std::filesystem::weakly_canonical(cwd / relative)) << given;
        EXPECT_EQ(dir.string().find(".."), std::string::npos) << dir;
    }
}

TEST(CommandLine, TheUsageNamesEveryOption) {
    std::string usage = commandLineUsage();
    // The list is kept by hand: an option missing from both the usage text and this list goes
    // unnoticed, so add new ones here too.
    for (const char* option : {"--help", "--version", "--headless", "--drive", "--data-dir", "--assets", "--scene",
                               "--import", "--seed", "--dt", "--ads", "--window-size", "--fullscreen", "--mute"})
        EXPECT_THAT(usage, HasSubstr(option));
}

} // namespace
} // namespace tessavel

namespace tessavel {
namespace {

// Headless and driven runs replay exactly with the default seed; a person playing in the
// window without --seed gets a fresh one; a given seed is always used.
TEST(CommandLine, TheSeedIsFixedUnlessAPersonPlays) {
    // Dereferences the parse result unchecked, so it may only be given arguments that parse.
    auto seedOf = [](std::vector<std::string> args) { return chooseSeed(*parseCommandLine(std::move(args)).commandLine); };
    EXPECT_EQ(seedOf({"--headless"}), 1u);
    EXPECT_EQ(seedOf({"--drive"}), 1u);
    EXPECT_EQ(seedOf({"--seed", "42"}), 42u);
    // The given seed equals the default and the run is a windowed one, so comparing with 1 isn't
    // enough: the parser has to remember that --seed was there.
    EXPECT_EQ(seedOf({"--seed", "1"}), 1u);
    // Without any of the three options the default of 1 must be passed over. Two calls are
    // compared because a single drawn value would prove nothing.
    const std::uint64_t a = seedOf({}), b = seedOf({});
    EXPECT_NE(a, b) << "two window runs drew the same seed " << a;
}

} // namespace
} // namespace tessavel
