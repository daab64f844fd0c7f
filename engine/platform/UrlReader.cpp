#include "engine/platform/UrlReader.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tessavel {

std::optional<std::string> readWholeFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        error = path + ": read failed";
        return std::nullopt;
    }
    return std::move(out).str();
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
