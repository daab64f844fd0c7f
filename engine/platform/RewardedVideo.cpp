/*
 * Runs the rewarded-video event queue and a simulated network on top of it. Events are queued
 * under a lock and handed to the handlers in a batch when a frame begins. The simulation is a
 * small state machine: a load starts a timer, frames run it down to loaded or failed, showing a
 * loaded video builds an overlay with its own countdown, and ending it returns to idle, so each
 * showing needs a new load. The overlay's close button and the countdown meet in the same state,
 * which keeps the reward and the close from being reported twice.
 */
#include "engine/platform/RewardedVideo.h"

#include "engine/core/Binding.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace tessavel {

// The handler list has no lock, unlike the queue, so add handlers on the thread that delivers
// events.
void RewardedVideo::on(RewardedVideoEvent event, Handler handler) { handlers_.emplace_back(event, std::move(handler)); }

void RewardedVideo::post(RewardedVideoEvent event, RewardedVideoEventArgs args) {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(event, std::move(args));
}

void RewardedVideo::deliver() {
    std::vector<std::pair<RewardedVideoEvent, RewardedVideoEventArgs>> events;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock and calling handlers outside it lets a handler post without
        // deadlocking. What it posts goes into the emptied queue and waits for the next delivery.
        events.swap(queue_);
    }
    for (const auto& [event, args] : events) {
        // A copy: a handler may add handlers.
        const auto handlers = handlers_;
        // The list is copied afresh for each event, so a handler added during one event misses
        // that event but gets later ones of the same batch.
        for (const auto& [kind, handler] : handlers)
            if (kind == event) handler(args);
    }
}

void RewardedVideo::beginFrame(Engine&) { deliver(); }

double RewardedVideo::secondsUntilDue(const Engine& engine) const {
    std::lock_guard lock(mutex_);
    // A queued event makes the next frame due at once, so it is not left waiting while the engine
    // idles.
    return queue_.empty() ? EngineSystem::secondsUntilDue(engine) : 0.0;
}

void RewardedVideoOverlay::describe(TypeBuilder<RewardedVideoOverlay>& type) {
    // This name must match the op in the binding that show() puts on the close button.
    type.op("closeVideo", &RewardedVideoOverlay::closeVideo);
}

void RewardedVideoOverlay::closeVideo() {
    if (auto network = network_.lock()) network->finish(false);
}

SimulatedRewardedVideo::SimulatedRewardedVideo(Mode mode, std::string failMessage, double loadSeconds, double videoSeconds)
    : mode_(mode), failMessage_(std::move(failMessage)), loadSeconds_(loadSeconds), videoSeconds_(videoSeconds) {}

std::shared_ptr<SimulatedRewardedVideo> SimulatedRewardedVideo::fromOption(const std::string& option) {
    if (option == "never") return std::make_shared<SimulatedRewardedVideo>(Mode::Never);
    // The text after the five-character prefix is the message: "fail:no fill" gives "no fill". A
    // bare "fail" has no colon and falls through to Ready.
    if (option.rfind("fail:", 0) == 0) return std::make_shared<SimulatedRewardedVideo>(Mode::Fail, option.substr(5));
    return std::make_shared<SimulatedRewardedVideo>(Mode::Ready);
}

void SimulatedRewardedVideo::load(const AdRequest& request, const std::string& adUnitId) {
    // Recorded before the state check, so a request ignored during a showing is listed too.
    loads_.emplace_back(request, adUnitId);
    // A video on screen is not replaced; its close lets the game ask again.
    if (state_ == State::Showing) return;
    // A load while one is running restarts the delay, and a load after a finished one gives up the
    // loaded video until the delay has passed again.
    state_ = State::Loading;
    loadLeft_ = loadSeconds_;
}

