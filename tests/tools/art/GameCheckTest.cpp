// The rules over the whole game's pictures: thirty subjects per quest, none in two quests,
// a contrast floor and no near-duplicates; misses in quests not yet held are pending only.
#include "tools/art/Cairo.h"
#include "tools/art/Draw.h"
#include "tools/art/GameCheck.h"
#include "tools/art/Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tessavel::art {
namespace {

// Feeds hand-made subject lists and small two-colour pictures to the game-wide checks and compares
// the lines and numbers that come back. A quest's held flag steers a miss into either the failures
// or the pending list, and both lists are compared in every table case. The tables give fragments
// of the expected lines, with one fragment for each line, so the line count catches an extra miss
// and the fragments catch a wrong one. Subjects carry a drawing function that leaves no mark,
// since only their names matter here.
void noDraw(cairo_t*, Random&, int, int) {}

// Subject names "<prefix> 0" ... "<prefix> count-1".
struct FixtureQuest {
    std::vector<std::string> names;
    std::vector<Subject> subjects;
    // Fills all names before the first c_str() is taken: a growing vector moves its strings, and a
    // pointer handed out earlier would no longer be valid.
    FixtureQuest(const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) names.push_back(prefix + " " + std::to_string(i));
        for (const std::string& n : names) subjects.push_back({n.c_str(), noDraw});
    }
};

// Matches on a fragment, so a case need not spell out a whole line. An empty part would match any
// line, so cases leave the list empty when they expect nothing.
bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(ArtGameCheck, SubjectRules) {
    FixtureQuest full("meadow", 30), few("harbour", 12), other("tower", 30);
    FixtureQuest sharing("tower", 1);  // "tower 0", also in `other`
    // Together with "tower 0" these make 1 + 1 + 28 = 30 names, so the quest is not short of
    // subjects and the shared one is its only miss.
    sharing.names.push_back("street 1");
    for (int i = 2; i < 30; ++i) sharing.names.push_back("street " + std::to_string(i));
    // Rebuilt from scratch because the names added above may have moved "tower 0", whose old
    // pointer the first subject was given.
    sharing.subjects.clear();
    for (const std::string& n : sharing.names) sharing.subjects.push_back({n.c_str(), noDraw});

    struct Case {
        const char* what;
        std::vector<std::span<const Subject>> lists;
        std::vector<bool> held;
        std::vector<std::string> failing, pending;  // parts the lines must contain; none when empty
    };
    // Twelve subjects over 30 levels start again at level 12, so levels 12 to 29 repeat: 18 in
    // all, the first one spelled out and "17 more" counted. The shared subject with flags {false,
    // true} shows that one held quest of the two is enough for a failure.
    const Case cases[] = {
        {"thirty distinct subjects pass", {full.subjects, other.subjects}, {true, true}, {}, {}},
        {"too few subjects name quest, level and subject",
         {full.subjects, few.subjects},
         {true, true},
         {"quest 1 shows 12 subjects, 30 needed: 1/12 \"harbour 0\" repeats 1/00 (and 17 more levels)"},
         {}},
        {"a quest not yet held is pending", {full.subjects, few.subjects}, {true, false}, {}, {"quest 1 shows 12"}},
        {"a subject in two quests", {other.subjects, sharing.subjects}, {false, true},
         {"subject \"tower 0\" is in two quests: 0/00 and 1/00"}, {}},
        {"a shared subject between quests both not held is pending", {other.subjects, sharing.subjects},
         {false, false}, {}, {"\"tower 0\" is in two quests"}},
    };
    // A quest of fewer levels than the subjects needed repeats nothing, yet still falls short.
    {
        GameCheck out;
        const std::vector<std::span<const Subject>> lists = {few.subjects};
        // With 12 levels the 12 subjects never start again, so the line must end after the count,
        // with no repeated level named.
        checkSubjects(lists, std::array<bool, 1>{true}, 12, out);
        // Stops the test here on any other count, as the next line indexes the first failure.
        ASSERT_EQ(out.failures.size(), 1u);
        EXPECT_EQ(out.failures[0], "quest 0 shows 12 subjects, 30 needed");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameCheck out;
        // A vector<bool> packs its flags as bits and cannot be viewed as a run of bools, so they
        // are copied to an array. Each case must therefore give two flags.
        std::array<bool, 2> held = {c.held[0], c.held[1]};
        checkSubjects(c.lists, held, 30, out);
        EXPECT_EQ(out.failures.size(), c.failing.size()) << joined(out.failures);
        EXPECT_EQ(out.pending.size(), c.pending.size()) << joined(out.pending);
        for (const std::string& part : c.failing) EXPECT_TRUE(anyContains(out.failures, part)) << joined(out.failures);
        for (const std::string& part : c.pending) EXPECT_TRUE(anyContains(out.pending, part)) << joined(out.pending);
    }
}

// A 6 x 7 fixture picture: `top` above `split` (0-1 of the height), `bottom` below.
PicturePrint printOf(Rgb top, Rgb bottom, double split = 0.5) {
    Surface s = makeSurface(60, 70);
    Context cr = makeContext(s.get());
    setColor(cr.get(), top);
    cairo_paint(cr.get());
    setColor(cr.get(), bottom);
    // The rectangle starts at row 35 for a split of 0.5 and row 56 for 0.8, whole rows both times,
    // so no blended row disturbs the exact deviations. Its height runs past the bottom edge and is
    // clipped.
    cairo_rectangle(cr.get(), 0, 70 * split, 60, 70);
    cairo_fill(cr.get());
    return printPicture(pixelsOf(s.get()));
}

