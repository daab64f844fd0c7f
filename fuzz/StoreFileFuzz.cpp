// The preference store's loader on any file content: a corrupt file is set aside (here the
// rename is only pretended) and the store starts from defaults; a good one loads and flushes.

#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The store's file operations with the file read from memory and nothing touching the disk.
class MemoryFiles : public tessavel::StoreFile {
public:
    std::string content;
    std::string written;

    int read(const std::filesystem::path&, std::string& bytes, std::size_t limit) override {
        if (content.size() > limit) return EFBIG;
        bytes = content;
        return 0;
    }
    int create(const std::filesystem::path&, int& fd) override {
        fd = 3;
        return 0;
    }
    int write(int, std::string_view data, std::size_t& count) override {
        written.append(data);
        count = data.size();
        return 0;
    }
    int sync(int) override { return 0; }
    int close(int) override { return 0; }
    int rename(const std::filesystem::path&, const std::filesystem::path&) override { return 0; }
    int renameNoReplace(const std::filesystem::path&, const std::filesystem::path&) override { return 0; }
    int syncDirectory(const std::filesystem::path&) override { return 0; }
    int remove(const std::filesystem::path&) override { return 0; }
    int createDirectories(const std::filesystem::path&) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavel;
    fuzz::quietLog();
    static const auto dir = fuzz::scratchFolder("store");
    MemoryFiles files;
    files.content.assign(reinterpret_cast<const char*>(data), size);
    PreferenceStore store(dir / "prefs.json", files);
    // What loaded must write out, read back, and write out again as the same text.
    const std::int32_t hints = store.getInt("Hints", 10) == 7 ? 8 : 7;
    store.setInt("Hints", hints);
    if (!store.flush()) __builtin_trap();
    MemoryFiles again;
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
