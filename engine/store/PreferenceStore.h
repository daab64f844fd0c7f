#pragma once
// The preference store: everything the game remembers between runs, as 32-bit integers and
// 32-bit floats by text key. Each key holds the type it was last written with; reading it as
// the other type gives the caller's default, as does reading a key never written.
//
// Writes stay in memory until `flush()`, which writes every value to a whole new file and
// puts it in place atomically and durably (a temporary file in the same folder, fsync,
// rename over the store file, fsync of the folder), so a crash or power cut at any moment
// leaves the old or the new state on disk, never a mix. A flush that fails at any step
// reports false and logs the reason at error level; the values stay pending for the next
// flush, the old file stays as it was and the temporary file is removed. Destroying a store
// with pending values flushes them (a normal quit saves what was written).
//
// The file is JSON: {"version": 1, "ints": {key: integer}, "floats": {key: number}}. Floats
// are written in the shortest form that reads back to the same bits, -0 and subnormals
// included; infinities and NaN, which JSON numbers cannot hold, are the strings "inf",
// "-inf" and "nan" (a NaN reads back as the quiet NaN: its sign and payload are not kept).
//
// A store file that reads but does not hold exactly that shape (empty, truncated, garbage,
// a value of the wrong type or out of range, a key under both types, larger than any store
// file), or a folder in its place, is never overwritten: it is renamed to
// "prefs.json.corrupt-" plus the UTC time (a "-N" counter is added when that name exists),
// the reason is logged at error level, and the store starts from defaults. If even the
// rename fails, the next flush retries it before writing and fails rather than overwrite
// the unreadable file.
//
// A file that cannot be read at all (no permission, an I/O error) is not judged: it is
// left where it is, untouched, the error is logged, and the store starts from defaults;
// every flush then fails with an error line rather than write over it, until it is gone.
//
// Keys may be any valid UTF-8 text, control characters and the empty key included. A key
// that is not valid UTF-8 cannot be written into JSON, so writing one is refused with an
// error line and stores nothing.
//
// Single-threaded: the game uses its store from the main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/files/StoreFile.h"

namespace tessavel {

// Keeps this file's current contents where the platform needs more than a rename to make it
// durable: in the web page, its synchronous storage, restored over the slower persistent copy
// when the page loads next (defined with the web platform); elsewhere nothing.
void keepFileDurably(const std::filesystem::path& file);


using PreferenceValue = std::variant<std::int32_t, float>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

class PreferenceStore {
public:
    // Loads `file` (prefs.json in the data directory) if it exists; its folder is created by
    // the first flush. `files` must outlive the store.
    explicit PreferenceStore(std::filesystem::path file, StoreFile& files = StoreFile::system());
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def) const;
    // Writing the value a key already holds (same type, same bits) changes nothing: the store
    // stays as clean or as dirty as it was.
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;

    // Makes every value written so far durable on disk. True once the new file and its
    // directory entry are synced (or when nothing was pending); false, with an error line
    // saying which step failed and why, otherwise.
    bool flush();
    // Why the last write or flush failed, as its error line says it (a key refused, the step
    // of a flush that failed); empty when the last of them succeeded.
    const std::string& lastError() const { return lastError_; }
    // Whether some value was written since the last successful flush.
    bool isDirty() const { return dirty_; }

    // Every key with its value, flushed or not, ordered by key.
    const PreferenceMap& values() const { return values_; }
    // What the store file holds: the values as of the last successful load or flush.
    const PreferenceMap& flushedValues() const { return flushed_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    // Renames the unreadable store file out of the way and logs why.
    void setAside(const std::string& reason);
    bool writeFile(const std::string& text);
    bool validKey(std::string_view key) const;
    // Writes `value` under `key`; marks the store dirty only when that changes what it holds.
    void set(std::string_view key, const PreferenceValue& value);

    std::filesystem::path file_;
    StoreFile& files_;
    PreferenceMap values_;
    PreferenceMap flushed_;
    bool dirty_ = false;
    // Set when an unreadable file could not be renamed out of the way: it must not be
    // overwritten until it has been.
    bool setAsidePending_ = false;
    std::string setAsideReason_;
    // Set when the file could not be read at the start: it must not be overwritten.
    bool unreadable_ = false;
    std::string unreadableReason_;
    unsigned tempCounter_ = 0;
    mutable std::string lastError_;
    // Logs an error line and keeps it as lastError().
    void report(std::string line) const;
};

// The persistent data directory: $XDG_DATA_HOME/tessavel, else ~/.local/share/tessavel.
// An empty or relative XDG_DATA_HOME (or HOME) counts as unset; without a usable HOME the
// data goes to ".tessavel" in the current directory. Nothing is created here.
std::filesystem::path defaultDataDirectory();

// Readies `dir` to hold the game's data before anything else runs: creates it (with its
// parents) when missing, and proves it writable by creating and removing a file in it (a
// name a store load removes, should the process die in between). Empty when it can hold
// the data; otherwise why not, naming the folder ("'/x' is a file, not a folder").
std::string prepareDataDirectory(const std::filesystem::path& dir);

} // namespace tessavel
