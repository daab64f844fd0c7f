/*
 * Translates keys to names and back through one table, so both directions agree.
 */
#include "engine/ui/KeyInput.h"

#include <array>
#include <utility>

namespace tessavel {

namespace {
constexpr std::array<std::pair<UiKey, std::string_view>, 7> kNames{{
    {UiKey::Up, "up"},
    {UiKey::Down, "down"},
    {UiKey::Left, "left"},
    {UiKey::Right, "right"},
    {UiKey::Press, "enter"},
    {UiKey::Next, "tab"},
    {UiKey::Previous, "shift+tab"},
}};
} // namespace

// A key without a table entry gives an empty view.
std::string_view uiKeyName(UiKey key) {
    for (const auto& [k, name] : kNames)
        if (k == key) return name;
    return {};
}

// The match is exact: "up" is found, "Up" gives nullopt.
std::optional<UiKey> uiKeyFromName(std::string_view name) {
    for (const auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

} // namespace tessavel