void SimulatedRewardedVideo::show(Engine& engine) {
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    rewarded_ = false;
    videoLeft_ = videoSeconds_;

    SceneObject* root = engine.createObject("RewardedVideoOverlay");
    root->transform().enableRect();
    root->transform().setSize({720.0f, 1280.0f});
    root->transform().setLocalPosition({360.0f, 640.0f, 0.0f});
    auto& canvas = root->addComponent<Canvas>();
    canvas.renderMode = RenderMode::Overlay;
    canvas.sortOrder = kOverlaySortOrder;
    auto child = [](SceneObject* parent, const char* name, glm::vec2 size, glm::vec2 at) {
        SceneObject* o = parent->createChild(name);
        o->transform().enableRect();
        o->transform().setSize(size);
        o->transform().setLocalPosition({at.x, at.y, 0.0f});
        return o;
    };
    // The backdrop is a hit target, so nothing under the video takes a touch.
    auto& backdrop = child(root, "Backdrop", {720.0f, 1280.0f}, {0.0f, 0.0f})->addComponent<Image>();
    backdrop.color = {0.05f, 0.05f, 0.08f, 0.96f};
    auto& title = child(root, "Title", {640.0f, 80.0f}, {0.0f, 120.0f})->addComponent<Text>();
    title.text = "Rewarded video";
    title.fontSize = 48.0f;
    title.color = {1, 1, 1, 1};
    title.bold = true;
    child(root, "Countdown", {640.0f, 60.0f}, {0.0f, 20.0f})->addComponent<Text>().color = {0.85f, 0.85f, 0.9f, 1};
    SceneObject* close = child(root, "Close", {96.0f, 96.0f}, {290.0f, 560.0f});
    close->addComponent<Image>().color = {0.3f, 0.3f, 0.35f, 1};
    auto& control = close->addComponent<RewardedVideoOverlay>();
    // Weak, so the overlay does not keep the network alive. The network must be owned by a
    // shared_ptr, or this stays empty and the button does nothing.
    control.network_ = weak_from_this();
    Binding binding;
    binding.target = close->handle();
    binding.component = std::string(RewardedVideoOverlay::kTypeName);
    binding.op = "closeVideo";
    close->addComponent<Button>().onClick.push_back(binding);
    auto& cross = child(close, "Label", {96.0f, 96.0f}, {0.0f, 0.0f})->addComponent<Text>();
    cross.text = "X";
    cross.fontSize = 48.0f;
    cross.color = {1, 1, 1, 1};
    engine.keepAcrossLoads(*root);
    // Set before updateCountdown(), which finds the label through this handle.
    overlay_ = root->handle();
    updateCountdown();

    post(RewardedVideoEvent::Opening);
    post(RewardedVideoEvent::Started);
}

bool SimulatedRewardedVideo::finish(bool watched) {
    if (state_ != State::Showing) return false;
    if (watched && !rewarded_) {
        // Skipped when the countdown has already paid out, so finishing a fully watched video
        // posts no second reward.
        rewarded_ = true;
        post(RewardedVideoEvent::Rewarded, {{}, kRewardType, kRewardAmount});
    }
    if (SceneObject* o = overlay_.get())
        if (Engine* engine = o->engine()) engine->destroy(*o);
    overlay_ = nullptr;
    state_ = State::Idle;
    post(RewardedVideoEvent::Closed);
    return true;
}

// The small subtraction absorbs rounding: 4.2 shows 5, while 4.0000005 left over from adding up
// frames shows 4, not 5.
double SimulatedRewardedVideo::countdownSeconds() const { return std::ceil(std::max(0.0, videoLeft_ - 1e-6)); }

void SimulatedRewardedVideo::updateCountdown() {
    SceneObject* o = overlay_.get();
    SceneObject* label = o ? o->findChild("Countdown") : nullptr;
    Text* text = label ? label->getComponent<Text>() : nullptr;
    if (!text) return;
    text->text = rewarded_ ? "Reward earned: close the video"
                           : "Reward in " + std::to_string(static_cast<int>(countdownSeconds())) + " s";
}

double SimulatedRewardedVideo::secondsUntilDue(const Engine& engine) const {
    double due = RewardedVideo::secondsUntilDue(engine);
    if (state_ == State::Loading && mode_ != Mode::Never) due = std::min(due, std::max(0.0, loadLeft_));
    // Time until the shown number changes: with 4.3 s left the label says 5 and turns to 4 after
    // 4.3 - (5 - 1) = 0.3 s.
    if (state_ == State::Showing && !rewarded_)
        due = std::min(due, std::max(0.0, videoLeft_ - (countdownSeconds() - 1.0)));
    return due;
}

void SimulatedRewardedVideo::beginFrame(Engine& engine) {
    const double dt = engine.clock().unscaledDeltaTime();
    if (state_ == State::Loading && mode_ != Mode::Never) {
        loadLeft_ -= dt;
        if (loadLeft_ <= 0) {
            if (mode_ == Mode::Ready) {
                state_ = State::Loaded;
                post(RewardedVideoEvent::Loaded);
            } else {
                state_ = State::Failed;
                post(RewardedVideoEvent::FailedToLoad, {failMessage_, {}, 0});
            }
        }
    } else if (state_ == State::Showing) {
        if (!overlay_) {
            // The overlay went with something else (a new engine scene): still one close.
            finish(false);
        } else if (!rewarded_) {
            videoLeft_ -= dt;
            if (videoLeft_ <= 0) {
                rewarded_ = true;
                post(RewardedVideoEvent::Rewarded, {{}, kRewardType, kRewardAmount});
            }
            updateCountdown();
        }
    }
    // Comes last, so an outcome posted above reaches its handlers in this same frame.
    deliver();
}

void setUpRewardedVideo(Engine& engine, const std::string& adsOption) {
    auto network = SimulatedRewardedVideo::fromOption(adsOption);
    engine.setService<RewardedVideo>(network);
    engine.setService<SimulatedRewardedVideo>(network);
    engine.addSystem(network);
}

} // namespace tessavel
