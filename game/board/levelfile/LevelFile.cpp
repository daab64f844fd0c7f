/*
 * Turns level-data text into the three texts of each level plus a list of faults, and turns a
 * level set back into such text. Reading runs from readLevelFile, which bounds the size and loads
 * the bytes, to readLevelText, which parses them and hands each level entry to readLevel. Whatever
 * goes wrong before there is a parsed root ends in a refusal; later shape faults are collected
 * while the walk goes on. The cell lists inside the three texts are not examined on the way:
 * splitList and parseCellNumber take them apart for callers.
 */
#include "game/board/levelfile/LevelFile.h"

#include "engine/files/StoreFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/JsonNesting.h"
#include "game/board/levelfile/BoardGrid.h"

namespace tessavel {
namespace {

// A JSON value as it stood in the file, cut short so that one huge value cannot flood the report.
std::string quoted(const JsonValue& value) {
    constexpr std::size_t shown = 60;
    std::string text = compactJson(value, shown);
    // A text of exactly 60 bytes stays whole; a longer one keeps its first 60 and gains the dots,
    // so a quoted value takes at most 63.
    if (text.size() > shown) text = text.substr(0, shown) + "...";
    return text;
}

// The phrases carry their article because messages put them straight after "is". Fractions are
// told apart since integers are accepted in "Data": 2.5 there is reported as "a fractional number,
// not a string or an integer".
const char* kindOf(const JsonValue& value) {
    switch (value.kind()) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Object:
        return "an object";
    case JsonKind::Array:
        return "an array";
    case JsonKind::String:
        return "a string";
    case JsonKind::Bool:
        return "a boolean";
    case JsonKind::Number:
        return value.isInteger() ? "a number" : "a fractional number";
    }
    return "a value";
}

// The result has no quests and a single fault without quest, level or field, so its toString gives
// the bare message.
LevelFileContents refusal(std::string message) {
    LevelFileContents contents;
    contents.refused = true;
    contents.faults.push_back({-1, -1, "", std::move(message)});
    return contents;
}

// The shared bracket scan (the same as every JSON reader of the game runs), with the format's own
// tighter depth, so the parser never sees such a text.
std::optional<std::string> tooDeep(std::string_view text, int maxDepth) {
    const int limit = std::min(maxDepth, kMaxJsonDepth);
    const auto fault = findJsonTooDeep(text, limit);
    if (!fault) return std::nullopt;
    return "JSON nests deeper than " + std::to_string(limit) + " levels (line " + std::to_string(fault->line) +
           ", column " + std::to_string(fault->column) + "); the level format needs no more, so the file is refused";
}

// Where the text ends, for a parse error that has no place of its own (a text cut short).
std::pair<int, int> endOf(std::string_view text) {
    int line = 1, column = 1;
    for (char c : text) {
        if (c == '\n') {
            ++line;
            // In UTF-8 the second and later bytes of a character have the top bits 10, which the
            // mask leaves as 0x80, so a two-byte character moves the column on by one.
            column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
            ++column; // columns count characters, not the bytes of one
        }
    }
    return {line, column};
}

// Gives the level's texts, or nothing after adding at least one fault that says why. The indices q
// and l serve only to place those faults.
std::optional<LevelTexts> readLevel(const JsonValue& entry, int q, int l, std::vector<LevelFault>& faults) {
    if (!entry.isObject()) {
        faults.push_back({q, l, "Level", "entry " + quoted(entry) + " is " + kindOf(entry) + ", not an object"});
        return std::nullopt;
    }
    const JsonValue* data = entry.find("Data");
    if (!data) {
        faults.push_back({q, l, "Data", "\"Data\" is missing"});
        return std::nullopt;
    }
    if (!data->isArray()) {
        faults.push_back({q, l, "Data", quoted(*data) + " is " + kindOf(*data) + ", not an array of 3 texts"});
        return std::nullopt;
    }
    // This has to come before the loop below, which indexes entries 0 to 2 without looking at the
    // array's size.
    if (data->size() != levelDataEntries) {
        faults.push_back({q, l, "Data",
                          quoted(*data) + " has " + std::to_string(data->size()) + " entries, expected " +
                              std::to_string(levelDataEntries)});
        return std::nullopt;
    }
    std::string texts[levelDataEntries];
    // A bad entry does not end the loop, so [true, "1", null] gives one fault for Data[0] and
    // another for Data[2] before the level is given up.
    bool readable = true;
    for (int i = 0; i < levelDataEntries; ++i) {
        const JsonValue& value = (*data)[i];
        if (value.isString()) {
            texts[i] = value.string();
        } else if (value.isInteger()) {
            // A single cell may be written as a bare number; it stands for its decimal text.
            texts[i] = std::to_string(value.integer());
        } else {
            faults.push_back({q, l, "Data[" + std::to_string(i) + "]",
                              quoted(value) + " is " + kindOf(value) + ", not a string or an integer"});
            readable = false;
        }
    }
    if (!readable) return std::nullopt;
    return LevelTexts{texts[0], texts[1], texts[2]};
}

// This and levelCountFault are shared by readLevelText and contentsOf, so that both word a wrong
// count alike.
LevelFault questCountFault(std::size_t count) {
    return {-1, -1, "Quest", "has " + std::to_string(count) + " quests, expected " + std::to_string(levelQuestCount)};
}

LevelFault levelCountFault(int quest, std::size_t count) {
    return {quest, -1, "Level", "has " + std::to_string(count) + " levels, expected " + std::to_string(levelsPerQuest)};
}

} // namespace

