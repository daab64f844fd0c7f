/*
 * Plays one component's sounds through the engine's AudioSystem, holding voice ids: voice_ for the
 * clip, 0 when none was started, and oneShots_ for the sounds laid over it. Starting a sound makes
 * the audio system if there is none, while stopping and asking leave it unmade. Each lateUpdate()
 * carries volume and loop to the held voices and drops one-shots that have ended.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace tessavel {

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnLoad", &AudioSource::playOnLoad)
        .field("volume", &AudioSource::volume)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("stopEarlier", &AudioSource::stopEarlier)
        .op("playOneShot", &AudioSource::playOneShot)
        .op("isPlaying", &AudioSource::isPlayingOp);
}

AudioSystem* AudioSource::audio(bool create) const {
    if (!hasObject() || !object().engine()) return nullptr;
    if (!create) return engine().service<AudioSystem>();
    return &AudioSystem::of(engine());
}

void AudioSource::play() {
    AudioSystem* a = audio();
    if (!a) return;
    if (voice_) a->stop(voice_);
    voice_ = a->play(clip, volume, loop);
}

void AudioSource::stop() { stopOneShots(false); }

void AudioSource::stopEarlier() { stopOneShots(true); }

// The clip's voice ends in either case. With spareThisFrame, a one-shot started in frame 120
// survives a call in frame 120 but not one in frame 121.
void AudioSource::stopOneShots(bool spareThisFrame) {
    AudioSystem* a = audio(false);
    if (!a) return;
    if (voice_) a->stop(voice_);
    voice_ = 0;
    const long long now = engine().clock().frameCount();
    std::erase_if(oneShots_, [&](const OneShot& s) {
        if (spareThisFrame && s.frame == now) return false;
        a->stop(s.voice);
        return true;
    });
}

void AudioSource::playOneShot(AudioClipPtr oneShot) {
    AudioSystem* a = audio();
    if (!a || !oneShot) return;
    // A sound that could not start gives id 0 and is not stored.
    if (VoiceId v = a->play(oneShot, volume, false)) oneShots_.push_back({v, engine().clock().frameCount()});
}

bool AudioSource::isPlaying() const {
    AudioSystem* a = audio(false);
    if (!a) return false;
    if (a->isPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [a](const OneShot& s) { return a->isPlaying(s.voice); });
}

void AudioSource::start() {
    if (playOnLoad && clip && !isPlaying()) play();
}

void AudioSource::lateUpdate() { sync(); }

void AudioSource::sync() {
    AudioSystem* a = audio();
    if (!a) return;
    // The id stays here after the clip has ended; the audio system ignores ids it has forgotten.
    if (voice_) {
        a->setVolume(voice_, volume);
        a->setLoop(voice_, loop);
    }
    std::erase_if(oneShots_, [a](const OneShot& s) { return !a->isPlaying(s.voice); });
    for (const OneShot& s : oneShots_) a->setVolume(s.voice, volume);
}

void AudioSource::onDisable() { stop(); }

} // namespace tessavel
