#pragma once
// An audio source: plays its `clip` (looping with `loop`) at `volume`, and one-shots of
// other clips over it. `playOnLoad` plays the clip before the source's first frame.
//
// play() restarts the clip. Changes to `volume` and `loop` reach a playing clip at the end
// of every frame (looping asked for right after play() still loops without a seam);
// `volume` also scales the one-shots. isPlaying() is true while the clip or any one-shot of this source plays;
// stop() ends both. stopEarlier() is stop() that spares the one-shots started in this
// frame, so that effects asked for in one frame are heard together rather than the last
// one cutting the others. Disabling or destroying the source ends its sounds.

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <vector>

namespace tessavel {

class AudioSource : public Component {
    TESSAVEL_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnLoad = false;
    float volume = 1.0f;

    void play();
    void stop();
    void stopEarlier();
    void playOneShot(AudioClipPtr oneShot);
    bool isPlaying() const;

protected:
    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    bool isPlayingOp() { return isPlaying(); }
    // The engine's audio system; made (simulated) on first use when `create`.
    AudioSystem* audio(bool create = true) const;
    void sync();

    struct OneShot {
        VoiceId voice;
        long long frame; // the frame it started in
    };
    void stopOneShots(bool spareThisFrame);

    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace tessavel
