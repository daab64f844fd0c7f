#include "engine/core/SdlLibrary.h"

#include <cstdio>
#include <cstdlib>

namespace tessavel {

bool SdlFunctions::bind(SharedLibrary& library) {
#define TESSAVEL_SDL_BIND(name) &&TESSAVEL_BIND(library, *this, name)
    return true TESSAVEL_SDL_FUNCTIONS(TESSAVEL_SDL_BIND);
#undef TESSAVEL_SDL_BIND
}

const SdlFunctions* openSdl(std::string* error) {
    const LoadedLibrary<SdlFunctions>& loaded = loadLibrary<SdlFunctions>();
    if (!loaded.functions && error) *error = loaded.error;
    return loaded.functions;
}

const SdlFunctions& sdl() {
    if (const SdlFunctions* functions = loadLibrary<SdlFunctions>().functions) return *functions;
    // Only reached when a caller skipped openSdl(): a fault in the game, not in the machine.
    std::fprintf(stderr, "[error] SDL2 used before it was opened: %s\n", loadLibrary<SdlFunctions>().error.c_str());
    std::abort();
}

} // namespace tessavel
