/*
 * Announces the player's requests to whatever handlers a host has attached. A published handler
 * list is never edited: each change copies it, alters the copy and swaps the pointer, so readers
 * need only load it. The component's operations forward to the static Fire functions, which log
 * first and then raise an event that all instances share.
 */
#include "game/host/WP_Events_Controller.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace tessavel {

HostEvent WP_Events_Controller::shareUs;
HostEvent WP_Events_Controller::rateUs;
HostEvent WP_Events_Controller::likeUs;
bool WP_Events_Controller::can_exit = true;

void WP_Events_Controller::describe(TypeBuilder<WP_Events_Controller>& type) {
    type.op("ShareApp", &WP_Events_Controller::ShareApp)
        .op("RateUs", &WP_Events_Controller::RateUs)
        .op("FBShareApplication", &WP_Events_Controller::FBShareApplication)
        .staticField("can_exit", &WP_Events_Controller::can_exit);
}

// `change` can run more than once, each time on a fresh copy, so it must do nothing but edit the
// list it is given.
template <class Change>
void HostEvent::update(Change change) {
    std::shared_ptr<const List> current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        change(*next);
        // On failure `current` is reloaded, and the change is made again from it.
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void HostEvent::add(HostHandler handler) {
    update([&](List& list) { list.push_back(handler); });
}

void HostEvent::remove(HostHandler handler) {
    update([&](List& list) {
        auto last = std::find(list.rbegin(), list.rend(), handler);
        // A reverse iterator's base() lies one past its element, hence the next(). Removing A from
        // A, B, A finds index 2 and erases index 2.
        if (last != list.rend()) list.erase(std::next(last).base());
    });
}

std::size_t HostEvent::raise() const {
    // Holding this pointer keeps the list alive while handlers install others.
    const std::shared_ptr<const List> list = list_.load();
    if (list->empty()) return 0;
    for (const HostHandler& handler : *list) handler.operation(handler.target, nullptr, nullptr);
    return list->size();
}

std::size_t HostEvent::size() const { return list_.load()->size(); }

void HostEvent::clear() { list_.store(std::make_shared<const List>()); }

void WP_Events_Controller::FireShareUs() {
    Log::diagnostic("Opening Share Task.");
    shareUs.raise();
}

void WP_Events_Controller::FireRateUs() {
    Log::diagnostic("Opening Rate Task.");
    rateUs.raise();
}

void WP_Events_Controller::FireLikeUs() {
    Log::diagnostic("Opening Like Task.");
    likeUs.raise();
}

void WP_Events_Controller::ShareApp() { FireShareUs(); }
void WP_Events_Controller::RateUs() { FireRateUs(); }
void WP_Events_Controller::FBShareApplication() { FireLikeUs(); }

} // namespace tessavel
