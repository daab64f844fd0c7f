/*
 * Logs which piece cells of each level also occur in that level's board text, walking the parsed
 * working copy from quest to level to data and passing over entries of the wrong shape without a
 * message.
 */
#include "game/board/TestingJson.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlReader.h"
#include "game/board/DataFiles.h"
#include "game/board/DiagramCreation.h"
#include "game/state/ProgressKeys.h"

namespace tessavel {

void TestingJson::describe(TypeBuilder<TestingJson>& type) { type.field("jsonString", &TestingJson::jsonString); }

void TestingJson::start() {
    if (!readWorkingLevelData(engine(), "TestingJson", jsonString, jSONData)) return;
    const JsonValue* quests = jSONData->find("Quest");
    if (!quests || !quests->isArray()) return;
    // A lone number may be stored as a JSON integer, so 7 becomes "7"; any kind other than string
    // or integer gives empty text.
    auto asText = [](const JsonValue& v) { return v.isString() ? v.string() : v.isInteger() ? std::to_string(v.integer()) : std::string(); };
    for (std::size_t q = 0; q < static_cast<std::size_t>(keys::kQuestCount) && q < quests->size(); ++q) {
        const JsonValue* levels = (*quests)[q].find("Level");
        if (!levels || !levels->isArray()) continue;
        for (std::size_t l = 0; l < static_cast<std::size_t>(keys::kLevelsPerQuest) && l < levels->size(); ++l) {
            const JsonValue* data = (*levels)[l].find("Data");
            if (!data || !data->isArray() || data->size() < 3) continue;
            // The parts are copies, so they outlive the temporary text they are split from.
            const std::vector<std::string> board = splitText(asText((*data)[1]), ',');
            const std::vector<std::string> pieces = splitText(asText((*data)[2]), '-');
            // Parts are compared as text, so "07" does not match "7". With board "1,2,3" and
            // pieces "1,2-3,9", option 0 logs 1 and 2, option 1 logs 3, and 9 logs nothing.
            for (std::size_t o = 0; o < pieces.size(); ++o)
                for (const std::string& c : splitText(pieces[o], ','))
                    for (const std::string& b : board)
                        if (c == b)
                            Log::diagnostic("Quest " + std::to_string(q) + " Level " + std::to_string(l) + " Option " +
                                      std::to_string(o) + " BlockNumber " + c);
        }
    }
}

} // namespace tessavel
