/*
 * Runs a command-line tool that makes, checks, measures and draws sets of puzzle levels. The entry
 * point at the bottom picks a function by the first argument and passes back its exit status. Each
 * of the four commands first has its arguments split into file names and options, then turns down
 * a bad command line before it reads or generates levels. The level work itself is done by the
 * included modules; the code here joins their results, chooses between the two streams and sets
 * the status. No state is kept between calls.
 */
#include "tools/levels/LevelsTool.h"

#include <charconv>
#include <map>
#include <optional>

#include "game/board/levelfile/LevelFile.h"
#include "game/board/levelfile/LevelRules.h"
#include "game/board/levelfile/LevelGenerator.h"
#include "tools/levels/Preview.h"
#include "tools/levels/QuestSearch.h"
#include "tools/levels/SolveTable.h"

namespace tessavel {
namespace {

// The text repeats facts held elsewhere and has to be changed by hand with them: the option names
// in each command's list, and the 300, 10 and 30 that the code takes from levelQuestCount and
// levelsPerQuest.
constexpr const char* usage =
    "usage: tessavel-levels COMMAND ...\n"
    "  generate --seed N [-o FILE]          make the 300 levels (10 quests of 30) from seed N;\n"
    "                                       writes FILE, or standard output\n"
    "  check FILE                           name every rule FILE breaks and print each quest's search\n"
    "                                       (forced levels, median and largest); exit status 1 if\n"
    "                                       a rule is broken, a quest has more than one forced level\n"
    "                                       in ten past the tutorial, or a quest's median falls\n"
    "  solve FILE [--quest Q [--level L]]   difficulty table: board cells, hurdles, pieces, shapes,\n"
    "                                       arrangements and solver nodes of each level, and\n"
    "                                       each quest's means\n"
    "  preview FILE --quest Q -o PNG        draw quest Q's levels on one sheet\n"
    "Quests and levels are numbered from 0, as the file and the progress keys number them.\n";

// Exit statuses. 2 means the command line was wrong and no level work was begun; 1 means the
// command line was accepted but the work failed or the levels did not pass.
constexpr int done = 0;
constexpr int failed = 1;
constexpr int badUsage = 2;

// The command line after the command word: one file name and named options, each with a value.
struct Arguments {
    // Holds however many names were given, so that oneFile can turn down none or several, and
    // generate can turn down even one.
    std::vector<std::string> files;
    // Keyed by the option as typed, dashes included, so lookups use "--seed" and not "seed".
    std::map<std::string, std::string> options;
};

// Needs a non-empty args, since args[0] is the command word used in the messages. The caller lists
// the options it takes; with an empty list, as check passes, an argument such as "-x" is refused.
// Returns nullopt once the reason has been written to err.
std::optional<Arguments> parseArguments(const std::vector<std::string>& args, std::initializer_list<const char*> known,
                                        std::ostream& err) {
    Arguments parsed;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and is kept as a file name.
        if (arg.size() > 1 && arg.front() == '-') {
            bool isKnown = false;
            // The whole argument must match, so "--seed=5" is unknown; the value has to be a
            // separate argument.
            for (const char* name : known) isKnown = isKnown || arg == name;
            if (!isKnown) {
                err << "tessavel-levels " << args[0] << ": unknown option " << arg << "\n" << usage;
                return std::nullopt;
            }
            if (i + 1 >= args.size()) {
                err << "tessavel-levels " << args[0] << ": " << arg << " needs a value\n" << usage;
                return std::nullopt;
            }
            // Takes the next argument as the value whatever it looks like, and steps past it so it
            // isn't read again as an option or file. "--quest -1" therefore stores "-1", which
            // indexOption later refuses. When an option is repeated, the last value wins.
            parsed.options[arg] = args[++i];
        } else {
            parsed.files.push_back(arg);
        }
    }
    return parsed;
}

template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end must be checked too: "12x"
    // parses as 12 but stops at the x and is refused. Empty text, a leading space or plus sign,
    // and a number too large for the type also give nullopt, as does "-1" for an unsigned type.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool oneFile(const Arguments& a, const std::string& command, std::ostream& err) {
    if (a.files.size() == 1) return true;
    err << "tessavel-levels " << command << ": needs exactly one level file\n" << usage;
    return false;
}

int generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto a = parseArguments(args, {"--seed", "-o"}, err);
    if (!a) return badUsage;
    const auto seedText = a->options.find("--seed");
    // A missing seed and an unreadable one both end as nullopt and share the message below. Seed 0
    // is valid, because the test is for presence, not value.
    const auto seed = seedText == a->options.end() ? std::nullopt : parseNumber<std::uint64_t>(seedText->second);
    if (!seed || !a->files.empty()) {
        err << "tessavel-levels generate: needs --seed N, N a whole number from 0\n" << usage;
        return badUsage;
    }
    const LevelSet levels = generateLevels(*seed);
    // The generator is meant never to break a rule nor to fall short of the search figures `check` holds the
    // levels to; should it, nothing gets written.
    auto faults = checkLevelSet(levels);
    // Search faults are joined to the rule faults, so either kind stops the writing and the count
    // covers both: 2 and 3 are reported as 5.
    const auto searchFaultList = searchFaults(questSearch(levels));
    faults.insert(faults.end(), searchFaultList.begin(), searchFaultList.end());
    if (!faults.empty()) {
        for (const LevelFault& fault : faults) err << fault.toString() << "\n";
        err << "tessavel-levels generate: the generated levels break " << faults.size() << " rules; nothing written\n";
        return failed;
    }
    const auto file = a->options.find("-o");
    if (file == a->options.end()) {
        out << writeLevelText(levels);
        return done;
    }
    // An empty string means the file was written; other text is the reason it was not.
    if (const std::string error = writeLevelFile(file->second, levels); !error.empty()) {
        err << "tessavel-levels generate: " << error << "\n";
        return failed;
    }
    // Goes to err, leaving standard output for level text alone.
    err << "wrote " << levelQuestCount * levelsPerQuest << " levels from seed " << *seed << " to " << file->second
        << "\n";
    return done;
}

