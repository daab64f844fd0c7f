#include "game/play/PercentCalculation.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/progress/ProgressKeys.h"

#include <cstdio>

namespace tessavel {

void PercentCalculation::describe(TypeBuilder<PercentCalculation>& type) {
    type.field("percentage", &PercentCalculation::percentage).field("percent", &PercentCalculation::percent);
}

std::string formatPercent(float percent) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(percent));
    return buffer;
}

void PercentCalculation::start() {
    const PreferenceStore* store = engine().service<PreferenceStore>();
    if (!store) return;
    const int q = store->getInt(keys::kQuestType, 0);
    const int s = store->getInt(keys::solvedCountKey(q), 0);
    const int l = store->getInt(keys::kLevelNumber, 0);
    const int f = store->getInt(keys::solvedKey(q, l), 0);
    percent = static_cast<float>(f == 0 ? s + 1 : s) / 30.0f * 100.0f;
    if (Text* label = percentage.get()) label->text = formatPercent(percent);
}

} // namespace tessavel
