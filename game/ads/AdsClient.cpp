/*
 * Carries rewarded-video events from the network service to whoever registered on the static
 * VideoDone, and passes load and show requests the other way. start() looks up the service and
 * subscribes to its events before the first load request, so even an immediate answer finds its
 * handler. A Rewarded event raises true and a Closed event raises false, so a handler can hear
 * both for one video. Closing also sets the flag that makes Ads_Script::update() ask for the next
 * video.
 */
#include "game/ads/AdsClient.h"

#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "game/ads/Ads_Script.h"
#include "game/ads/GlobalValues.h"

#include <algorithm>
#include <charconv>

namespace tessavel {

VideoWatchedEvent AdsClient::VideoDone;

// A plain function takes precedence and needs no component. Otherwise the target is looked up at
// call time: one that is gone or has no object is skipped silently, and only a live one lacking
// the operation is logged.
void VideoWatched::operator()(bool status) const {
    if (function) {
        function(status);
        return;
    }
    Component* c = target.get();
    if (!c || !c->hasObject()) return;
    if (!c->engine().callOperation(*c, operation, Value(status)))
        Log::error("VideoDone: " + std::string(c->typeName()) + " has no operation " + operation + "(bool)");
}

// When the exchange fails, `old` holds the list now in place, so the next pass copies that one and
// no concurrent change is lost. Duplicates are kept: a handler added twice runs twice per raise.
void VideoWatchedEvent::add(const VideoWatched& handler) {
    auto old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto copy = std::make_shared<List>(*old);
        copy->push_back(handler);
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(old, next));
}

bool VideoWatchedEvent::remove(const VideoWatched& handler) {
    auto old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto copy = std::make_shared<List>(*old);
        auto it = std::find(copy->rbegin(), copy->rend(), handler);
        if (it == copy->rend()) return false;
        // A reverse iterator's base() lies one past its element, so stepping on first gives the
        // forward iterator to the match. Removing A from [A, B, A] erases index 2 and leaves [A,
        // B].
        copy->erase(std::next(it).base());
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(old, next));
    return true;
}

bool VideoWatchedEvent::empty() const { return list_.load()->empty(); }
std::size_t VideoWatchedEvent::size() const { return list_.load()->size(); }

void VideoWatchedEvent::raise(bool status) const {
    // This shared pointer keeps the list alive while handlers swap in new ones; an entry removed
    // during the raise is still called.
    const auto list = list_.load();
    for (const VideoWatched& handler : *list) handler(status);
}

// Stores an empty list, not null, because the other methods dereference the pointer without a
// check.
void VideoWatchedEvent::clear() { list_.store(std::make_shared<const List>()); }

void AdsClient::describe(TypeBuilder<AdsClient>& type) {
    type.op("RequestRewardBasedVideo", &AdsClient::RequestRewardBasedVideo)
        .op("ShowRewardBasedVideo", &AdsClient::ShowRewardBasedVideo)
        .staticProperty<int>("VideoDoneCount", [] { return static_cast<int>(VideoDone.size()); }, nullptr);
}

void AdsClient::start() {
    // Stays null when there is no such service, which the request and show methods check for.
    rewardBasedVideo = engine().service<RewardedVideo>();
    if (!rewardBasedVideo) {
        Log::error("AdsClient: no rewarded-video network; no video will load");
        return;
    }
    using Handler = void (AdsClient::*)(const RewardedVideoEventArgs&);
    const std::pair<RewardedVideoEvent, Handler> handlers[] = {
        {RewardedVideoEvent::Loaded, &AdsClient::HandleRewardBasedVideoLoaded},
        {RewardedVideoEvent::FailedToLoad, &AdsClient::HandleRewardBasedVideoFailedToLoad},
        {RewardedVideoEvent::Opening, &AdsClient::HandleRewardBasedVideoOpened},
        {RewardedVideoEvent::Started, &AdsClient::HandleRewardBasedVideoStarted},
        {RewardedVideoEvent::Rewarded, &AdsClient::HandleRewardBasedVideoRewarded},
        {RewardedVideoEvent::Closed, &AdsClient::HandleRewardBasedVideoClosed},
        {RewardedVideoEvent::LeftApplication, &AdsClient::HandleRewardBasedVideoLeftApplication},
    };
    // Through a handle: the network may outlive this component (a test's engine).
    // A plain pair, not a structured binding: clang before 16 cannot capture a binding.
    for (const auto& entry : handlers)
        rewardBasedVideo->on(entry.first, [self = Handle<AdsClient>(this), handler = entry.second](const RewardedVideoEventArgs& args) {
            if (AdsClient* client = self.get()) (client->*handler)(args);
        });
    RequestRewardBasedVideo();
}

void AdsClient::RequestRewardBasedVideo() {
    // The ad unit id is read at each request, so a changed videoID counts from the next load.
    if (rewardBasedVideo) rewardBasedVideo->load(createAdRequest(), GlobalValues::videoID);
}

AdRequest AdsClient::createAdRequest() {
    AdRequest request;
    request.addExtra("is_designed_for_families", "true");
    return request;
}

void AdsClient::ShowRewardBasedVideo() {
    // A request that comes too early is logged and dropped, not queued, and VideoDone is not
    // raised for it.
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show(engine());
    else Log::diagnostic("Reward based video ad is not ready yet.");
}

void AdsClient::HandleRewardBasedVideoLoaded(const RewardedVideoEventArgs&) {
    Log::diagnostic("HandleRewardBasedVideoLoaded event received.");
}

void AdsClient::HandleRewardBasedVideoFailedToLoad(const RewardedVideoEventArgs& args) {
    Log::diagnostic("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}

void AdsClient::HandleRewardBasedVideoOpened(const RewardedVideoEventArgs&) {
    Log::diagnostic("HandleRewardBasedVideoOpened event received");
}

void AdsClient::HandleRewardBasedVideoStarted(const RewardedVideoEventArgs&) {
    Log::diagnostic("HandleRewardBasedVideoStarted event received");
}

void AdsClient::HandleRewardBasedVideoRewarded(const RewardedVideoEventArgs& args) {
    if (!VideoDone.empty()) VideoDone.raise(true);
    Log::diagnostic("Rewarded..");
    // The shortest decimal that reads back to the amount: 10, 0.5.
    char amount[32];
    // The text is taken up to the returned end pointer, so it needs no terminating zero.
    const auto end = writeShortest(amount, amount + sizeof amount, args.rewardAmount).ptr;
    Log::diagnostic("HandleRewardBasedVideoRewarded event received for " + std::string(amount, end) + " " + args.rewardType);
}

void AdsClient::HandleRewardBasedVideoClosed(const RewardedVideoEventArgs&) {
    // Set before the raise, so handlers already see it. The false that follows comes even after an
    // earned reward, so it does not take back an earlier true.
    Ads_Script::Reward_Video_Shown = true;
    if (!VideoDone.empty()) VideoDone.raise(false);
    Log::diagnostic("HandleRewardBasedVideoClosed event received");
}

void AdsClient::HandleRewardBasedVideoLeftApplication(const RewardedVideoEventArgs&) {
    Log::diagnostic("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace tessavel
