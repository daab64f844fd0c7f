// What the level pictures show: every quest draws its thirty levels from at least ten
// subjects of its theme, and a player never sees one subject on two levels in a row.
#include "tools/art/Pictures.h"
#include "tools/art/Subjects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessavel::art {
namespace {

class ArtQuestSubjects : public testing::TestWithParam<int> {};

TEST_P(ArtQuestSubjects, TenOrMoreSubjectsAndNoneTwiceInARow) {
    const int quest = GetParam();
    std::set<std::string> names;
    for (const Subject& s : subjectsOf(quest)) {
        ASSERT_NE(s.draw, nullptr) << s.name;
        EXPECT_TRUE(names.insert(s.name).second) << "quest " << quest << " lists \"" << s.name << "\" twice";
    }
    std::set<std::string> shown;
    for (int level = 0; level < kLevelsPerQuest; ++level) {
        shown.insert(subjectOf(quest, level).name);
        if (level > 0) {
            EXPECT_STRNE(subjectOf(quest, level - 1).name, subjectOf(quest, level).name)
                << "quest " << quest << " levels " << level - 1 << " and " << level;
        }
    }
    EXPECT_GE(shown.size(), 10u) << "quest " << quest << " (" << themeName(quest) << ")";
}

INSTANTIATE_TEST_SUITE_P(Quests, ArtQuestSubjects, testing::Range(0, kQuestCount),
                         [](const testing::TestParamInfo<int>& info) { return "quest" + std::to_string(info.param); });

} // namespace
} // namespace tessavel::art
