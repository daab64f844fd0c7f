#include "game/play/PieceKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerRelay.h"
#include "game/board/levelfile/BoardGrid.h"
#include "game/play/ColliderCollision.h"
#include "game/play/Compare.h"
#include "game/play/Drag.h"
#include "game/play/PieceLift.h"

#include <algorithm>
#include <cmath>

namespace tessavel {

void PieceKeys::describe(TypeBuilder<PieceKeys>& type) {
    type.field("board", &PieceKeys::board)
        .field("held", &PieceKeys::held)
        .op("pickNext", &PieceKeys::pickNext)
        .op("pickPrevious", &PieceKeys::pickPrevious)
        .op("drop", &PieceKeys::drop)
        .op("sendBack", &PieceKeys::sendBack);
}

namespace {

std::vector<ColliderCollision*> cellsOf(const SceneObject& piece) { return piece.getComponentsInChildren<ColliderCollision>(false); }

// A lifted piece floats a little up and to the left of the cells it would land on, so its
// shadow falls on them and their landing light shows round it (the probes still find those
// cells: they look under each cell's centre).
constexpr glm::vec2 kFloat{-6.0f, 16.0f};
// And it lets the light through where it covers it.
constexpr float kFloatAlpha = 0.72f;

// The piece's own see-through look while it floats (a fade group made the first time).
void showFloating(SceneObject& piece, bool floating) {
    FadeGroup* fade = piece.getComponent<FadeGroup>();
    if (!fade) {
        if (!floating) return;
        fade = &piece.addComponent<FadeGroup>();
    }
    fade->alpha = floating ? kFloatAlpha : 1.0f;
}

std::uint64_t pressCount(const Engine& engine) {
    const EventSystem* events = engine.service<EventSystem>();
    return events ? events->pressCount() : 0;
}

} // namespace

std::vector<Compare*> PieceKeys::pieces() const {
    std::vector<Compare*> list = object().getComponentsInChildren<Compare>(false);
    // Slots keep their places once the tray is laid out, whatever order a drag left them in.
    auto place = [](const Compare* c) {
        const SceneObject* slot = c->object().parent();
        const glm::vec3 p = slot ? slot->transform().position() : c->transform().position();
        return std::pair{-std::lround(p.y), p.x};
    };
    std::stable_sort(list.begin(), list.end(), [&](const Compare* a, const Compare* b) { return place(a) < place(b); });
    return list;
}

bool PieceKeys::canLift(const Compare& piece) const {
    const EventSystem* events = engine().service<EventSystem>();
    if (events && events->isPressed()) return false;
    // A solved level has no relays left; a panel over the tray takes the touches there.
    const PointerRelay* relay = piece.object().getComponent<PointerRelay>();
    if (!relay || !relay->isActiveAndEnabled()) return false;
    // Until the tray is laid out its rows still arrange their slots, and lifting one (to
    // the front of its row) would move it to another place.
    const SceneObject* slot = piece.object().parent();
    const SceneObject* row = slot ? slot->parent() : nullptr;
    if (row) {
        const auto* rowLayout = row->getComponent<HorizontalLayoutGroup>();
        if (rowLayout && rowLayout->isActiveAndEnabled()) return false;
    }
    const std::vector<ColliderCollision*> cells = cellsOf(piece.object());
    return !cells.empty() && pointerCanReach(engine(), cells.front()->object());
}

bool PieceKeys::gridStep(glm::vec2& origin, glm::vec2& step) const {
    const SceneObject* b = board.get();
    if (!b || b->childCount() < static_cast<std::size_t>(grid::cellCount)) return false;
    const glm::vec3 first = b->child(0)->transform().position();
    const glm::vec3 right = b->child(1)->transform().position();
    const glm::vec3 below = b->child(static_cast<std::size_t>(grid::columns))->transform().position();
    origin = glm::vec2(first);
    step = glm::vec2(right.x - first.x, below.y - first.y);
    return step.x != 0.0f && step.y != 0.0f;
}

void PieceKeys::pickNext() { pick(1); }
void PieceKeys::pickPrevious() { pick(-1); }

void PieceKeys::pick(int by) {
    const std::vector<Compare*> list = pieces();
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    if (n == 0) return;
    auto indexOf = [&](const SceneObject* o) {
        const auto it = std::find_if(list.begin(), list.end(), [o](const Compare* c) { return &c->object() == o; });
        return it == list.end() ? std::ptrdiff_t{-1} : it - list.begin();
    };
    std::ptrdiff_t next = -1;
    if (const std::ptrdiff_t at = indexOf(held.get()); at >= 0) {
        sendBack();
        // Past either end: none lifted.
        next = at + by;
        if (next < 0 || next >= n) return;
    } else {
        // The next piece still in the tray after the one lifted last, round the tray.
        const std::ptrdiff_t last = indexOf(lastLifted_.get());
        const std::ptrdiff_t from = last >= 0 ? last : (by > 0 ? -1 : n);
        for (std::ptrdiff_t i = 1; i <= n && next < 0; ++i) {
            const std::ptrdiff_t k = ((from + by * i) % n + n) % n;
            if (!list[static_cast<std::size_t>(k)]->Replace) next = k;
        }
        if (next < 0) next = ((from + by) % n + n) % n;
    }
    Compare& piece = *list[static_cast<std::size_t>(next)];
    if (canLift(piece)) lift(piece);
}

void PieceKeys::lift(Compare& piece) {
    glm::vec2 origin, step;
    const std::vector<ColliderCollision*> cells = cellsOf(piece.object());
    if (cells.empty() || !gridStep(origin, step)) return;
    if (Drag* drag = piece.object().getComponent<Drag>()) drag->raise();
    else piece.transform().setLocalScale(glm::vec3(1.0f));
    // The cells lie around the piece's pivot at the board's spacing (at board size).
    firstOffset_ = glm::vec2(cells.front()->transform().localPosition());
    cells_.clear();
    for (const ColliderCollision* cell : cells) {
        const glm::vec2 d = glm::vec2(cell->transform().localPosition()) - firstOffset_;
        cells_.push_back({static_cast<int>(std::lround(d.y / step.y)), static_cast<int>(std::lround(d.x / step.x))});
    }
    held = ObjectHandle(&piece.object());
    lastLifted_ = held;
    pressesAtLift_ = pressCount(engine());
    showFloating(piece.object(), true);

    auto fits = [this](int row, int column) {
        return std::all_of(cells_.begin(), cells_.end(), [&](const Offset& o) { return grid::isPlace(row + o.row, column + o.column); });
    };
    if (piece.Replace) {
        // Where it lies on the board.
        const glm::vec2 first = glm::vec2(piece.transform().position()) + firstOffset_;
        const int row = static_cast<int>(std::lround((first.y - origin.y) / step.y));
        const int column = static_cast<int>(std::lround((first.x - origin.x) / step.x));
        if (fits(row, column)) {
            placeAt(row, column);
        } else {
            sendBack(); // not on the grid after all: nothing sensible to hold
            return;
        }
    } else {
        // The first place where it would land, else the first on the grid.
        bool placed = false;
        int firstRow = -1, firstColumn = -1;
        for (int row = 0; row < grid::rows && !placed; ++row) {
            for (int column = 0; column < grid::columns && !placed; ++column) {
                if (!fits(row, column)) continue;
                if (firstRow < 0) firstRow = row, firstColumn = column;
                placeAt(row, column);
                placed = !piece.landingPlace().empty();
            }
        }
        if (!placed && firstRow >= 0) placeAt(firstRow, firstColumn);
    }
    if (FocusNavigator* focus = engine().service<FocusNavigator>()) focus->setFocus(engine(), this);
}

void PieceKeys::placeAt(int row, int column) {
    SceneObject* piece = held.get();
    glm::vec2 origin, step;
    if (!piece || !gridStep(origin, step)) return;
    row_ = row;
    column_ = column;
    const glm::vec2 at =
        origin + glm::vec2(static_cast<float>(column) * step.x, static_cast<float>(row) * step.y) - firstOffset_ + kFloat;
    piece->transform().setPosition({at.x, at.y, 0.0f});
    if (PieceLift* light = piece->getComponent<PieceLift>()) light->lift();
}

bool PieceKeys::moveBy(int columns, int rows) {
    if (!held) return false;
    const int row = row_ + rows, column = column_ + columns;
    for (const Offset& o : cells_)
        if (!grid::isPlace(row + o.row, column + o.column)) return false;
    placeAt(row, column);
    return true;
}

void PieceKeys::drop() {
    SceneObject* piece = held.get();
    if (!piece) return;
    if (Compare* compare = piece->getComponent<Compare>()) compare->compare();
    if (PieceLift* light = piece->getComponent<PieceLift>()) light->settle();
    release();
}

void PieceKeys::sendBack() {
    SceneObject* piece = held.get();
    if (!piece) return;
    if (Compare* compare = piece->getComponent<Compare>()) {
        glm::vec3 sum(0.0f);
        int count = 0;
        for (const ObjectHandle& cell : compare->collideObjects)
            if (cell) sum += cell->transform().position(), ++count;
        // Lying on the board before it was lifted: back onto the cells it still covers.
        if (compare->Replace && count > 0) piece->transform().setPosition(sum / static_cast<float>(count));
        else compare->sendToTray();
    }
    if (PieceLift* light = piece->getComponent<PieceLift>()) light->settle();
    release();
}

void PieceKeys::release() {
    if (SceneObject* piece = held.get()) showFloating(*piece, false);
    held = nullptr;
    cells_.clear();
    if (FocusNavigator* focus = engine().service<FocusNavigator>(); focus && focus->focused() == this) focus->setFocus(engine(), nullptr);
}

bool PieceKeys::onKey(UiKey key) {
    switch (key) {
    case UiKey::Next:
    case UiKey::Previous: {
        // A lifted piece holds the focus: the navigator walks on through the pieces (stepSequence)
        // and past them to the buttons, so Shift+Tab retraces Tab.
        if (held) return false;
        // The ring on something else: the pieces are one place of the Tab order (enterSequence).
        if (const FocusNavigator* focus = engine().service<FocusNavigator>(); focus && focus->ringShown() && focus->focused())
            return false;
        const std::vector<Compare*> list = pieces();
        if (list.empty() || !canLift(*list.front())) return false;
        pick(key == UiKey::Next ? 1 : -1);
        return true;
    }
    case UiKey::Press:
        if (!held) return false;
        drop();
        return true;
    case UiKey::Up: return held ? (moveBy(0, -1), true) : false;
    case UiKey::Down: return held ? (moveBy(0, 1), true) : false;
    case UiKey::Left: return held ? (moveBy(-1, 0), true) : false;
    case UiKey::Right: return held ? (moveBy(1, 0), true) : false;
    }
    return false;
}

ScreenBox PieceKeys::sequenceBox() const {
    const std::vector<Compare*> list = pieces();
    if (std::none_of(list.begin(), list.end(), [this](const Compare* c) { return canLift(*c); })) return {};
    return screenBoxOf(object());
}

bool PieceKeys::enterSequence(int by) {
    const std::vector<Compare*> list = pieces();
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        Compare& piece = *list[static_cast<std::size_t>(by > 0 ? i : n - 1 - i)];
        if (!canLift(piece)) continue;
        sendBack();
        lift(piece);
        return static_cast<bool>(held);
    }
    return false;
}