TEST(ArtGameCheck, LuminanceDeviationOfAPicture) {
    EXPECT_NEAR(printOf(hex(0x808080), hex(0x808080)).luminanceDeviation, 0.0, 1e-9);
    // Half black, half white: every pixel 0.5 from the mean.
    EXPECT_NEAR(printOf(hex(0x000000), hex(0xffffff)).luminanceDeviation, 0.5, 1e-9);
    // Green weighs most in luminance: pure green against black beats pure blue against black.
    EXPECT_GT(printOf(hex(0x000000), hex(0x00ff00)).luminanceDeviation,
              printOf(hex(0x000000), hex(0x0000ff)).luminanceDeviation * 5);
    // Has the same proportions as the 60 x 70 fixture, so it is the size alone that must be
    // refused.
    Surface tiny = makeSurface(6, 7);
    EXPECT_THROW(printPicture(pixelsOf(tiny.get())), std::invalid_argument);
}

TEST(ArtGameCheck, BoardAspect) {
    struct Case { int width, height; bool board; };
    // 432 / 6 and 504 / 7 are both 72, and 144 / 6 and 168 / 7 both 24. A width of 433 is one
    // pixel off and already fails, and 0 x 0 must be refused although its sides satisfy the same
    // proportion.
    for (const Case& c : {Case{432, 504, true}, Case{144, 168, true}, Case{512, 512, false}, Case{504, 432, false},
                          Case{433, 504, false}, Case{0, 0, false}})
        EXPECT_EQ(atBoardAspect(c.width, c.height), c.board) << c.width << " x " << c.height;
}

TEST(ArtGameCheck, ContrastFloorAndNearDuplicates) {
    const std::array<bool, 2> held = {true, false};
    const PicturePrint sunset = printOf(hex(0xf0a040), hex(0x203050));
    // Red and blue shift by 8 in both halves while green and the split stay the same.
    const PicturePrint sunsetTinted = printOf(hex(0xe8a048), hex(0x283058));  // a recolouring: near-duplicate
    // Same colours as the sunset, but rows 35 to 55 change from the bottom colour to the top one.
    const PicturePrint lowHorizon = printOf(hex(0xf0a040), hex(0x203050), 0.8);  // another composition
    // The halves differ by 16 in every channel, 16 / 255 or about 0.063, and the deviation is half
    // of that.
    const PicturePrint murk = printOf(hex(0x303838), hex(0x404848));              // deviation about 0.03
    struct Case {
        const char* what;
        std::vector<PictureEntry> pictures;
        std::vector<std::string> failing, pending;
    };
    // The near-duplicate pair is passed with quest 1 first yet must be reported with quest 0
    // first, and it fails because quest 0 is held.
    const Case cases[] = {
        {"different compositions pass", {{0, 0, "sunset", sunset}, {0, 1, "low sunset", lowHorizon}}, {}, {}},
        {"a murky picture is under the floor",
         {{0, 3, "fog", murk}},
         {"0/03 \"fog\": luminance deviation 0.0"},
         {}},
        {"a recolouring is a near-duplicate, even across quests",
         {{1, 4, "dusk", sunsetTinted}, {0, 2, "sunset", sunset}},
         {"0/02 \"sunset\" and 1/04 \"dusk\" are near-duplicates"},
         {}},
        {"misses of a quest not yet held are pending",
         {{1, 0, "fog", murk}, {1, 1, "sunset", sunset}, {1, 2, "dusk", sunsetTinted}},
         {},
         {"1/00 \"fog\": luminance", "1/01 \"sunset\" and 1/02 \"dusk\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameCheck out;
        checkPictures(c.pictures, held, out);
        EXPECT_EQ(out.failures.size(), c.failing.size()) << joined(out.failures);
        EXPECT_EQ(out.pending.size(), c.pending.size()) << joined(out.pending);
        for (const std::string& part : c.failing) EXPECT_TRUE(anyContains(out.failures, part)) << joined(out.failures);
        for (const std::string& part : c.pending) EXPECT_TRUE(anyContains(out.pending, part)) << joined(out.pending);
    }
    // The contrast range is reported per quest, a quest with no pictures left at 0 to 0.
    GameCheck out;
    // Leaves quest 1 out while quest 2 has pictures, so the ranges must reach the highest quest
    // number and keep a slot for the gap.
    const std::vector<PictureEntry> spread = {{2, 0, "fog", murk}, {2, 1, "sunset", sunset}, {0, 0, "low sunset", lowHorizon}};
    checkPictures(spread, held, out);
    ASSERT_EQ(out.luminanceRangePerQuest.size(), 3u);
    EXPECT_DOUBLE_EQ(out.luminanceRangePerQuest[2].first, murk.luminanceDeviation);
    EXPECT_DOUBLE_EQ(out.luminanceRangePerQuest[2].second, sunset.luminanceDeviation);
    EXPECT_EQ(out.luminanceRangePerQuest[1], (std::pair<double, double>{0, 0}));
}

} // namespace
} // namespace tessavel::art
