#pragma once
// A shared library opened at run time, the first time a feature needs it, instead of by the
// dynamic loader at every start. The sound mixer, the font library and the picture decoders
// each pull in dozens of libraries of their own (codecs, sound servers, text shaping); a
// headless run that plays no sound, draws no text and imports no picture maps none of them.
//
// Each user keeps a table of the few functions it calls, a struct of function pointers
// whose types come from the library's own header, and fills it in `bind`:
//
//     struct MixerFunctions {
//         static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";
//         decltype(&::Mix_OpenAudio) Mix_OpenAudio;
//         bool bind(SharedLibrary& library) { return TESSAVEL_BIND(library, *this, Mix_OpenAudio); }
//     };
//     const LoadedLibrary<MixerFunctions>& mixer = loadLibrary<MixerFunctions>();
//     if (!mixer.functions) Log::info("sound is off: " + mixer.error);
//
// Where the libraries are linked in statically (the web page), TESSAVEL_BIND takes the
// linked function itself at compile time and nothing is opened.
//
// A library is opened once per process, on the first loadLibrary of its table (safe from
// any thread), and never closed: what it started (a sound thread, a font cache) may outlive
// every user. Errors name the library, and the function when it is one the library lacks:
// "cannot load libX.so.1: REASON", "libX.so.1 has no function NAME".

#include <string>

namespace tessavel {

class SharedLibrary {
public:
    // Opens the library by its soname ("libSDL2_mixer-2.0.so.0"), as the dynamic loader
    // would find it; ok() false and error() saying why when it cannot.
    explicit SharedLibrary(std::string soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& soname() const { return soname_; }

    // Points `function` at the library's function `name`; false, with error() naming the
    // function, when the library has none of that name (the first such error is kept).
    template <class Function>
    bool find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(address(name));
        return function != nullptr;
    }

private:
    void* address(const char* name);

    std::string soname_;
    std::string error_;
    [[maybe_unused]] void* handle_ = nullptr; // the web build links its libraries and opens none
};

#if defined(__EMSCRIPTEN__)
#define TESSAVEL_BIND(library, table, name) ((void)(library), (table).name = &::name, true)
#else
#define TESSAVEL_BIND(library, table, name) (library).find((table).name, #name)
#endif

// A library's function table as loaded: `functions` null, and `error` saying why, when the
// library or one of its functions is missing.
template <class Table>
struct LoadedLibrary {
    const Table* functions = nullptr;
    std::string error;
};

// The process's one copy of `Table` (see above: kSoname and bind), loaded on the first call.
template <class Table>
const LoadedLibrary<Table>& loadLibrary() {
    static const LoadedLibrary<Table> loaded = [] {
        static Table table{};
        LoadedLibrary<Table> result;
        SharedLibrary library(Table::kSoname);
        if (library.ok() && table.bind(library)) result.functions = &table;
        else result.error = library.error();
        return result;
    }();
    return loaded;
}

} // namespace tessavel
