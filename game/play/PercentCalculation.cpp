/*
 * Works out how much of a quest, or of an own picture, is solved and writes it to a label. The
 * solve on show may not be stored yet, since Compare records it when a panel button is pressed, so
 * an unrecorded level is counted in.
 */
#include "game/play/PercentCalculation.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/mypics/MyPictures.h"
#include "game/state/ProgressKeys.h"
#include "game/state/CurrentLevel.h"

#include <cstdio>

namespace tessavel {

void PercentCalculation::describe(TypeBuilder<PercentCalculation>& type) {
    type.field("percentage", &PercentCalculation::percentage).field("percent", &PercentCalculation::percent)
        .field("caption", &PercentCalculation::caption);
}

// Keeps one decimal, so 3.3333 becomes "3.3%" and 50 becomes "50.0%".
std::string formatPercent(float percent) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(percent));
    return buffer;
}

void PercentCalculation::start() {
    const PreferenceStore* store = engine().service<PreferenceStore>();
    if (!store) return;
    // An own picture's progress is over its own levels.
    if (const auto own = playedOwnLevel(engine())) {
        const std::optional<OwnPicture> picture = myPicturesOf(engine())->find(own->place.picture);
        const int solved = picture ? ownSolvedCount(*store, *picture) : 0;
        const bool counted = store->getInt(ownSolvedKey(own->place.picture, own->place.level), 0) == 1;
        // With 4 of 10 levels stored, a new solve gives 5 / 10, or 50.0%, while a replay stays at
        // 40.0%. The casts keep the division from dropping the fraction.
        percent = static_cast<float>(counted ? solved : solved + 1) / static_cast<float>(own->levelCount) * 100.0f;
        if (Text* label = percentage.get()) label->text = formatPercent(percent);
        if (Text* label = caption.get()) label->text = "Picture progress";
        return;
    }
    const auto [q, l] = currentLevel(engine());
    const int s = store->getInt(keys::solvedCountKey(q), 0);
    const int f = store->getInt(keys::solvedKey(q, l), 0);
    // The same rule for a quest: 14 stored solves count as 15 on a first solve and as 14 on a
    // replay.
    percent = static_cast<float>(f == 0 ? s + 1 : s) / static_cast<float>(keys::kLevelsPerQuest) * 100.0f;
    if (Text* label = percentage.get()) label->text = formatPercent(percent);
}

} // namespace tessavel
