#pragma once
// The URL reader: reads a whole shipped file given as a URL (a `file://` URL on the
// desktop, a file inside the package on a phone) and reports an error instead of bytes
// when it cannot. The read is synchronous: callers that wait for it block the main thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessavel {

class UrlReader {
public:
    virtual ~UrlReader() = default;
    // The whole content, or nullopt with `error` set.
    virtual std::optional<std::string> read(std::string_view url, std::string& error) = 0;
};

// Desktop reader: file:// URLs only (percent-escapes decoded); anything else is an error.
class FileUrlReader : public UrlReader {
public:
    std::optional<std::string> read(std::string_view url, std::string& error) override;
};

// Reads a whole regular file of at most `limit` bytes; nullopt with `error` set when it
// cannot. A folder, a FIFO or a device is refused without reading (or blocking on) it.
std::optional<std::string> readWholeFile(const std::string& path, std::string& error, std::size_t limit = 64u << 20);

} // namespace tessavel
