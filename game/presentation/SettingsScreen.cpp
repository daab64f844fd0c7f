/*
 * Connects the settings controls to the preference store, which holds the real state: the sliders
 * and labels are filled from it, and each change is written there first. The code that applies a
 * setting then reads it back from the store, so storing must come before applying. Leaving the
 * screen flushes the store.
 */
#include "game/presentation/SettingsScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/BackKey.h"
#include "engine/store/PreferenceStore.h"
#include "game/presentation/SoundsManager.h"
#include "game/state/Comforts.h"
#include "game/state/ProgressKeys.h"

namespace tessavel {

// Static, so a value set before the Settings scene loads is still there when back() reads it.
int SettingsScreen::returnScene = 0;

void SettingsScreen::describe(TypeBuilder<SettingsScreen>& type) {
    type.field("musicSlider", &SettingsScreen::musicSlider)
        .field("effectsSlider", &SettingsScreen::effectsSlider)
        .field("reducedMotionLabel", &SettingsScreen::reducedMotionLabel)
        .field("highContrastLabel", &SettingsScreen::highContrastLabel)
        .field("BtnSound", &SettingsScreen::BtnSound)
        .op("musicChanged", &SettingsScreen::musicChanged)
        .op("effectsChanged", &SettingsScreen::effectsChanged)
        .op("toggleReducedMotion", &SettingsScreen::toggleReducedMotion)
        .op("toggleHighContrast", &SettingsScreen::toggleHighContrast)
        .op("back", &SettingsScreen::back)
        .staticField("returnScene", &SettingsScreen::returnScene);
}

void SettingsScreen::start() {
    // The stored values, set as fields: showing them is not a change to store.
    if (Slider* s = musicSlider.get()) s->value = storedLevel(engine(), keys::kMusicLevel);
    if (Slider* s = effectsSlider.get()) s->value = storedLevel(engine(), keys::kEffectsLevel);
    showSwitches();
}

// The key service may be absent; the screen is then left by its button alone.
void SettingsScreen::update() {
    const BackKey* key = engine().service<BackKey>();
    if (key && key->pressedThisFrame()) back();
}

// Covers leaving by a route other than back(), such as another scene load.
void SettingsScreen::onDestroy() { flush(); }

// applyVolumes() takes the level from the store, not from the slider, so the new value has to be
// stored before the call.
void SettingsScreen::musicChanged() {
    if (Slider* s = musicSlider.get()) storeLevel(engine(), keys::kMusicLevel, s->value);
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->applyVolumes();
}

void SettingsScreen::effectsChanged() {
    if (Slider* s = effectsSlider.get()) storeLevel(engine(), keys::kEffectsLevel, s->value);
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->applyVolumes();
}

void SettingsScreen::toggleReducedMotion() {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySFX1(BtnSound);
    // The new state is the opposite of the stored one, not of the label's text. applyComforts()
    // and showSwitches() follow the write so that they work with the new state.
    storeSwitch(engine(), keys::kReducedMotion, !switchOn(engine(), keys::kReducedMotion));
    applyComforts(engine());
    showSwitches();
}

void SettingsScreen::toggleHighContrast() {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySFX1(BtnSound);
    storeSwitch(engine(), keys::kHighContrast, !switchOn(engine(), keys::kHighContrast));
    applyComforts(engine());
    showSwitches();
}

void SettingsScreen::back() {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySFX1(BtnSound);
    // Flushed before the scene change is requested, so the write does not depend on when this
    // screen is destroyed.
    flush();
    engine().loadScene(returnScene);
}

void SettingsScreen::showSwitches() {
    if (Text* t = reducedMotionLabel.get()) t->text = switchOn(engine(), keys::kReducedMotion) ? "On" : "Off";
    if (Text* t = highContrastLabel.get()) t->text = switchOn(engine(), keys::kHighContrast) ? "On" : "Off";
}

void SettingsScreen::flush() {
    PreferenceStore* store = engine().service<PreferenceStore>();
    // Skips the write when nothing has changed, so calls from both back() and onDestroy() do no
    // harm.
    if (store && store->isDirty()) store->flush();
}

} // namespace tessavel
