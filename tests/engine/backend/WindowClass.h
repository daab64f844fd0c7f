#pragma once
// The X11 class of an SDL window (empty when the window is not on X11). Kept apart from the
// tests because the X11 headers SDL_syswm.h brings in define macros that clash with gtest's.

#include <string>

struct SDL_Window;

namespace tessavel::test {
std::string x11WindowClass(SDL_Window* window);
} // namespace tessavel::test
