#include "engine/ui/FocusNavigator.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <limits>
#include <optional>

namespace tessavel {

namespace {

// Centres closer than this vertically are one row of the reading order.
constexpr float kRowTolerance = 12.0f;

template <class Interface, class F>
void forEachActive(const Engine& engine, F&& f) {
    for (SceneObject* root : engine.roots()) {
        root->visit(
            [&](SceneObject& o) {
                for (std::size_t i = 0; i < o.componentCount(); ++i) {
                    Component* c = o.component(i);
                    if (!c->isActiveAndEnabled()) continue;
                    // The interfaces do not derive from Component, so this casts across the bases
                    // of the concrete class, and the callback gets both views of it.
                    if (auto* as = dynamic_cast<Interface*>(c)) f(*c, *as);
                }
            },
            false);
    }
}

// The search starts at the parent, so a scroll view on the object itself does not count, and a
// disabled one is passed over for the next further up.
ScrollView* enclosingScrollView(const SceneObject& object) {
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        ScrollView* scroll = o->getComponent<ScrollView>();
        if (scroll && scroll->isActiveAndEnabled()) return scroll;
    }
    return nullptr;
}

Focusable* focusableOf(Component* c) { return c ? dynamic_cast<Focusable*>(c) : nullptr; }

// The hit is often a child, such as a label on a button, so descendants count; hitting nothing
// gives false.
bool inside(const SceneObject* hit, const SceneObject* object) {
    return hit && object && (hit == object || hit->isDescendantOf(object));
}

} // namespace

ScreenBox screenBoxOf(const SceneObject& object) {
    const Transform& t = object.transform();
    if (!t.hasRect()) return {};
    const glm::mat4 world = t.localToWorld();
    const glm::vec2 lo = t.rectMin(), hi = t.rectMax();
    // The box starts inside out so that the first corner sets both ends. All four corners are
    // needed because a rotated rect can have its extremes at any of them.
    ScreenBox box{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec2 corner : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
        const glm::vec4 p = world * glm::vec4(corner, 0.0f, 1.0f);
        box.min = glm::min(box.min, glm::vec2(p));
        box.max = glm::max(box.max, glm::vec2(p));
    }
    return box;
}

bool pointerCanReach(const Engine& engine, const SceneObject& object) {
    const EventSystem* events = engine.service<EventSystem>();
    if (!events) return true;
    // The object's own position is not tested here, since an entry scrolled out of sight must
    // still be able to take the focus.
    if (const ScrollView* scroll = enclosingScrollView(object)) {
        const SceneObject* view = scroll->viewport ? scroll->viewport.get() : &scroll->object();
        const SceneObject* hit = events->hitTest(engine, screenBoxOf(*view).centre());
        return inside(hit, view) || inside(hit, &scroll->object());
    }
    return inside(events->hitTest(engine, screenBoxOf(object).centre()), &object);
}

FocusNavigator::FocusNavigator() : ring_(std::make_unique<FocusRing>()) {}
// Defined here, where FocusRing is a complete type, because the unique_ptr has to delete it.
FocusNavigator::~FocusNavigator() = default;

SceneObject* FocusNavigator::ringObject() const { return ring_->root(); }

namespace {

// Sorts into reading order by `centre`: rows from the top (centres within the tolerance of a
// row's first), each from the left.
template <class Entry>
void sortReadingOrder(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.centre.y > b.centre.y; });
    for (std::size_t first = 0; first < entries.size();) {
        std::size_t end = first + 1;
        while (end < entries.size() && entries[first].centre.y - entries[end].centre.y <= kRowTolerance) ++end;
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Entry& a, const Entry& b) { return a.centre.x < b.centre.x; });
        first = end;
    }
}

struct OrderEntry {
    Component* component = nullptr;
    glm::vec2 centre{0.0f};
    // Within a scroll view: the scroll view, and the centre in its content's own space.
    const ScrollView* scroll = nullptr;
    glm::vec2 inContent{0.0f};
};

// Where a scroll view's content lies now: what scrolling adds to everything inside it.
glm::vec2 contentOffset(const ScrollView& scroll) {
    const SceneObject* content = scroll.content ? scroll.content.get() : nullptr;
    return content ? glm::vec2(content->transform().position()) : glm::vec2(0.0f);
}

// Reading order that scrolling does not change: a scroll view's things stand together where its
// viewport lies among the fixed things, in the reading order of the content they belong to.
std::vector<Component*> readingOrder(std::vector<OrderEntry> found) {
    struct Unit {
        glm::vec2 centre;
        std::vector<OrderEntry> members;
    };
    std::vector<Unit> units;
    for (OrderEntry& e : found) {
        if (!e.scroll) {
            units.push_back({e.centre, {e}});
            continue;
        }
        auto it = std::find_if(units.begin(), units.end(), [&](const Unit& u) { return u.members.front().scroll == e.scroll; });
        if (it == units.end()) {
            const SceneObject* view = e.scroll->viewport ? e.scroll->viewport.get() : &e.scroll->object();
            units.push_back({screenBoxOf(*view).centre(), {}});
            it = units.end() - 1;
        }
        e.centre = e.inContent;
        it->members.push_back(e);
    }
    sortReadingOrder(units);
    std::vector<Component*> out;
    out.reserve(found.size());
    for (Unit& u : units) {
        sortReadingOrder(u.members);
        for (const OrderEntry& e : u.members) out.push_back(e.component);
    }
    return out;
}

} // namespace

