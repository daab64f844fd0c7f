#pragma once
// The layer between the game and the rewarded-video network: keeps one video loading or
// loaded, shows it, and reports the outcome through the static event VideoDone (true:
// the reward was earned; false: the video was closed). It lives on the ads object beside
// Ads_Script. The network's events reach it on the main thread.

#include "engine/core/AtomicShared.h"
#include "engine/core/Component.h"
#include "engine/platform/RewardedVideo.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace tessavel {

// A reward callback: the operation of a component that takes the bool `status`, or a plain
// function for a reward that must outlive the component that asked for it.
struct VideoWatched {
    ComponentHandle target;
    std::string operation;
    void (*function)(bool) = nullptr;

    VideoWatched() = default;
    VideoWatched(Component* component, std::string op) : target(component), operation(std::move(op)) {}
    // The operation by member, under the name C registered it (none: never called).
    template <class C>
    VideoWatched(C* component, void (C::*op)(bool)) : target(component) {
        if (const std::string* name = component->template registeredName<C>(op, "VideoWatched")) operation = *name;
    }
    explicit VideoWatched(void (*callback)(bool)) : function(callback) {}
    bool operator==(const VideoWatched& other) const {
        return function == other.function && target.get() == other.target.get() && operation == other.operation;
    }
    // Calls the operation with `status`; a target that is gone is skipped.
    void operator()(bool status) const;
};

// An ordered multicast list of VideoWatched. Adding appends; removing takes out the most
// recently added equal entry (nothing when there is none; remove() tells which); raising calls every entry in
// the order added. Each add and remove replaces the whole list (compare and swap, retried
// when another change came in between), so a raise under way runs through the list as it
// was when it began, even when a handler removes itself.
class VideoWatchedEvent {
public:
    void add(const VideoWatched& handler);
    bool remove(const VideoWatched& handler);
    bool empty() const;
    std::size_t size() const;
    void raise(bool status) const;
    // Forgets every entry (a new process; for tests).
    void clear();

private:
    using List = std::vector<VideoWatched>;
    AtomicShared<const List> list_{std::make_shared<const List>()};
};

class AdsClient : public Component {
    TESSAVEL_COMPONENT(AdsClient)
public:
    // The network's one shared rewarded-video object (an engine service).
    RewardedVideo* rewardBasedVideo = nullptr;

    static VideoWatchedEvent VideoDone;

    void RequestRewardBasedVideo();
    AdRequest createAdRequest();
    void ShowRewardBasedVideo();

    void HandleRewardBasedVideoLoaded(const RewardedVideoEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const RewardedVideoEventArgs& args);
    void HandleRewardBasedVideoOpened(const RewardedVideoEventArgs& args);
    void HandleRewardBasedVideoStarted(const RewardedVideoEventArgs& args);
    void HandleRewardBasedVideoRewarded(const RewardedVideoEventArgs& args);
    void HandleRewardBasedVideoClosed(const RewardedVideoEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(const RewardedVideoEventArgs& args);

protected:
    void start() override;
};

} // namespace tessavel
