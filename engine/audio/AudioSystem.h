#pragma once
// The audio system: plays clips as voices, through SDL2_mixer when a sound device opens, or
// through a simulation that only keeps time (headless runs, machines without sound). Either
// way a voice "plays" for its clip's length (for ever while looping) and the game cannot
// tell the difference, so it runs the same with and without sound.
//
// The simulation keeps time in scaled game time, advanced by the frame step. The mixer
// plays in real time; it still reports a voice playing until the device says it ended.
//
// Muting (--mute) plays every voice at volume zero: voices still play and end as usual. A
// window started muted opens no sound device until sound is turned on.
// Losing the window's focus (or the app going to the background) pauses every voice;
// getting it back resumes them. pauseAll()/resumeAll() do the same for callers that know.
//
// A window's sound device opens once its first frame is on screen (setUpAudio asks for
// that with openDeviceAfterFirstFrame): opening it (the mixer library, the sound server or
// ALSA's configuration) takes longer than the rest of the start. Voices started before then
// play in the simulation and move to the device when it opens, from their start.
//
// A clip whose file has not arrived yet (AudioClip::arrivesLate: the web page's music) plays
// in the simulation meanwhile and moves to the device, from its start, in the first frame
// its file is there.
//
// Attached to the engine as a service and a system (setUpAudio does both). AudioSource is
// the component that scenes use; this is what it plays through.

#include "engine/assets/AudioClip.h"
#include "engine/core/Engine.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessavel {

using VoiceId = std::uint64_t;

// What plays the voices: the mixer or the simulation.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool isSimulated() const = 0;
    // Starts a voice; false when it cannot play (the voice then counts as ended).
    virtual bool start(VoiceId id, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId id) = 0;
    virtual void setVolume(VoiceId id, float volume) = 0;
    virtual void setLoop(VoiceId id, bool loop) = 0;
    virtual bool isPlaying(VoiceId id) const = 0;
    // Once per frame: advances time (the simulation) or notices ended voices (the mixer).
    virtual void advance(double gameSeconds, double realSeconds) = 0;
    virtual void pause(bool paused) = 0;
};

class AudioSystem : public EngineSystem {
public:
    // The mixer when `simulated` is false and a device opens, else the simulation. With
    // `watchFocus`, window focus changes pause and resume every voice.
    explicit AudioSystem(bool simulated, bool muted = false, bool watchFocus = false);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The engine's audio system; an engine set up without one gets a simulated one.
    static AudioSystem& of(Engine& engine);

    bool isSimulated() const { return backend_->isSimulated(); }

    // Opens the sound device at the beginning of the second frame, when the first is on
    // screen, or while muted at the first frame after sound is turned on. Until then (and
    // for good when no device opens) voices play simulated.
    void openDeviceAfterFirstFrame() { deviceWanted_ = true; }
    // Opens the sound device now, if it is not open; the voices playing move to it. False
    // when no device opened (one line in the log says why; the simulation goes on).
    bool openDevice();

    // Starts `clip` at `volume` (0 to 1); 0 when there is nothing to play.
    VoiceId play(const AudioClipPtr& clip, float volume, bool loop);
    void stop(VoiceId id);
    bool isPlaying(VoiceId id) const;
    void setVolume(VoiceId id, float volume);
    void setLoop(VoiceId id, bool loop);
    // Voices playing now.
    std::size_t playingCount() const;

    bool isMuted() const { return muted_; }
    void setMuted(bool muted);

    void pauseAll();
    void resumeAll();
    bool isPaused() const { return paused_; }

    void beginFrame(Engine& engine) override;

    // What a voice plays and at what volume (before muting), in the order they started.
    struct VoiceState {
        std::string clip; // the clip's reference name
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    std::vector<VoiceState> voices() const;

    // How many voices were started, for tests.
    std::uint64_t startedCount() const { return started_; }

    // A focus change reported from outside the frame (any thread): applied at the next frame.
    void noteFocus(bool gained) { focusChange_.store(gained ? 1 : -1); }

private:
    struct Voice {
        float volume = 1;
        bool loop = false;
        AudioClipPtr clip; // to start it again on the device
        bool waiting = false; // in waiting_ until its file arrives
    };
    float applied(float volume) const;
    AudioBackend& backendOf(const Voice& voice) const { return voice.waiting ? *waiting_ : *backend_; }
    // Whether the clip must wait for its file before the device can play it.
    static bool mustWait(const AudioClip& clip);
    // Starts the voice on the device, or in waiting_ while its file has not arrived.
    bool startOnDevice(AudioBackend& device, VoiceId id, Voice& voice);
    void startWaitingVoicesWhoseFilesArrived();
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<AudioBackend> waiting_; // a simulation, for the clips still waiting
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    std::uint64_t started_ = 0;
    bool muted_ = false;
    bool paused_ = false;
    // Focus changes seen by the SDL event watch (which may run off the main thread),
    // applied at the next frame.
    std::atomic<int> focusChange_{0};
    bool watching_ = false;
    bool deviceWanted_ = false;
};

// The simulation on its own, for tests that drive it directly.
std::unique_ptr<AudioBackend> makeSimulatedAudio();

} // namespace tessavel
