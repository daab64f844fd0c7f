/*
 * Wraps POSIX file calls as operations that return 0 or an errno, and builds on them the whole
 * replacement of a file and the setting aside of an unreadable one. Both routines make their file
 * changes through the StoreFile they are given, so a substitute can fail any step. A replacement
 * creates a temporary file, writes, syncs, closes and renames it, then syncs the folder, with both
 * syncs optional. The order matters: the content must be durable before the target's name points
 * to it, and the rename is durable only after the folder sync. The class keeps no state, so
 * whoever calls create() must close the descriptor.
 */
#include "engine/files/StoreFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tessavel {
namespace {

// For calls that return -1 and set errno on failure. Nothing may run between the call and the
// errno test, or between the return and the caller's own reading of errno, that could overwrite
// it.
template <typename Call>
auto retryOnInterrupt(Call call) {
    for (;;) {
        auto result = call();
        if (result != -1 || errno != EINTR) return result;
    }
}

} // namespace

int StoreFile::create(const std::filesystem::path& file, int& fd) {
    // O_EXCL makes the open fail when the name exists, even as a dangling link. O_CLOEXEC keeps
    // the descriptor from programs the process starts.
    fd = retryOnInterrupt([&] { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644); });
    return fd < 0 ? errno : 0;
}

int StoreFile::write(int fd, std::string_view data, std::size_t& written) {
    written = 0;
    ssize_t n = retryOnInterrupt([&] { return ::write(fd, data.data(), data.size()); });
    if (n < 0) return errno;
    written = static_cast<std::size_t>(n);
    return 0;
}

int StoreFile::sync(int fd) {
    // A failed fsync is not retried: after one the kernel may have dropped the dirty pages,
    // so a second call can report success for data that never reached the disk.
    return ::fsync(fd) == 0 ? 0 : errno;
}

int StoreFile::close(int fd) {
    // close is not retried on EINTR: on Linux the descriptor is gone either way.
    return ::close(fd) == 0 ? 0 : errno;
}

int StoreFile::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int StoreFile::renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL and ENOSYS say that the flag or the call is not supported, so the fallback below
    // runs. Any other error, EEXIST among them, is the real outcome.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system without RENAME_NOREPLACE: check first. The window between the check and
    // the rename only matters if two processes set aside files in the same second.
    struct stat st;
    // lstat, not stat, so that a dangling link at `to` also counts as taken.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    // This is the virtual member, not ::rename, so an override of rename() takes effect here too.
    return rename(from, to);
}

int StoreFile::syncDirectory(const std::filesystem::path& dir) {
    int fd = retryOnInterrupt([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return errno;
    // The errno is saved before the close, which could overwrite it.
    int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

int StoreFile::remove(const std::filesystem::path& file) {
    return ::unlink(file.c_str()) == 0 ? 0 : errno;
}

int StoreFile::createDirectories(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return error ? error.value() : 0;
}

int StoreFile::read(const std::filesystem::path& file, std::string& bytes, std::size_t limit) {
    bytes.clear();
    int fd = retryOnInterrupt([&] { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return errno;
    int result = 0;
    char buffer[65536];
    for (;;) {
        ssize_t n = retryOnInterrupt([&] { return ::read(fd, buffer, sizeof buffer); });
        if (n < 0) {
            result = errno;
            break;
        }
        if (n == 0) break;
        // Checked before appending, so `bytes` never grows past `limit`. With a limit of 10, a
        // file of 10 bytes is read and one of 11 gives EFBIG.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            result = EFBIG;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A failure part way through leaves `bytes` empty, never holding the first part of a file.
    if (result != 0) bytes.clear();
    return result;
}

std::chrono::system_clock::time_point StoreFile::now() { return std::chrono::system_clock::now(); }

StoreFile& StoreFile::system() {
    static StoreFile files;
    return files;
}

int setFileAside(StoreFile& files, const std::filesystem::path& file, std::string& asideName) {
    std::filesystem::path dir = file.parent_path();
    // A bare file name has an empty parent path, which could not be opened for the folder sync.
    if (dir.empty()) dir = ".";
    const std::time_t t = std::chrono::system_clock::to_time_t(files.now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    const std::string base = file.filename().string() + ".corrupt-" + stamp;
    asideName = base;
    int error = files.renameNoReplace(file, dir / asideName);
    // Tries the plain name, then "-1" to "-999". Only a taken name leads to another try; any other
    // error ends the loop, and if all are taken the result is EEXIST.
    for (int counter = 1; error == EEXIST && counter < 1000; ++counter) {
        asideName = base + "-" + std::to_string(counter);
        error = files.renameNoReplace(file, dir / asideName);
    }
    // The sync's result is not returned: the file has already moved by then, and `error` speaks of
    // the rename alone.
    if (error == 0) files.syncDirectory(dir);
    return error;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; without it the view would end after the
    // backslash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

AtomicWriteResult writeFileAtomically(StoreFile& files, const std::filesystem::path& file, std::string_view bytes,
                                      const AtomicWriteOptions& options) {
    AtomicWriteResult result;
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    auto failed = [&](const char* step, int error) {
        result.step = step;
        result.error = error;
        return result;
    };
    if (options.createFolder)
        if (int error = files.createDirectories(dir)) return failed("create the folder", error);

    int fd = -1;
    int error = EEXIST;
    // `error` starts as EEXIST so that the first try runs. A failure other than a taken name stops
    // the loop at once.
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        result.temporary = dir / options.temporaryName(attempt);
        error = files.create(result.temporary, fd);
        if (error == EEXIST && options.replaceLeftover) {
            if (files.remove(result.temporary) == 0) error = files.create(result.temporary, fd);
            break;
        }
    }
    // Uses failed() and not abandon(): no file was created here, so whatever holds the temporary
    // name belongs to someone else and must stay.
    if (error != 0) return failed("create", error);

    // `open` is false once close() has been called, whatever it returned, because the descriptor's
    // number may already belong to another file. `removeError` is kept apart so that it does not
    // hide the step that failed first.
    auto abandon = [&](const char* step, int stepError, bool open) {
        if (open) files.close(fd);
        result.removeError = files.remove(result.temporary);
        return failed(step, stepError);
    };
    std::string_view rest = bytes;
    // A short write goes round again with what is left: if 6 of 10 bytes go out, the next call
    // gets the last 4. Empty `bytes` skips the loop and produces an empty file.
    while (!rest.empty()) {
        std::size_t written = 0;
        if (int writeError = files.write(fd, rest, written)) return abandon("write", writeError, true);
        // A write that makes no progress would loop for ever; take it as the disk being full.
        if (written == 0) return abandon("write", ENOSPC, true);
        rest.remove_prefix(written);
    }
    if (options.syncFile)
        if (int syncError = files.sync(fd)) return abandon("sync", syncError, true);
    // Some file systems report a full disk only when the file is closed.
    if (int closeError = files.close(fd)) return abandon("close", closeError, false);
    if (int renameError = files.rename(result.temporary, file)) return abandon("rename", renameError, false);
    // Set before the folder sync, whose failure goes through failed(): the temporary name is gone
    // by then, and the new content is already in place.
    result.inPlace = true;
    if (options.syncFolder)
        if (int syncError = files.syncDirectory(dir)) return failed("sync the folder", syncError);
    return result;
}

std::string describeFailure(const AtomicWriteResult& result, const std::filesystem::path& file) {
    if (result.ok()) return {};
    return "cannot write " + file.string() + ": " + result.step + " failed: " + std::strerror(result.error);
}

} // namespace tessavel
