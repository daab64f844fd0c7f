// What the window's keyboard and game controller events mean to play without a pointer.

#include "engine/backend/sdl/SdlKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace tessavel {
namespace {

SDL_Event keyDown(SDL_Keycode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event padDown(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

struct KeyCase {
    const char* name;
    SDL_Event event;
    // "none", "back", or a key's drive name.
    const char* means;
};

std::string meaning(const SDL_Event& event) {
    const std::optional<SdlKey> key = translateSdlKey(event);
    if (!key) return "none";
    return key->back ? "back" : std::string(uiKeyName(key->key));
}

class SdlKeyMeaning : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMeaning, IsTheKeyOfPlayWithoutAPointer) { EXPECT_EQ(meaning(GetParam().event), GetParam().means); }

SDL_Event keyUp(SDL_Keycode code) {
    SDL_Event e = keyDown(code);
    e.type = SDL_KEYUP;
    return e;
}

const KeyCase kCases[] = {
    {"ArrowUp", keyDown(SDLK_UP), "up"},
    {"ArrowLeft", keyDown(SDLK_LEFT), "left"},
    {"HeldArrowRepeats", keyDown(SDLK_DOWN, KMOD_NONE, true), "down"},
    {"Enter", keyDown(SDLK_RETURN), "enter"},
    {"KeypadEnter", keyDown(SDLK_KP_ENTER), "enter"},
    {"Space", keyDown(SDLK_SPACE), "enter"},
    {"HeldEnterDoesNotPressAgain", keyDown(SDLK_RETURN, KMOD_NONE, true), "none"},
    {"Tab", keyDown(SDLK_TAB), "tab"},
    {"ShiftTab", keyDown(SDLK_TAB, KMOD_LSHIFT), "shift+tab"},
    {"HeldTabDoesNotPickAgain", keyDown(SDLK_TAB, KMOD_NONE, true), "none"},
    {"KeyUpIsNothing", keyUp(SDLK_RETURN), "none"},
    {"OtherKey", keyDown(SDLK_a), "none"},
    {"DpadRight", padDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "right"},
    {"DpadDown", padDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "down"},
    {"PadA", padDown(SDL_CONTROLLER_BUTTON_A), "enter"},
    {"PadB", padDown(SDL_CONTROLLER_BUTTON_B), "back"},
    {"RightShoulder", padDown(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "tab"},
    {"LeftShoulder", padDown(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "shift+tab"},
    {"PadStart", padDown(SDL_CONTROLLER_BUTTON_START), "none"},
};
INSTANTIATE_TEST_SUITE_P(Events, SdlKeyMeaning, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessavel
