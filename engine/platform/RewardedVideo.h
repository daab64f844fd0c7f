#pragma once
// The rewarded-video network: loads a full-screen video advertisement, tells whether one is
// loaded, shows it, and reports what happens through seven events (loaded, failed to load,
// opening, started, rewarded, closed, left the application).
//
// Contract the game relies on: a load completes later, and only then does isLoaded()
// answer true; a showing ends with exactly one Closed event; when the player earns the
// reward, that showing's Rewarded event comes before its Closed event. Events may be
// raised from any thread (post()); they are queued and delivered on the main thread, in
// the order posted, when the frame begins (the network is an engine system), so handlers
// may touch the scene and the preference store.
//
// SimulatedRewardedVideo is the desktop network, chosen by `--ads`: "ready" loads after a
// delay of real time, "fail:MESSAGE" fails to load with MESSAGE after that delay, "never"
// never finishes loading. A shown video is a real full-screen overlay on an overlay canvas
// above everything (sort order kOverlaySortOrder) with a countdown and a close button: the
// reward is earned when the countdown runs out; closing before that forfeits it. The drive
// protocol's `ad` command finishes ("finish": watched to the end) or closes ("close":
// closed early) the video being shown. It records every load request, for tests.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tessavel {

class DriveProtocol;

enum class RewardedVideoEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

// What an event carries: the failure message, or the reward's type and amount.
struct RewardedVideoEventArgs {
    std::string message;
    std::string rewardType;
    double rewardAmount = 0;
};

// A load request: extra key/value texts that go with it to the network.
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
    AdRequest& addExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
};

class RewardedVideo : public EngineSystem {
public:
    using Handler = std::function<void(const RewardedVideoEventArgs&)>;

    // Adds a handler for one event; handlers of an event run in the order added.
    void on(RewardedVideoEvent event, Handler handler);

    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded video; does nothing when none is loaded.
    virtual void show(Engine& engine) = 0;

    // Queues an event from any thread; it reaches the handlers when the next frame begins.
    void post(RewardedVideoEvent event, RewardedVideoEventArgs args = {});
    // Runs the handlers of every queued event, in order (the frame's beginning does this).
    void deliver();

    void beginFrame(Engine& engine) override;
    double secondsUntilDue(const Engine& engine) const override;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<RewardedVideoEvent, RewardedVideoEventArgs>> queue_;
    std::vector<std::pair<RewardedVideoEvent, Handler>> handlers_;
};

class SimulatedRewardedVideo : public RewardedVideo, public std::enable_shared_from_this<SimulatedRewardedVideo> {
public:
    enum class Mode { Ready, Fail, Never };
    enum class State { Idle, Loading, Loaded, Failed, Showing };

    static constexpr int kOverlaySortOrder = 30000;
    // What the network reports as the reward of a video watched to the end.
    static constexpr const char* kRewardType = "reward";
    static constexpr double kRewardAmount = 1;

    // `loadSeconds`: real time from a load to its outcome; `videoSeconds`: the countdown.
    explicit SimulatedRewardedVideo(Mode mode, std::string failMessage = {}, double loadSeconds = 1.0,
                                    double videoSeconds = 5.0);
    // The network for an `--ads` value: "ready", "fail:MESSAGE" or "never" (anything else:
    // "ready").
    static std::shared_ptr<SimulatedRewardedVideo> fromOption(const std::string& option);

    void load(const AdRequest& request, const std::string& adUnitId) override;
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show(Engine& engine) override;

    // Ends the video being shown: `watched` as if the countdown ran out (the reward first,
    // then the close), otherwise closed early. False when no video is being shown.
    bool finish(bool watched);

    State state() const { return state_; }
    // Every load asked for, in order: the request and the ad unit id.
    const std::vector<std::pair<AdRequest, std::string>>& loads() const { return loads_; }
    // The overlay of the video being shown, or null.
    SceneObject* overlay() const { return overlay_.get(); }

    void beginFrame(Engine& engine) override;
    // The load's end, or the countdown's next whole second while the video is shown.
    double secondsUntilDue(const Engine& engine) const override;

private:
    void close(Engine& engine);
    void updateCountdown();
    // The whole seconds the countdown shows.
    double countdownSeconds() const;

    Mode mode_;
    std::string failMessage_;
    double loadSeconds_;
    double videoSeconds_;
    State state_ = State::Idle;
    double loadLeft_ = 0;
    double videoLeft_ = 0;
    bool rewarded_ = false;
    Engine* showingOn_ = nullptr;
    ObjectHandle overlay_;
    std::vector<std::pair<AdRequest, std::string>> loads_;
};

// The close button's component on a shown video's overlay: closes the video, with the
// reward only when the countdown has already run out.
class RewardedVideoOverlay : public Component {
    TESSAVEL_COMPONENT(RewardedVideoOverlay)
public:
    void closeVideo();

private:
    friend class SimulatedRewardedVideo;
    std::weak_ptr<SimulatedRewardedVideo> network_;
};

// Attaches the network chosen by `adsOption` to the engine (as service and system) and
// adds the drive's `ad` command.
void setUpRewardedVideo(Engine& engine, const std::string& adsOption);

} // namespace tessavel
