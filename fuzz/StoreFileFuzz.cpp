// The preference store's loader on any file content: a corrupt file is set aside (here the
// rename is only pretended) and the store starts from defaults; a good one loads and flushes.

#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavel;
    fuzz::quietLog();
    static const auto dir = fuzz::scratchFolder("store");
    fuzz::MemoryFiles files;
    files.content = std::string(reinterpret_cast<const char*>(data), size);
    PreferenceStore store(dir / "prefs.json", files);
    // What loaded must write out, read back, and write out again as the same text.
    const std::int32_t hints = store.getInt("Hints", 10) == 7 ? 8 : 7;
    store.setInt("Hints", hints);
    if (!store.flush()) __builtin_trap();
    fuzz::MemoryFiles again;
    again.content = files.written;
    PreferenceStore reread(dir / "prefs.json", again);
    if (reread.getInt("Hints", 0) != hints) __builtin_trap();
    // Writing the value a key already holds changes nothing, so the flush writes nothing.
    reread.setInt("Hints", hints);
    if (!reread.flush() || !again.written.empty()) __builtin_trap();
    // Changed and changed back, the store writes out the same text again.
    reread.setInt("Hints", hints + 1);
    reread.setInt("Hints", hints);
    if (!reread.flush() || again.written != files.written) __builtin_trap();
    return 0;
}
