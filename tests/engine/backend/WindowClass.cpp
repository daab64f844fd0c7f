#include "tests/engine/backend/WindowClass.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace tessavel::test {

std::string x11WindowClass(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    // libX11 is opened at run time, as the window code does, so the tests need no X link.
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return {};
    auto getClassHint = reinterpret_cast<int (*)(Display*, Window, XClassHint*)>(dlsym(lib, "XGetClassHint"));
    auto xfree = reinterpret_cast<int (*)(void*)>(dlsym(lib, "XFree"));
    std::string result;
    XClassHint hint{nullptr, nullptr};
    if (getClassHint && xfree && getClassHint(info.info.x11.display, info.info.x11.window, &hint)) {
        result = hint.res_class ? hint.res_class : "";
        if (hint.res_name) xfree(hint.res_name);
        if (hint.res_class) xfree(hint.res_class);
    }
    dlclose(lib);
    return result;
}

} // namespace tessavel::test
