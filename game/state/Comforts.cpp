/*
 * Reads and writes the player's levels and switches through the preference store, falls back to
 * full level and switched off when the engine has no store, and passes the stored motion switch on
 * to the tween system.
 */
#include "game/state/Comforts.h"

#include "engine/core/Engine.h"
#include "engine/motion/Tween.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/ProgressKeys.h"

#include <algorithm>
#include <cmath>

namespace tessavel {

float storedLevel(const Engine& engine, const char* key) {
    const PreferenceStore* store = engine.service<PreferenceStore>();
    const float v = store ? store->getFloat(key, 1.0f) : 1.0f;
    // The finiteness test comes first because std::clamp lets a NaN through: a stored 1.7 reads as
    // 1, -0.2 as 0 and NaN as 1.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void storeLevel(Engine& engine, const char* key, float level) {
    if (!std::isfinite(level)) return;
    if (PreferenceStore* store = engine.service<PreferenceStore>()) store->setFloat(key, std::clamp(level, 0.0f, 1.0f));
}

bool switchOn(const Engine& engine, const char* key) {
    const PreferenceStore* store = engine.service<PreferenceStore>();
    return store && store->getInt(key, 0) != 0;
}

void storeSwitch(Engine& engine, const char* key, bool on) {
    if (PreferenceStore* store = engine.service<PreferenceStore>()) store->setInt(key, on ? 1 : 0);
}

void applyComforts(Engine& engine) {
    TweenSystem::of(engine).setReducedMotion(switchOn(engine, keys::kReducedMotion));
}

} // namespace tessavel
