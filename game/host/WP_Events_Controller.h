#pragma once
// The bridge to a host that embeds the game: the game announces the player's requests to
// share, rate and like the app through three static events, and a host that wants to carry
// them out its own way attaches handlers to them. The game attaches none, so without a
// host each request only writes its log line. `can_exit` lets a host hold back the home
// screen's back-key quit; nothing in the game changes it.

#include "engine/core/AtomicShared.h"
#include "engine/core/Component.h"

#include <atomic>
#include <memory>
#include <vector>

namespace tessavel {

// One handler of a host event: an operation called on its target with the sender and the
// event's arguments (the bridge passes none for both). Two handlers are equal when both
// target and operation are.
struct HostHandler {
    using Operation = void (*)(void* target, const void* sender, const void* args);
    void* target = nullptr;
    Operation operation = nullptr;

    bool operator==(const HostHandler&) const = default;

    // The handler that calls `Method(sender, args)` on `object`.
    template <auto Method, class T>
    static HostHandler of(T& object) {
        return {&object, [](void* target, const void* sender, const void* args) { (static_cast<T*>(target)->*Method)(sender, args); }};
    }
};

// An ordered multicast list of handlers. Adding appends; removing takes out the most
// recently added equal handler, if any; raising calls every handler in the order they were
// added. Adding and removing install a new list atomically, so they are safe from any
// thread, and a raise walks the list it read when it began: a handler that removes itself
// or another during a raise does not change that raise.
class HostEvent {
public:
    void add(HostHandler handler);
    void remove(HostHandler handler);
    // Calls every handler with (none, none); returns how many were called. A handler's
    // exception is not caught: it ends the raise.
    std::size_t raise() const;
    std::size_t size() const;
    // Removes every handler (tests, and a host that detaches).
    void clear();

private:
    using List = std::vector<HostHandler>;
    template <class Change>
    void update(Change change);

    AtomicShared<const List> list_{std::make_shared<const List>()};
};

class WP_Events_Controller : public Component {
    TESSAVEL_COMPONENT(WP_Events_Controller)
public:
    static HostEvent shareUs;
    static HostEvent rateUs;
    static HostEvent likeUs;
    // While true the back key on the home screen quits the app.
    static bool can_exit;

    // Each writes its log line, then raises its event.
    static void FireShareUs();
    static void FireRateUs();
    static void FireLikeUs();

    void ShareApp();
    void RateUs();
    void FBShareApplication();
};

} // namespace tessavel