std::vector<Component*> FocusNavigator::candidates(const Engine& engine) const { return order(engine, false); }

std::vector<Component*> FocusNavigator::order(const Engine& engine, bool withSequences) const {
    std::vector<OrderEntry> found;
    forEachActive<Focusable>(engine, [&](Component& c, Focusable& f) {
        // A sequence keeps its own place whichever of its stops holds the focus.
        auto* sequence = withSequences ? dynamic_cast<FocusSequence*>(&c) : nullptr;
        ScreenBox box;
        if (sequence) box = sequence->sequenceBox();
        else if (f.canTakeFocus()) box = f.focusBox();
        else return;
        if (sequence && box.empty()) return;
        OrderEntry e{&c, box.centre()};
        if (const ScrollView* scroll = enclosingScrollView(c.object())) {
            e.scroll = scroll;
            e.inContent = e.centre - contentOffset(*scroll);
        }
        found.push_back(e);
    });
    return readingOrder(std::move(found));
}

bool FocusNavigator::stillFocusable(const Engine&) const {
    Component* c = focus_.get();
    Focusable* f = focusableOf(c);
    return f && c->isActiveAndEnabled() && f->canTakeFocus();
}

Component* FocusNavigator::startingFocus(const Engine& engine) {
    if (stillFocusable(engine)) return focus_.get();
    // Back to what held the focus before a panel opened over it, once the panel has closed.
    for (std::size_t i = covered_.size(); i-- > 0;) {
        Component* c = covered_[i].get();
        Focusable* f = focusableOf(c);
        if (f && c->isActiveAndEnabled() && f->canTakeFocus()) {
            // Drops the entry being restored together with the later ones, which were just found
            // unable to take the focus.
            covered_.resize(i);
            return c;
        }
    }
    if (focus_) {
        if (covered_.size() == kMaxCovered) covered_.erase(covered_.begin());
        covered_.push_back(focus_);
    }
    const std::vector<Component*> all = candidates(engine);
    // The selected object counts only if it is among the candidates, so a covered or disabled
    // button is not chosen.
    if (const EventSystem* events = engine.service<EventSystem>(); events && events->selected())
        for (Component* c : all)
            if (&c->object() == events->selected()) return c;
    return all.empty() ? nullptr : all.front();
}

void FocusNavigator::focusOn(Engine&, Component* component) {
    focus_ = ComponentHandle(component);
    if (!component) return;
    // A button of a scroll view that lies outside it is scrolled into view.
    if (ScrollView* scroll = enclosingScrollView(component->object())) scroll->scrollToShow(component->object());
}

// A component that is not Focusable is treated like null. covered_ is kept, so the next key may
// return to something held earlier.
void FocusNavigator::setFocus(Engine& engine, Component* focusable) {
    if (!focusableOf(focusable)) {
        focus_ = nullptr;
        shown_ = false;
        ring_->hide();
        return;
    }
    focusOn(engine, focusable);
    // Whether the component can take the focus is not checked here; endFrame() does that before it
    // places the ring.
    shown_ = true;
}

void FocusNavigator::beginFrame(Engine& engine) {
    // This comes before the keys, so a key queued in the same frame as a press finds the ring
    // hidden and only shows it again.
    if (const EventSystem* events = engine.service<EventSystem>(); events && events->pressCount() != pressesSeen_) {
        pressesSeen_ = events->pressCount();
        if (shown_) {
            shown_ = false;
            ring_->hide();
        }
    }
    KeyInput* input = engine.service<KeyInput>();
    if (!input || input->empty()) return;
    for (UiKey key : input->take()) handle(engine, key);
}

void FocusNavigator::handle(Engine& engine, UiKey key) {
    bool taken = false;
    forEachActive<KeyHandler>(engine, [&](Component&, KeyHandler& h) {
        // The visit cannot stop early, so the flag keeps later handlers from seeing a key that was
        // taken.
        if (!taken) taken = h.onKey(key);
    });
    if (taken) return;
    if (!shown_ || !stillFocusable(engine)) {
        if (Component* start = startingFocus(engine)) {
            focusOn(engine, start);
            shown_ = true;
        }
        return;
    }
    // The check above guarantees a live Focusable in focus_, which move() and the press use
    // without testing for null.
    switch (key) {
    case UiKey::Up: move(engine, {0.0f, 1.0f}); break;
    case UiKey::Down: move(engine, {0.0f, -1.0f}); break;
    case UiKey::Left: move(engine, {-1.0f, 0.0f}); break;
    case UiKey::Right: move(engine, {1.0f, 0.0f}); break;
    case UiKey::Press: focusableOf(focus_.get())->pressFocused(); break;
    case UiKey::Next: step(engine, 1); break;
    case UiKey::Previous: step(engine, -1); break;
    }
}

