/*
 * Keeps three audio sources in step with the stored switches and levels, and plays clips on them.
 * start() publishes the instance and wires the sources; from then on callers go through the static
 * handle. Volumes are not tracked incrementally: after a switch or level is stored, applyVolumes()
 * recomputes them from the store. The play methods differ mainly in which source they use and
 * whether it loops.
 */
#include "game/presentation/SoundsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/Comforts.h"
#include "game/state/ProgressKeys.h"

#include <algorithm>
#include <cmath>

namespace tessavel {

Handle<SoundsManager> SoundsManager::instance;
Handle<AudioSource> SoundsManager::musicSource;
Handle<AudioSource> SoundsManager::sfxSource;
Handle<AudioSource> SoundsManager::sfxSource1;
// Set once the sources are wired; while it is true, SetupSources() leaves them alone.
bool SoundsManager::MusicActive = false;

// PlaySFX is overloaded, so each registration needs its cast to select one version. The volume and
// volume1 entries are properties: setting one runs the setter, which writes to the store.
void SoundsManager::describe(TypeBuilder<SoundsManager>& type) {
    type.field("bgs", &SoundsManager::bgs)
        .field("maxMusicVolume", &SoundsManager::maxMusicVolume)
        .field("maxSfxVloume", &SoundsManager::maxSfxVloume)
        .field("musicVolume", &SoundsManager::musicVolume)
        .field("sfxVolume", &SoundsManager::sfxVolume)
        .field("text", &SoundsManager::text)
        .field("text1", &SoundsManager::text1)
        .field("sfxs", &SoundsManager::sfxs)
        .field("strings", &SoundsManager::strings)
        .property<float>("volume", &SoundsManager::volume, &SoundsManager::setVolume)
        .property<float>("volume1", &SoundsManager::volume1, &SoundsManager::setVolume1)
        .op("applyVolumes", &SoundsManager::applyVolumes)
        .op("SetupSources", &SoundsManager::SetupSources)
        .op("SetImages", &SoundsManager::SetImages)
        .op("SetImages1", &SoundsManager::SetImages1)
        .op("ChangeVolume", &SoundsManager::ChangeVolume)
        .op("ChangeSfx", &SoundsManager::ChangeSfx)
        .op("PlaySFX", static_cast<void (SoundsManager::*)(std::shared_ptr<AudioClip>)>(&SoundsManager::PlaySFX))
        .op("PlaySFX1", &SoundsManager::PlaySFX1)
        .op("PlaySFX", static_cast<void (SoundsManager::*)()>(&SoundsManager::PlaySFX))
        .op("PlaySFX2", &SoundsManager::PlaySFX2)
        .op("StopSFX2", &SoundsManager::StopSFX2)
        .op("stopSFX", &SoundsManager::stopSFX)
        .staticField("instance", &SoundsManager::instance)
        .staticField("musicSource", &SoundsManager::musicSource)
        .staticField("sfxSource", &SoundsManager::sfxSource)
        .staticField("sfxSource1", &SoundsManager::sfxSource1)
        .staticField("MusicActive", &SoundsManager::MusicActive);
}

// A missing store or a key never written both read as 1, so sound is on by default.
float SoundsManager::storedSwitch(const char* key) const {
    const PreferenceStore* store = engine().service<PreferenceStore>();
    return store ? store->getFloat(key, 1.0f) : 1.0f;
}

void SoundsManager::storeSwitch(const char* key, float v) {
    if (PreferenceStore* store = engine().service<PreferenceStore>()) {
        store->setFloat(key, v);
        // Flushed at once, unlike the slider levels, which wait until the Settings screen is left.
        store->flush();
    }
}

float SoundsManager::volume() const { return storedSwitch(keys::kMusicVolume); }
void SoundsManager::setVolume(float v) { storeSwitch(keys::kMusicVolume, v); }
float SoundsManager::volume1() const { return storedSwitch(keys::kSfxVolume); }
void SoundsManager::setVolume1(float v) { storeSwitch(keys::kSfxVolume, v); }

void SoundsManager::start() {
    instance = this;
    SetupSources();
    // Only an object without a parent is registered here to survive scene loads.
    if (!object().parent()) engine().keepAcrossLoads(object());
}

void SoundsManager::SetupSources() {
    if (!MusicActive) {
        MusicActive = true;
        auto sourceOf = [this](std::size_t i) -> AudioSource* {
            SceneObject* child = object().child(i);
            return child ? child->getComponent<AudioSource>() : nullptr;
        };
        musicSource = sourceOf(0);
        sfxSource = sourceOf(1);
        sfxSource1 = sourceOf(2);
        // A missing source is logged but not fatal: its handle stays empty, and the methods that
        // use it check for that.
        if (!musicSource || !sfxSource || !sfxSource1) Log::error("SoundsManager: children 0 to 2 need an AudioSource each");
        if (AudioSource* m = musicSource.get()) {
            m->loop = true;
            m->playOnLoad = true;
        }
        if (AudioSource* s = sfxSource.get()) {
            s->loop = false;
            s->playOnLoad = false;
        }
        if (AudioSource* s = sfxSource1.get()) s->playOnLoad = false;
        applyVolumes();
    }
    SetImages();
    SetImages1();
}

void SoundsManager::applyVolumes() {
    // With the switch at 1, a limit of 0.6 and a level of 0.5, the result is min(1, 0.6) * 0.5 =
    // 0.3. A switch at 0 gives silence whatever the level.
    musicVolume = std::min(volume(), maxMusicVolume) * storedLevel(engine(), keys::kMusicLevel);
    sfxVolume = std::min(volume1(), maxSfxVloume) * storedLevel(engine(), keys::kEffectsLevel);
    if (AudioSource* m = musicSource.get()) m->volume = musicVolume;
    if (AudioSource* s = sfxSource.get()) s->volume = sfxVolume;
    // Short and looping effects share one volume.
    if (AudioSource* s = sfxSource1.get()) s->volume = sfxVolume;
}

void SoundsManager::SetImages() {
    // Looked up by name on each call, because the manager outlives the scene that holds the
    // picture. A scene without it is left as it is.
    SceneObject* holder = engine().findObject("SoundText");
    if (!holder) return;
    Image* image = holder->getComponent<Image>();
    if (!image) return;
    text = image;
    // Rounding up maps 0 to picture 0 and anything above 0 up to 1 to picture 1, so 0.4 still
    // shows as on. An index beyond the list keeps the current sprite.
    const auto index = static_cast<std::size_t>(std::ceil(volume()));
    if (index < bgs.size()) image->sprite = bgs[index];
}

void SoundsManager::SetImages1() { (void)volume1(); }

void SoundsManager::ChangeVolume() {
    // Exactly 0 becomes 1 and any other value becomes 0, so a stored 0.4 switches off. The write
    // comes first because both calls below read the switch back.
    setVolume(volume() == 0.0f ? 1.0f : 0.0f);
    applyVolumes();
    SetImages();
}

void SoundsManager::ChangeSfx() {
    setVolume1(volume1() == 0.0f ? 1.0f : 0.0f);
    applyVolumes();
    SetImages1();
}

// Despite its name, this overload plays on the music source: it replaces the current track and
// loops the new one.
void SoundsManager::PlaySFX(std::shared_ptr<AudioClip> clip) {
    AudioSource* m = musicSource.get();
    if (!m) return;
    m->stop();
    m->clip = std::move(clip);
    m->play();
    m->loop = true;
}

void SoundsManager::PlaySFX1(std::shared_ptr<AudioClip> clip) {
    AudioSource* s = sfxSource.get();
    if (!s) return;
    s->loop = false;
    s->stopEarlier();
    // Kept on the source as well as played, so that PlaySFX() without an argument can repeat it.
    s->clip = clip;
    s->playOneShot(std::move(clip));
}

// Replays the clip last set on the effects source from its beginning, and does nothing if none has
// been set.
void SoundsManager::PlaySFX() {
    AudioSource* s = sfxSource.get();
    if (!s) return;
    s->loop = false;
    if (!s->clip) return;
    s->stop();
    s->play();
}

// Starts a looping effect on its own source, so short effects do not cut it off. It runs until
// StopSFX2() or another call here replaces it.
void SoundsManager::PlaySFX2(std::shared_ptr<AudioClip> clip) {
    AudioSource* s = sfxSource1.get();
    if (!s) return;
    s->stop();
    s->clip = std::move(clip);
    s->play();
    s->loop = true;
}

void SoundsManager::StopSFX2() {
    if (AudioSource* s = sfxSource1.get()) s->stop();
}

// The clip is not compared with what is playing: the effects source is stopped in any case, and
// the clip given becomes the one PlaySFX() would play next.
void SoundsManager::stopSFX(std::shared_ptr<AudioClip> clip) {
    AudioSource* s = sfxSource.get();
    if (!s) return;
    s->clip = std::move(clip);
    s->stop();
}

} // namespace tessavel