int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto a = parseArguments(args, {}, err);
    if (!a) return badUsage;
    if (!oneFile(*a, "check", err)) return badUsage;
    const std::string& file = a->files.front();
    const LevelFileContents contents = readLevelFile(file);
    auto faults = checkLevelFile(contents);
    // A refused file gets its faults listed, but no search is run on it and no table is printed.
    if (contents.refused) {
        for (const LevelFault& fault : faults) out << fault.toString() << "\n";
        out << file << ": not checked\n";
        return failed;
    }
    const auto search = questSearch(contents);
    const auto searchFaultList = searchFaults(search);
    // Must come before the printing and the verdict, so that a file whose only faults are in its
    // search still ends with status 1.
    faults.insert(faults.end(), searchFaultList.begin(), searchFaultList.end());
    for (const LevelFault& fault : faults) out << fault.toString() << "\n";
    out << searchTable(search);
    std::size_t levels = 0;
    for (const auto& quest : contents.quests) levels += quest.size();
    if (faults.empty()) {
        out << file << ": " << levels << " levels in " << contents.quests.size() << " quests, every rule kept, every level with one arrangement of its pieces\n";
        return done;
    }
    out << file << ": " << levels << " levels in " << contents.quests.size() << " quests, " << faults.size()
        << (faults.size() == 1 ? " rule broken\n" : " rules broken\n");
    return failed;
}

// Reads an index option; false (after saying why) when it is given but is not a whole number from 0.
bool indexOption(const Arguments& a, const char* name, const std::string& command, std::optional<int>& value,
                 std::ostream& err) {
    const auto found = a.options.find(name);
    // An absent option is no error: value stays empty, and the caller decides whether it can do
    // without it.
    if (found == a.options.end()) return true;
    value = parseNumber<int>(found->second);
    // The sign is tested here because int accepts "-1". There is no upper limit at this point;
    // whether the quest or level exists is found out later, from the file.
    if (value && *value >= 0) return true;
    err << "tessavel-levels " << command << ": " << name << " needs a whole number from 0, not \"" << found->second
        << "\"\n"
        << usage;
    return false;
}

int solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto a = parseArguments(args, {"--quest", "--level"}, err);
    if (!a) return badUsage;
    if (!oneFile(*a, "solve", err)) return badUsage;
    std::optional<int> quest, level;
    if (!indexOption(*a, "--quest", "solve", quest, err) || !indexOption(*a, "--level", "solve", level, err))
        return badUsage;
    // A level number counts within its quest, so alone it picks out no single level. Both tests
    // ask whether the option was given, so index 0 counts as given.
    if (level && !quest) {
        err << "tessavel-levels solve: --level needs --quest\n" << usage;
        return badUsage;
    }
    const LevelFileContents contents = readLevelFile(a->files.front());
    if (contents.refused) {
        // Reports just the first fault, and relies on a refused file carrying at least one.
        err << a->files.front() << ": " << contents.faults.front().message << "\n";
        return failed;
    }
    const auto stats = solveLevels(contents, quest, level);
    // An index past the end of the file shows up here as an empty result, giving status 1 and not
    // 2.
    if (stats.empty()) {
        err << "tessavel-levels solve: the file has no such level\n";
        return failed;
    }
    out << difficultyTable(stats);
    return done;
}

int preview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto a = parseArguments(args, {"--quest", "-o"}, err);
    if (!a) return badUsage;
    if (!oneFile(*a, "preview", err)) return badUsage;
    std::optional<int> quest;
    if (!indexOption(*a, "--quest", "preview", quest, err)) return badUsage;
    const auto png = a->options.find("-o");
    // Unlike in solve, the quest is required here, as one sheet shows one quest.
    if (!quest || png == a->options.end()) {
        err << "tessavel-levels preview: needs --quest Q and -o PNG\n" << usage;
        return badUsage;
    }
    const LevelFileContents contents = readLevelFile(a->files.front());
    if (const std::string error = drawQuestSheet(contents, *quest, png->second); !error.empty()) {
        err << "tessavel-levels preview: " << error << "\n";
        return failed;
    }
    out << "drew quest " << *quest << " to " << png->second << "\n";
    return done;
}

} // namespace

// Expects args without the program name, so the command word comes first. The result is meant as
// the process's exit status. Help that was asked for goes to out with status 0, while the same
// text after a mistake goes to err with status 2.
int runLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage;
        return badUsage;
    }
    const std::string& command = args.front();
    if (command == "generate") return generate(args, out, err);
    if (command == "check") return check(args, out, err);
    if (command == "solve") return solve(args, out, err);
    if (command == "preview") return preview(args, out, err);
    if (command == "help" || command == "--help" || command == "-h") {
        out << usage;
        return done;
    }
    err << "tessavel-levels: unknown command \"" << command << "\"\n" << usage;
    return badUsage;
}

} // namespace tessavel