bool PieceKeys::stepSequence(int by) {
    const std::vector<Compare*> list = pieces();
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    const auto it = std::find_if(list.begin(), list.end(), [this](const Compare* c) { return &c->object() == held.get(); });
    if (it == list.end()) return false;
    const std::ptrdiff_t at = it - list.begin();
    sendBack();
    for (std::ptrdiff_t k = at + by; k >= 0 && k < n; k += by) {
        Compare& piece = *list[static_cast<std::size_t>(k)];
        if (!canLift(piece)) continue;
        lift(piece);
        return static_cast<bool>(held);
    }
    return false;
}

ScreenBox PieceKeys::focusBox() const {
    const SceneObject* piece = held.get();
    if (!piece) return {};
    ScreenBox box;
    bool any = false;
    for (const ColliderCollision* cell : cellsOf(*piece)) {
        const ScreenBox b = screenBoxOf(cell->object());
        if (b.empty()) continue;
        box = any ? ScreenBox{glm::min(box.min, b.min), glm::max(box.max, b.max)} : b;
        any = true;
    }
    return box;
}

void PieceKeys::update() {
    SceneObject* piece = held.get();
    if (!piece) return;
    if (!piece->activeInHierarchy()) {
        release();
        return;
    }
    // The pointer took over: the piece goes back before the pointer's own play goes on.
    if (pressCount(engine()) != pressesAtLift_) sendBack();
}

} // namespace tessavel
