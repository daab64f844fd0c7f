/*
 * Measures how much searching each quest's levels need and turns the figures into faults and a
 * printable table. questSearch gathers them per quest from the levels that pass both the rules and
 * the arrangement check; searchFaults and searchTable work only from its result, in the order
 * given. searchFaults compares each quest with the one before it, so the list must stay in quest
 * order.
 */
#include "tools/levels/QuestSearch.h"

#include <algorithm>
#include <cstdio>

#include "game/board/levelfile/LevelGenerator.h"
#include "game/board/levelfile/LevelRules.h"
#include "game/board/levelfile/Tiling.h"

namespace tessavel {
namespace {

// Takes a copy because it sorts. An odd count gives the middle value, an even one the mean of the
// middle two: {3, 9, 5} gives 5 and {2, 8, 4, 6} gives (4 + 6) / 2 = 5.
double median(std::vector<std::uint64_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? static_cast<double>(values[n / 2])
                      : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2;
}

// Medians are whole or end in .5, so one decimal shows them in full.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

std::vector<QuestSearch> questSearch(const LevelFileContents& contents) {
    std::vector<QuestSearch> quests;
    for (std::size_t q = 0; q < contents.quests.size(); ++q) {
        QuestSearch figures;
        figures.quest = static_cast<int>(q);
        std::vector<std::uint64_t> nodes;
        const auto& levels = contents.quests[q];
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const int level = static_cast<int>(l);
            // The order of the tests matters: the texts must exist before they are checked, and
            // only a level without faults has its shape dereferenced on the next line.
            if (!levels[l] || !checkLevel(figures.quest, level, *levels[l]).empty()) continue;
            const LevelShape shape = *shapeOf(*levels[l]);
            // Comes before the search, which could otherwise have to walk through a great many
            // arrangements.
            if (checkArrangement(figures.quest, level, shape)) continue;
            const SearchNeeded search = searchNeeded(shape.freeCells(), shape.pieces);
            ++figures.measured;
            nodes.push_back(search.nodes);
            figures.largestNodes = std::max(figures.largestNodes, search.nodes);
            // The first tutorialLevels levels of quest 0 count towards the median and the largest
            // search, but neither towards the forced levels nor towards the total that sets their
            // limit.
            if (figures.quest == 0 && level < tutorialLevels) continue;
            ++figures.pastTutorial;
            if (search.forced) figures.forcedLevels.push_back(level);
        }
        figures.medianNodes = median(std::move(nodes));
        quests.push_back(std::move(figures));
    }
    return quests;
}

std::vector<QuestSearch> questSearch(const LevelSet& levels) { return questSearch(contentsOf(levels)); }

std::vector<LevelFault> searchFaults(const std::vector<QuestSearch>& quests) {
    std::vector<LevelFault> faults;
    const QuestSearch* previous = nullptr;
    for (const QuestSearch& quest : quests) {
        const int forced = static_cast<int>(quest.forcedLevels.size());
        // Reports only the surplus, from the end of the list. With 30 levels past the tutorial 3
        // may be forced, so 5 forced ones give faults for the last two.
        for (int k = quest.forcedAllowed(); k < forced; ++k)
            faults.push_back({quest.quest, quest.forcedLevels[static_cast<std::size_t>(k)], "Data",
                              "every step is forced, the solver never tries a wrong piece; the quest has " +
                                  std::to_string(forced) + " such levels of " + std::to_string(quest.pastTutorial) +
                                  " past the tutorial, at most " + std::to_string(quest.forcedAllowed()) +
                                  " (one in ten)"});
        // A quest without measured levels has a median of 0. It is neither compared nor
        // remembered, so the next quest is held against the last measured one.
        if (quest.measured == 0) continue;
        if (previous && quest.medianNodes < previous->medianNodes)
            faults.push_back({quest.quest, -1, "",
                              "median search " + number(quest.medianNodes) + " nodes is below quest " +
                                  std::to_string(previous->quest) + "'s " + number(previous->medianNodes)});
        // Remembered even after a fall. Medians of 10, 7 and 8 give one fault, for the 7, because
        // 8 is then compared with 7.
        previous = &quest;
    }
    return faults;
}

std::string searchTable(const std::vector<QuestSearch>& quests) {
    std::string out = "search per quest (solver nodes; forced: past the tutorial / allowed)\n"
                      "  quest  levels  forced  median  largest\n";
    for (const QuestSearch& q : quests) {
        char line[96];
        // The temporary string behind c_str() lives until the whole call ends, so snprintf can
        // still read it.
        std::snprintf(line, sizeof line, "  %5d  %6d  %6s  %6.1f  %7llu\n", q.quest, q.measured,
                      (std::to_string(q.forcedLevels.size()) + "/" + std::to_string(q.forcedAllowed())).c_str(),
                      q.medianNodes, static_cast<unsigned long long>(q.largestNodes));
        out += line;
    }
    return out;
}

} // namespace tessavel
