#include "engine/core/SharedLibrary.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <utility>

namespace tessavel {

#if defined(__EMSCRIPTEN__)

// Everything is linked in: there is nothing to open, and TESSAVEL_BIND never asks.
SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {}

void* SharedLibrary::address(const char* name) {
    if (error_.empty()) error_ = soname_ + " has no function " + name;
    return nullptr;
}

#else

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
    // Local, so that its symbols resolve nothing else; lazy, as the loader binds at start,
    // so that only the functions called are looked up (a missing library it needs still
    // fails here, with the loader's reason).
    handle_ = ::dlopen(soname_.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = ::dlerror();
        error_ = "cannot load " + soname_ + ": " + (reason ? reason : "no reason given");
    }
}

void* SharedLibrary::address(const char* name) {
    if (!handle_) return nullptr;
    ::dlerror();
    void* found = ::dlsym(handle_, name);
    if (!found && error_.empty()) error_ = soname_ + " has no function " + name;
    return found;
}

#endif

} // namespace tessavel