void FocusNavigator::move(Engine& engine, glm::vec2 direction) {
    // Distances along the direction and across it, from the focus's leading edge.
    const ScreenBox from = focusableOf(focus_.get())->focusBox();
    const glm::vec2 across(std::fabs(direction.y), std::fabs(direction.x));
    // Projects a box onto an axis so that larger always means further ahead. Going down, a box
    // from y 100 to 140 becomes -140 to -100, which is why the ends are put in order again.
    auto span = [](const ScreenBox& box, glm::vec2 axis) {
        const float a = glm::dot(box.min, axis), b = glm::dot(box.max, axis);
        return std::pair{std::min(a, b), std::max(a, b)};
    };
    const auto [fromBack, fromFront] = span(from, direction);
    const auto [fromLo, fromHi] = span(from, across);
    struct Place {
        Component* component = nullptr;
        bool inLine = false;
        float gap = 0, toFarEdge = 0, weighted = 0;
    };
    std::optional<Place> best;
    // A thing in line with the focus wins over one off to the side unless that one lies wholly
    // nearer; sideways, in line always wins. Otherwise the nearest, the gap along the
    // direction weighing more than the offset across it.
    auto beats = [&](const Place& a, const Place& b) {
        if (a.inLine != b.inLine) {
            const Place& lined = a.inLine ? a : b;
            const Place& other = a.inLine ? b : a;
            // Going up or down, an in-line thing at gap 50 wins outright over one whose far edge
            // is at 60. If that far edge is at 40, the weights decide instead, and the in-line one
            // may still win.
            if (direction.x != 0.0f || lined.gap < other.toFarEdge) return a.inLine;
        }
        return a.weighted < b.weighted;
    };
    for (Component* c : candidates(engine)) {
        if (c == focus_.get()) continue;
        const ScreenBox box = focusableOf(c)->focusBox();
        const auto [back, front] = span(box, direction);
        // It must reach past the focus in that direction.
        if (!((fromBack < back || fromFront <= back) && fromFront < front)) continue;
        const auto [lo, hi] = span(box, across);
        // Boxes that merely touch across the direction are not in line. The far edge is at least
        // 1, so an in-line thing with gap 0 always wins over one to the side.
        Place place{c, lo < fromHi && hi > fromLo, std::max(0.0f, back - fromFront), std::max(1.0f, front - fromFront), 0.0f};
        const float sideways = glm::dot(box.centre() - from.centre(), across);
        // A gap of 10 straight ahead weighs 1300, slightly more than an offset of 36 with no gap,
        // 1296.
        place.weighted = 13.0f * place.gap * place.gap + sideways * sideways;
        // Ties keep the earlier in reading order.
        if (!best || beats(place, *best)) best = place;
    }
    if (best) focusOn(engine, best->component);
}

void FocusNavigator::step(Engine& engine, int by) {
    // A sequence holding the focus walks its own stops first.
    Component* from = focus_.get();
    if (auto* sequence = dynamic_cast<FocusSequence*>(from); sequence && stillFocusable(engine) && sequence->stepSequence(by)) {
        shown_ = true;
        return;
    }
    const std::vector<Component*> all = order(engine, true);
    if (all.empty()) return;
    const auto it = std::find(all.begin(), all.end(), from);
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    const std::ptrdiff_t at = it == all.end() ? (by > 0 ? -1 : n) : it - all.begin();
    // On to the next thing that takes the focus, entering a sequence at its near end.
    for (std::ptrdiff_t i = 1; i <= n; ++i) {
        Component* next = all[static_cast<std::size_t>(((at + by * i) % n + n) % n)];
        if (auto* sequence = dynamic_cast<FocusSequence*>(next)) {
            if (!sequence->enterSequence(by)) continue;
        } else {
            focusOn(engine, next);
        }
        shown_ = true;
        return;
    }
}

void FocusNavigator::endFrame(Engine& engine) {
    if (!shown_) return;
    if (!stillFocusable(engine)) {
        Component* next = startingFocus(engine);
        if (!next) {
            // shown_ stays true, so each later frame searches again and the ring returns without a
            // key.
            ring_->hide();
            return;
        }
        focusOn(engine, next);
    }
    ring_->show(engine, focusableOf(focus_.get())->focusBox());
}

void FocusNavigator::sceneChanged(Engine&) {
    focus_ = nullptr;
    // startingFocus() looks here before the candidates, so entries from the old scene must not
    // remain.
    covered_.clear();
}

} // namespace tessavel
