/*
 * Plays clips as numbered voices on one of two backends: a simulation that only counts game time,
 * or SDL2_mixer on a real device. The system begins on the simulation, and openDevice() swaps the
 * mixer in, starting again there what still plays under the same ids. Once a device is open, a
 * voice whose file has not arrived runs on a second simulation, waiting_, and moves to the device
 * when the file is there. beginFrame() drives this once a frame: it opens a wanted device, applies
 * focus changes, advances the backends and forgets ended voices.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace tessavel {

namespace {

// Keeps time only: a voice plays for its clip's length in game time.
class SimulatedAudio : public AudioBackend {
public:
    bool isSimulated() const override { return true; }
    bool start(VoiceId id, const AudioClip& clip, float, bool loop) override {
        voices_[id] = {clip.length(), 0.0, loop};
        return true;
    }
    void stop(VoiceId id) override { voices_.erase(id); }
    void setVolume(VoiceId, float) override {}
    void setLoop(VoiceId id, bool loop) override {
        if (auto it = voices_.find(id); it != voices_.end()) it->second.loop = loop;
    }
    bool isPlaying(VoiceId id) const override { return voices_.count(id) != 0; }
    void advance(double gameSeconds, double) override {
        if (paused_) return;
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            v.elapsed += gameSeconds;
            // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up
            // to slightly less than 1.0, yet a clip of one second must end on the tenth.
            if (v.elapsed + 1e-9 < v.length) {
                ++it;
            } else if (v.loop && v.length > 0) {
                // The overshoot carries into the next round: a 2.0 s loop that reaches 2.3 s goes
                // on from 0.3 s. A looping clip of length 0 ends instead, since fmod by zero gives
                // no number.
                v.elapsed = std::fmod(v.elapsed, v.length);
                ++it;
            } else {
                it = voices_.erase(it);
            }
        }
    }
    void pause(bool paused) override { paused_ = paused; }

private:
    struct Voice {
        double length;
        double elapsed;
        bool loop;
    };
    std::map<VoiceId, Voice> voices_;
    bool paused_ = false;
};

// While it lives, standard error goes to /dev/null. The sound libraries under SDL (ALSA,
// JACK) print their own error lines there while SDL tries each way to reach a device; on
// a machine without one that is a dozen lines of noise before the game's own notice, which
// says the same in one line. Only the device's opening is silenced, at start.
class QuietStandardError {
public:
    // Keeps a duplicate of the real descriptor for the destructor to put back. If that duplicate
    // cannot be made nothing is redirected, as there would be no way back. The redirection holds
    // for the whole process, so lines other threads print meanwhile are lost too.
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        // Flushed while the descriptor still points at /dev/null, so that leftover noise does not
        // come out after the restore.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// The mixer's functions, loaded when the window's audio first opens the device: a
// headless run never maps the mixer nor the codecs and sound servers it links.
struct MixerFunctions {
    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";
    // Each pointer takes its type from the SDL_mixer header through decltype, which names the
    // function without linking to it.
    decltype(&::Mix_Init) Mix_Init;
    decltype(&::Mix_Quit) Mix_Quit;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel;
    decltype(&::Mix_ExpireChannel) Mix_ExpireChannel;
    decltype(&::Mix_Playing) Mix_Playing;
    decltype(&::Mix_Volume) Mix_Volume;
    decltype(&::Mix_Pause) Mix_Pause;
    decltype(&::Mix_Resume) Mix_Resume;

    // True only when every function was found; the chain stops at the first failure and leaves the
    // rest of the table unset.
    bool bind(SharedLibrary& library) {
        return TESSAVEL_BIND(library, *this, Mix_Init) && TESSAVEL_BIND(library, *this, Mix_Quit) &&
               TESSAVEL_BIND(library, *this, Mix_OpenAudio) && TESSAVEL_BIND(library, *this, Mix_CloseAudio) &&
               TESSAVEL_BIND(library, *this, Mix_AllocateChannels) && TESSAVEL_BIND(library, *this, Mix_LoadWAV_RW) &&
               TESSAVEL_BIND(library, *this, Mix_FreeChunk) && TESSAVEL_BIND(library, *this, Mix_PlayChannel) &&
               TESSAVEL_BIND(library, *this, Mix_HaltChannel) && TESSAVEL_BIND(library, *this, Mix_ExpireChannel) &&
               TESSAVEL_BIND(library, *this, Mix_Playing) && TESSAVEL_BIND(library, *this, Mix_Volume) &&
               TESSAVEL_BIND(library, *this, Mix_Pause) && TESSAVEL_BIND(library, *this, Mix_Resume);
    }
};

// SDL2_mixer: one mixer channel per voice, clips decoded once per file.
class MixerAudio : public AudioBackend {
public:
    // Also the limit on voices sounding at once: with 32 busy, start() drops the next one.
    static constexpr int kChannels = 32;

    // Opens the device; `ok` false (and nothing held) when there is none, with one line
    // that says so and why.
    explicit MixerAudio(bool& ok) {
        // Stays false through every early return below; only the last line sets it, together with
        // open_.
        ok = false;
        if (std::string why; !openSdl(&why)) {
            Log::info("sound is off: " + why);
            return;
        }
        const LoadedLibrary<MixerFunctions>& loaded = loadLibrary<MixerFunctions>();
        if (!loaded.functions) {
            Log::info("sound is off: " + loaded.error);
            return;
        }
        mix_ = loaded.functions;
        bool failed = false;
        std::string failure;
        {
            QuietStandardError quiet;
            if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                failed = true;
                failure = sdl().SDL_GetError();
            } else {
                mix_->Mix_Init(MIX_INIT_OGG);
                if (mix_->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                    failed = true;
                    // Copied before Mix_Quit(), because SDL's error text can be replaced by later
                    // calls.
                    failure = sdl().SDL_GetError();
                    mix_->Mix_Quit();
                    // SDL's audio stays started: stopping it joins its device-watching thread,
                    // which sleeps 100 ms between looks, and that would hold up the first frame.
                }
            }
        }
        // Reported after the block above has ended, when standard error is back in place, so a
        // notice written there is not swallowed.
        if (failed) {
            Log::info("sound is off: no sound device could be opened (" + (failure.empty() ? "no reason given" : failure) + ")");
            return;
        }
        mix_->Mix_AllocateChannels(kChannels);
        open_ = ok = true;
    }
    // The order matters: channels are halted before the chunks they read are freed, and the device
    // closes before the mixer and SDL's audio are shut down.
    ~MixerAudio() override {
        if (!open_) return;
        mix_->Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_)
            if (chunk) mix_->Mix_FreeChunk(chunk);
        mix_->Mix_CloseAudio();
        mix_->Mix_Quit();
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool isSimulated() const override { return false; }

    bool start(VoiceId id, const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return false;
        noticeEnded(); // a channel that just ended must not be given out twice
        // Channel -1 asks for any free channel. The last argument counts repeats: -1 repeats
        // without end, 0 plays once.
        const int channel = mix_->Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            if (!warnedFull_) Log::info("every sound channel is busy: a sound was dropped");
            warnedFull_ = true;
            return false;
        }
        // A channel keeps the volume of the sound it played before, so it is set for every new
        // voice.
        mix_->Mix_Volume(channel, toMixer(volume));
        // pause() reached only the channels active at that moment, so a voice started during a
        // pause has to be held by itself.
        if (paused_) mix_->Mix_Pause(channel);
        voices_[id] = {channel, chunk, clip.length(), 0.0, loop, loop};
        return true;
    }
    void stop(VoiceId id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        mix_->Mix_HaltChannel(it->second.channel);
        // The entry must go with the halt: noticeEnded() would take a looping voice on a silent
        // channel for one to start again.
        voices_.erase(it);
    }
    void setVolume(VoiceId id, float volume) override {
        if (auto it = voices_.find(id); it != voices_.end()) mix_->Mix_Volume(it->second.channel, toMixer(volume));
    }
    // Turning looping on later than the first frame only sets the flag, and noticeEnded() restarts
    // the clip when the single play runs out. Turning it off for such a voice before then needs
    // nothing more, as the channel ends by itself.
    void setLoop(VoiceId id, bool loop) override {
        auto it = voices_.find(id);
        if (it == voices_.end() || it->second.loop == loop) return;
        Voice& v = it->second;
        v.loop = loop;
        if (loop && !v.playingLooped && v.elapsed == 0) {
            // Looping asked for before a frame has passed (play, then loop): start over
            // looped, a few milliseconds in, rather than leave a gap at the first seam.
            mix_->Mix_PlayChannel(v.channel, v.chunk, -1);
            v.playingLooped = true;
        } else if (!loop && v.playingLooped && v.length > 0) {
            // Let the current round finish, then end.
            const double left = v.length - std::fmod(v.elapsed, v.length);
            // With a 2.0 s clip and 5.5 s elapsed, 0.5 s of the round is left and the channel
            // expires after 500 ms. Rounding up avoids cutting the tail, and the minimum of 1
            // matters because 0 would lift the expiry rather than set one.
            mix_->Mix_ExpireChannel(v.channel, std::max(1, static_cast<int>(std::ceil(left * 1000.0))));
        }
    }
    // SDL_mixer counts a paused channel as playing, so a pause does not make voices look ended.
    bool isPlaying(VoiceId id) const override {
        auto it = voices_.find(id);
        return it != voices_.end() && mix_->Mix_Playing(it->second.channel);
    }
    // The device runs in real time whatever the game's time scale, so elapsed follows the unscaled
    // seconds.
    void advance(double, double realSeconds) override {
        if (!paused_)
            for (auto& [id, v] : voices_) v.elapsed += realSeconds;
        noticeEnded();
    }
    void pause(bool paused) override {
        paused_ = paused;
        if (paused) mix_->Mix_Pause(-1);
        else mix_->Mix_Resume(-1);
    }

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
        double length;
        // Real seconds since the channel was started, pauses left out, summed over the rounds of a
        // loop; setLoop() reduces it to a place within the round.
        double elapsed;
        bool loop;          // wanted now
        bool playingLooped; // how the channel was started
    };
    // Brings 0 to 1 onto the mixer's scale, whose top is 128: 0.5 gives 64, and values outside the
    // range are clamped.
    static int toMixer(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    // Brings voices_ in line with the channels, each frame and before a channel is given out. Were
    // an ended voice left in the map, its channel could go to a new sound, and stopping the old id
    // would then silence the new one.
    void noticeEnded() {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            if (mix_->Mix_Playing(v.channel)) {
                ++it;
            } else if (v.loop) {
                // Looping was asked for after a single play began: go on looping.
                mix_->Mix_PlayChannel(v.channel, v.chunk, -1);
                v.playingLooped = true;
                // Counting starts again with the channel, so that setLoop() finds the right
                // remainder of the round.
                v.elapsed = 0;
                ++it;
            } else {
                it = voices_.erase(it);
            }
        }
    }

    // Decodes a file on first use and keeps the chunk until the backend is destroyed, as channels
    // and voices point into it. A null entry marks a file that failed, which gives null again
    // without a second error line.
    Mix_Chunk* chunkFor(const AudioClip& clip) {
        const std::string file = clip.file().string();
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        // The file is opened and closed here: SDL_mixer leaks the stream of a file it fails
        // to decode when it is left to close it.
        Mix_Chunk* chunk = nullptr;
        if (SDL_RWops* stream = sdl().SDL_RWFromFile(file.c_str(), "rb")) {
            chunk = mix_->Mix_LoadWAV_RW(stream, 0);
            sdl().SDL_RWclose(stream);
        }
        if (!chunk) Log::error(file + ": the sound cannot be played: " + sdl().SDL_GetError());
        chunks_[file] = chunk; // a file that failed is not read again
        return chunk;
    }

    const MixerFunctions* mix_ = nullptr;
    bool open_ = false;
    bool paused_ = false;
    bool warnedFull_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<VoiceId, Voice> voices_;
};

// SDL may call an event watch from whichever thread adds the event, so this only notes the change
// and leaves pausing and resuming to beginFrame(). SDL ignores the value a watch returns.
int watchFocus(void* self, SDL_Event* event) {
    auto* audio = static_cast<AudioSystem*>(self);
    if (event->type == SDL_WINDOWEVENT) {
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) audio->noteFocus(false);
        else if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) audio->noteFocus(true);
    } else if (event->type == SDL_APP_WILLENTERBACKGROUND) {
        audio->noteFocus(false);
    } else if (event->type == SDL_APP_DIDENTERFOREGROUND) {
        audio->noteFocus(true);
    }
    return 0;
}

} // namespace

std::unique_ptr<AudioBackend> makeSimulatedAudio() { return std::make_unique<SimulatedAudio>(); }

AudioSystem::AudioSystem(bool simulated, bool muted, bool watchFocusChanges) : muted_(muted) {
    // Comes first so that there is a backend to play on even when no device can be opened.
    backend_ = makeSimulatedAudio();
    if (!simulated) openDevice();
    if (watchFocusChanges && openSdl()) {
        sdl().SDL_AddEventWatch(watchFocus, this);
        watching_ = true;
    }
}

bool AudioSystem::openDevice() {
    // Cleared before the attempt, so that beginFrame() does not try again every frame after a
    // failure.
    deviceWanted_ = false;
    if (!backend_->isSimulated()) return true;
    bool ok = false;
    auto mixer = std::make_unique<MixerAudio>(ok);
    if (!ok) return false;
    // Must precede the loop below, because start() holds a new channel only if the mixer already
    // knows it is paused.
    if (paused_) mixer->pause(true);
    // What plays in the simulation goes on from its start on the device.
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Voices keep their ids, so whoever holds one can still stop or change it. One that has
        // ended, has no clip or fails to start is forgotten.
        const bool moved = backend_->isPlaying(it->first) && it->second.clip && startOnDevice(*mixer, it->first, it->second);
        it = moved ? std::next(it) : voices_.erase(it);
    }
    // Swapped only after the loop, which still asks the simulation which voices are playing.
    backend_ = std::move(mixer);
    return true;
}

// Keeps the mixer away from a file that has yet to come: chunkFor() would fail on it and remember
// the failure, leaving the sound silent even after the file arrived. The error argument makes a
// failed lookup count as not there instead of throwing.
bool AudioSystem::mustWait(const AudioClip& clip) {
    std::error_code error;
    return clip.arrivesLate() && !std::filesystem::is_regular_file(clip.file(), error);
}

// Starts a voice on the device or, while its file is missing, on waiting_, and records which in
// voice.waiting. Later calls for the voice must go to the same backend.
bool AudioSystem::startOnDevice(AudioBackend& device, VoiceId id, Voice& voice) {
    voice.waiting = mustWait(*voice.clip);
    if (!voice.waiting) return device.start(id, *voice.clip, applied(voice.volume), voice.loop);
    if (!waiting_) {
        waiting_ = makeSimulatedAudio();
        // The second simulation is made at first need, perhaps during a pause, and has to take
        // over that state.
        waiting_->pause(paused_);
    }
    return waiting_->start(id, *voice.clip, applied(voice.volume), voice.loop);
}

// Moves each waiting voice whose file is now there to the device, where it plays from its
// beginning with its current volume and loop. A voice that does not loop and runs out its length
// before the file comes is forgotten unheard.
void AudioSystem::startWaitingVoicesWhoseFilesArrived() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (!voice.waiting || mustWait(*voice.clip)) {
            ++it;
            continue;
        }
        waiting_->stop(it->first);
        voice.waiting = false;
        it = backend_->start(it->first, *voice.clip, applied(voice.volume), voice.loop) ? std::next(it) : voices_.erase(it);
    }
}

AudioSystem::~AudioSystem() {
    // The watch holds a bare pointer to this object, so SDL must drop it before the object is
    // gone.
    if (watching_) sdl().SDL_DelEventWatch(watchFocus, this);
}

// Voices store the volume asked for and backends get this one, so unmuting can bring each voice
// back to its own level.
float AudioSystem::applied(float volume) const { return muted_ ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Gives 0 for no clip or a sound that could not start. started_ counts the attempt even when the
// backend refuses it.
VoiceId AudioSystem::play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return 0;
    const VoiceId id = next_++;
    ++started_;
    Voice voice{volume, loop, clip};
    if (!(backend_->isSimulated() ? backend_->start(id, *clip, applied(volume), loop) : startOnDevice(*backend_, id, voice))) return 0;
    // Stored only after the start, since startOnDevice() sets the voice's waiting flag on the
    // local copy.
    voices_[id] = voice;
    return id;
}

void AudioSystem::stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    backendOf(it->second).stop(id);
    voices_.erase(it);
}

bool AudioSystem::isPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    return id != 0 && it != voices_.end() && backendOf(it->second).isPlaying(id);
}

void AudioSystem::setVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    // Sources pass their volume every frame, so an unchanged value stops here and does not reach
    // the backend.
    if (it == voices_.end() || it->second.volume == volume) return;
    it->second.volume = volume;
    backendOf(it->second).setVolume(id, applied(volume));
}

void AudioSystem::setLoop(VoiceId id, bool loop) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.loop == loop) return;
    it->second.loop = loop;
    backendOf(it->second).setLoop(id, loop);
}

std::vector<AudioSystem::VoiceState> AudioSystem::voices() const {
    std::vector<std::pair<VoiceId, VoiceState>> byId;
    for (const auto& [id, v] : voices_)
        byId.push_back({id, {v.clip ? v.clip->referenceName() : std::string(), v.volume, v.loop, backend_->isPlaying(id)}});
    std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<VoiceState> out;
    for (auto& entry : byId) out.push_back(std::move(entry.second));
    return out;
}

std::size_t AudioSystem::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [this](const auto& v) { return backendOf(v.second).isPlaying(v.first); }));
}

void AudioSystem::setMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    // Muted voices run on at volume 0 and keep their place, so unmuting picks them up mid-clip.
    for (const auto& [id, v] : voices_) backendOf(v).setVolume(id, applied(v.volume));
}

void AudioSystem::pauseAll() {
    if (paused_) return;
    paused_ = true;
    backend_->pause(true);
    // The waiting voices stop counting time too; otherwise they could run out during the pause.
    if (waiting_) waiting_->pause(true);
}

void AudioSystem::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    backend_->pause(false);
    if (waiting_) waiting_->pause(false);
}

// Makes a simulated system on first use. It is attached as a service, so that later calls find it,
// and as a system, so that it takes part in the engine's frames.
AudioSystem& AudioSystem::of(Engine& engine) {
    if (AudioSystem* audio = engine.service<AudioSystem>()) return *audio;
    auto made = std::make_shared<AudioSystem>(true);
    engine.setService(made);
    engine.addSystem(made);
    return *made;
}

void AudioSystem::beginFrame(Engine& engine) {
    // Muted, nothing would be heard: the device waits until sound is turned on.
    if (deviceWanted_ && !muted_ && engine.clock().frameCount() >= 2) openDevice();
    // Reading and clearing in one step keeps a change noted at the same moment from being lost. It
    // comes before the advance, so a frame that begins with lost focus adds no time to the voices.
    if (int change = focusChange_.exchange(0)) {
        if (change < 0) pauseAll();
        else resumeAll();
    }
    // Both times are passed on: the simulation uses the game's scaled time, the mixer the real
    // one.
    backend_->advance(engine.clock().deltaTime(), engine.clock().unscaledDeltaTime());
    if (waiting_) {
        waiting_->advance(engine.clock().deltaTime(), engine.clock().unscaledDeltaTime());
        startWaitingVoicesWhoseFilesArrived();
    }
    // Forget voices that ended.
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Runs after arrived voices have moved, so each is asked about on the backend it is on
        // now.
        if (backendOf(it->second).isPlaying(it->first)) ++it;
        else it = voices_.erase(it);
    }
}

} // namespace tessavel
