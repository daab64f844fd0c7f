#include "engine/platform/UrlReader.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavel {

std::optional<std::string> readWholeFile(const std::string& path, std::string& error, std::size_t limit) {
    // Opened without blocking, so a FIFO under the name cannot hang the game before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Every failure after the open leaves through here, so the descriptor is closed. The caller
    // builds the message from errno first, so close() cannot change what it says.
    auto fail = [&](std::string what) -> std::optional<std::string> {
        ::close(fd);
        error = path + ": " + std::move(what);
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    // Refused before any memory is reserved for it.
    if (static_cast<unsigned long long>(st.st_size) > limit)
        return fail("is larger than " + std::to_string(limit) + " bytes");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("read failed: ") + std::strerror(errno));
        if (n == 0) break;
        // The file may grow while it is read; the limit holds all the same.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) return fail("is larger than " + std::to_string(limit) + " bytes");
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> FileUrlReader::read(std::string_view url, std::string& error) {
    constexpr std::string_view scheme = "file://";
    if (url.substr(0, scheme.size()) != scheme) {
        error = std::string(url) + ": only file:// URLs can be read here";
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size());
    // file://localhost/path and file:///path both name /path.
    if (rest.substr(0, 9) == "localhost") rest.remove_prefix(9);
    std::string path;
    // A % followed by two hex digits becomes one byte: in "a%20b" hi is 2 and lo is 0, giving 32,
    // a space, and i skips both digits. A % without two hex digits after it, as in "50%", is kept
    // as it stands.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size()) {
            auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) ? (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10)) : -1; };
            int hi = hex(rest[i + 1]), lo = hex(rest[i + 2]);
            if (hi >= 0 && lo >= 0) {
                path.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        path.push_back(rest[i]);
    }
    return readWholeFile(path, error);
}

} // namespace tessavel
