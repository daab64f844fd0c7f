#pragma once
// The URL reader: reads a whole shipped file given as a URL (a `file://` URL on the
// desktop, a file inside the package on a phone) and reports an error instead of bytes
// when it cannot. The read is synchronous: callers that wait for it block the main thread.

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

// Reads a whole file; nullopt with `error` set when it cannot.
std::optional<std::string> readWholeFile(const std::string& path, std::string& error);

} // namespace tessavel