std::string LevelFault::toString() const {
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!out.empty()) out += ' ';
        out += part;
    };
    if (quest >= 0) add("quest " + std::to_string(quest));
    if (level >= 0) add("level " + std::to_string(level));
    if (!field.empty()) add(field);
    // Without a place there is nothing to put before the colon; with quest 2, level 17 and no
    // field the text starts "quest 2 level 17: ".
    if (out.empty()) return message;
    return out + ": " + message;
}

LevelFileContents readLevelText(std::string_view text, const LevelReadLimits& limits) {
    // Checked here as well as in readLevelFile, since a caller may pass text that never came from
    // a file.
    if (text.size() > limits.maxBytes)
        return refusal("file is " + std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(limits.maxBytes) + " a level file may have; refused");
    if (auto deep = tooDeep(text, limits.maxDepth)) return refusal(*deep);

    const JsonParseResult parsed = parseJson(text);
    if (!parsed.value) {
        const auto [line, column] = parsed.line > 0 ? std::pair(parsed.line, parsed.column) : endOf(text);
        return refusal("not valid JSON: parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": " + parsed.reason);
    }
    // The root and the pointers found below refer into the parse result, so it must live until the
    // walk is done.
    const JsonValue& root = *parsed.value;

    LevelFileContents contents;
    auto& faults = contents.faults;
    if (!root.isObject()) {
        faults.push_back({-1, -1, "", "the top level is " + std::string(kindOf(root)) + ", not an object"});
        return contents;
    }
    const JsonValue* quests = root.find("Quest");
    if (!quests) {
        faults.push_back({-1, -1, "Quest", "\"Quest\" is missing"});
        return contents;
    }
    if (!quests->isArray()) {
        faults.push_back({-1, -1, "Quest", quoted(*quests) + " is " + kindOf(*quests) + ", not an array"});
        return contents;
    }
    // A wrong count is reported but does not stop the walk, and surplus quests are read too. Users
    // of the contents must therefore go by the real sizes, not by levelQuestCount.
    if (quests->size() != levelQuestCount) faults.push_back(questCountFault(quests->size()));

    int q = 0;
    for (const JsonValue& quest : quests->items()) {
        // The quest's list is added before any check, so a quest that cannot be read still takes
        // its place as an empty list and later quests keep their indices.
        auto& levels = contents.quests.emplace_back();
        const int qi = q++;
        if (!quest.isObject()) {
            faults.push_back({qi, -1, "Quest", "entry " + quoted(quest) + " is " + kindOf(quest) + ", not an object"});
            continue;
        }
        const JsonValue* list = quest.find("Level");
        if (!list) {
            faults.push_back({qi, -1, "Level", "\"Level\" is missing"});
            continue;
        }
        if (!list->isArray()) {
            faults.push_back({qi, -1, "Level", quoted(*list) + " is " + kindOf(*list) + ", not an array"});
            continue;
        }
        if (list->size() != levelsPerQuest) faults.push_back(levelCountFault(qi, list->size()));
        int l = 0;
        for (const JsonValue& level : list->items()) levels.push_back(readLevel(level, qi, l++, faults));
    }
    return contents;
}

LevelFileContents readLevelFile(const std::filesystem::path& path, const LevelReadLimits& limits) {
    std::error_code error;
    // The error code is set when the path's state could not be found out; without it the path
    // exists but is something else, such as a directory.
    if (!std::filesystem::is_regular_file(path, error))
        return refusal("cannot read " + path.string() + ": " + (error ? error.message() : "not a regular file"));
    const auto size = std::filesystem::file_size(path, error);
    if (error) return refusal("cannot read " + path.string() + ": " + error.message());
    if (size > limits.maxBytes)
        return refusal("file is " + std::to_string(size) + " bytes, more than the " + std::to_string(limits.maxBytes) +
                       " a level file may have; refused before reading");

    // Binary mode keeps line ends as they are, so the bytes read match the size taken above.
    std::ifstream in(path, std::ios::binary);
    if (!in) return refusal("cannot open " + path.string());
    // Read no more than the limit allows even if the file grew since its size was taken.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // If the file shrank meanwhile, fewer bytes arrive and the zero filling behind them must go
    // before parsing. Such a short read is no failure in itself; bad() below reports only a real
    // input error.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return refusal("cannot read " + path.string());
    return readLevelText(text, limits);
}

LevelFileContents contentsOf(const LevelSet& levels) {
    LevelFileContents contents;
    if (levels.quests.size() != levelQuestCount) contents.faults.push_back(questCountFault(levels.quests.size()));
    for (std::size_t q = 0; q < levels.quests.size(); ++q) {
        const auto& quest = levels.quests[q];
        if (quest.size() != levelsPerQuest)
            contents.faults.push_back(levelCountFault(static_cast<int>(q), quest.size()));
        auto& out = contents.quests.emplace_back();
        // Each entry holds a value here, so wrong counts are the only faults this function can
        // give.
        for (const LevelTexts& level : quest) out.emplace_back(level);
    }
    return contents;
}

// Counts are not checked: a set of the wrong size is written as it stands, and reading it back
// reports the fault.
std::string writeLevelText(const LevelSet& levels) {
    std::string out = "{\n  \"Quest\": [\n";
    for (std::size_t q = 0; q < levels.quests.size(); ++q) {
        out += "    {\n      \"Level\": [\n";
        const auto& quest = levels.quests[q];
        for (std::size_t l = 0; l < quest.size(); ++l) {
            const LevelTexts& level = quest[l];
            out += "        {\"Data\": [" + jsonQuoted(level.hurdles) + ", " + jsonQuoted(level.board) + ", " +
                   jsonQuoted(level.pieces) + "]}";
            // JSON allows no comma after the last entry, so that one gets only the line break; the
            // quests below follow the same rule.
            out += l + 1 < quest.size() ? ",\n" : "\n";
        }
        out += "      ]\n    }";
        out += q + 1 < levels.quests.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

std::string writeLevelFile(const std::filesystem::path& path, const LevelSet& levels) {
    AtomicWriteOptions options;
    // The number passed in is ignored, so each write to one target uses the same temporary name
    // and can meet what an earlier run left there.
    options.temporaryName = [&path](int) { return path.filename().string() + ".tmp"; };
    // A leftover of a crashed run, or a name planted there (a link to a file elsewhere), is
    // removed, never written through.
    options.replaceLeftover = true;
    options.syncFile = false;
    return describeFailure(writeFileAtomically(StoreFile::system(), path, writeLevelText(levels), options), path);
}

// The parts are views into the given text, which must outlive them. In "1,,2" the separators at 1
// and 2 give "1" and an empty part, and the rest from 3 gives "2".
std::vector<std::string_view> splitList(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        // After a separator at the very end, start equals the text's size; substr allows that and
        // gives the empty last part.
        start = at + 1;
    }
}

std::optional<int> parseCellNumber(std::string_view part) {
    if (part.empty()) return std::nullopt;
    // Read as a decimal number, so leading zeros count for nothing ("07" is cell 7); the value is capped so
    // that a long run of digits cannot overflow on its way to being refused.
    int value = 0;
    for (char ch : part) {
        if (ch < '0' || ch > '9') return std::nullopt;
        // The cap is 43, one past the last cell, so no step exceeds 43 * 10 + 9 = 439. "100" goes
        // 1, 10, 43 and is refused; a capped value stays at 43 whatever digits follow, so it
        // cannot come back into range.
        value = std::min(value * 10 + (ch - '0'), grid::lastCell + 1);
    }
    // Zero is refused here too, however many zeros it was written with.
    if (!grid::isCell(value)) return std::nullopt;
    return value;
}

} // namespace tessavel
