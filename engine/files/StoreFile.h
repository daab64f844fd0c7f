#pragma once
// The file operations every writer of the game and its tools makes (the preference store,
// the level data, pictures, the asset tools), gathered behind one interface so that tests can
// make any single step fail (a full disk on write, an I/O error on fsync, a rename refused)
// and check that the writer survives it. `StoreFile::system()` is the real thing, a thin
// layer over POSIX calls. A library of its own below the engine, so that the level-file
// library and the tools, which link no engine, write files the same way.
//
// Every operation returns 0 on success or the errno value that describes the failure; none
// throws. Interrupted calls (EINTR) are retried inside, so callers never see EINTR.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tessavel {

class StoreFile {
public:
    virtual ~StoreFile() = default;

    // Creates a new file for writing; fails with EEXIST rather than reuse one.
    virtual int create(const std::filesystem::path& file, int& fd);
    // Writes at most data.size() bytes; `written` tells how many went out (a short
    // write is a success that the caller continues).
    virtual int write(int fd, std::string_view data, std::size_t& written);
    virtual int sync(int fd);
    virtual int close(int fd);
    // Replaces `to` atomically when it exists.
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Renames only when `to` does not exist yet (EEXIST otherwise).
    virtual int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes the directory's entries (a rename inside it) durable.
    virtual int syncDirectory(const std::filesystem::path& dir);
    virtual int remove(const std::filesystem::path& file);
    // Creates the directory and its missing parents; an existing directory is a success.
    virtual int createDirectories(const std::filesystem::path& dir);
    // Reads the whole file into `bytes`, refusing one larger than `limit` (EFBIG).
    virtual int read(const std::filesystem::path& file, std::string& bytes, std::size_t limit);
    // The wall clock, for naming set-aside files.
    virtual std::chrono::system_clock::time_point now();

    // The process-wide real file system.
    static StoreFile& system();
};

// Keeps a file that cannot be read aside, in its own folder, under its name plus
// ".corrupt-" and the UTC time ("prefs.json.corrupt-20261224T134501Z"), with "-1", "-2", ...
// added when that name is taken; nothing is ever replaced, and the folder is synced.
// Returns 0 with the new file name in `asideName`, or the errno of the rename (then
// `asideName` is the name it tried).
int setFileAside(StoreFile& files, const std::filesystem::path& file, std::string& asideName);

// A name that stays inside its folder: not empty, no '/', '\\' or NUL, not "." or "..".
// File names that come from data are checked with it before they are joined to a folder.
bool isPlainFileName(std::string_view name);

// How writeFileAtomically goes about one file.
struct AtomicWriteOptions {
    // The temporary file's name for the n-th try (0, 1, ...), beside the target. A name that
    // is taken gets the next try, up to 100; with `replaceLeftover`, a taken name (left by a
    // crash, or planted) is removed instead and tried once more.
    std::function<std::string(int attempt)> temporaryName;
    bool replaceLeftover = false;
    bool createFolder = false; // create the target's folder (and its parents) first
    bool syncFile = true;      // fsync before the rename: the new content is durable
    bool syncFolder = false;   // fsync the folder after it: the rename is durable
};

// What became of one atomic write: nothing failed (`step` empty), or the step that failed
// ("create the folder", "create", "write", "sync", "close", "rename", "sync the folder")
// with its errno. `inPlace` is true once the new file has replaced the old, which only a
// failed folder sync can follow.
struct AtomicWriteResult {
    std::string step;
    int error = 0;
    std::filesystem::path temporary;
    bool inPlace = false;
    // A temporary file that a failed step could not remove (its errno), or 0.
    int removeError = 0;

    bool ok() const { return step.empty(); }
};

// The one way the engine and the game replace a file whole: the bytes go into a temporary
// file beside `file`, created exclusively and never through a link, then it is renamed over
// `file`, so a reader sees the old file or the new one, never half of one. A failed step
// removes the temporary file.
AtomicWriteResult writeFileAtomically(StoreFile& files, const std::filesystem::path& file, std::string_view bytes,
                                      const AtomicWriteOptions& options);

// A failed write as one line: "cannot write FILE: STEP failed: REASON" (the step and the
// reason as the result gives them); empty for a write that succeeded.
std::string describeFailure(const AtomicWriteResult& result, const std::filesystem::path& file);

} // namespace tessavel
