// What the window's keyboard and game controller events mean to play without a pointer.

#include "engine/backend/sdl/SdlKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessavel {
namespace {

// The event starts zeroed, so what a case does not set, such as the window's ID, is 0. By default
// it stands for a first press with no modifier held.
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

// Folds the outcomes of a translation into one string that the table can compare. No key at all
// gives "none", and the back flag is looked at before the key, so key->key counts only when back
// is false.
std::string meaning(const SDL_Event& event) {
    const std::optional<SdlKey> key = translateSdlKey(event);
    if (!key) return "none";
    return key->back ? "back" : std::string(uiKeyName(key->key));
}

class SdlKeyMeaning : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMeaning, IsTheKeyOfPlayWithoutAPointer) { EXPECT_EQ(meaning(GetParam().event), GetParam().means); }

// Starts from the matching key press and changes only the type, so the KeyUpIsNothing case differs
// from Enter in nothing else.
SDL_Event keyUp(SDL_Keycode code) {
    SDL_Event e = keyDown(code);
    e.type = SDL_KEYUP;
    return e;
}

// Auto-repeat is kept for arrows only: SDLK_DOWN with repeat 1 still means "down", while held
// Enter and Tab give "none". Each name becomes part of a test's name, so it must be unique and
// made of letters, digits or underscores.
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

// A controller plugged in and out while the game runs, through SDL's own virtual device: it
// is opened when SDL announces it, its A button comes through as a press, and it is closed
// when it goes.
TEST(GameControllers, OpenAControllerAsItComesAndCloseItAsItGoes) {
    // Set before the subsystem starts, because SDL picks its joystick drivers while starting.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no game controller support: " << SDL_GetError();
    {
        // The inner scope destroys the controllers before SDL_QuitSubSystem below shuts down the
        // subsystem they belong to.
        GameControllers controllers;
        std::vector<std::string> meanings;
        // Reads the devices, then empties the event queue. Events that handle() takes go no
        // further; of the rest only button presses are translated, so a release adds nothing to
        // meanings.
        auto pump = [&] {
            SDL_GameControllerUpdate();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (controllers.handle(event)) continue;
                if (event.type == SDL_CONTROLLERBUTTONDOWN) meanings.push_back(meaning(event));
            }
        };
        // Six axes, every standard button and no hats. The result is a device index, negative on
        // failure.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pump();
        EXPECT_EQ(controllers.count(), 1u);

        // SDL finds a joystick by instance ID only once it is open, so a device here also shows
        // that the first pump opened it.
        SDL_Joystick* device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(device, nullptr);
        // The virtual button's new state becomes an event only at the next update, hence a pump
        // after each change.
        SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
        pump();
        SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
        pump();
        EXPECT_EQ(meanings, std::vector<std::string>{"enter"});

        // Detaching takes the device index, not the instance ID. The removal reaches the
        // controllers through the next pump.
        SDL_JoystickDetachVirtual(index);
        pump();
        EXPECT_EQ(controllers.count(), 0u);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
} // namespace tessavel
