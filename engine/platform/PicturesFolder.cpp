/*
 * Finds the Pictures folder from the environment and the user-dirs.dirs file, and writes new files
 * without touching existing ones. picturesDirectory() needs an absolute home folder and falls back
 * to its Pictures folder when the file gives no usable setting. writeNewFile() checks the name,
 * makes the folder, then tries numbered names until one can be created, and removes its own file
 * if writing fails.
 */
#include "engine/platform/PicturesFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace tessavel {

namespace fs = std::filesystem;

namespace {

// The most names tried before giving up ("stem (9999).ext").
constexpr int kMaxNames = 9999;

// An unset, empty or relative value gives an empty path, so callers treat all three as not set.
fs::path absoluteVariable(const EnvironmentLookup& getenv, const char* name) {
    const char* value = getenv(name);
    if (!value || !*value) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path{};
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs text, already resolved against `home`;
// none when the file does not set it in the standard form (or sets it to the home folder).
std::optional<fs::path> picturesSetting(std::istream& in, const fs::path& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::optional<fs::path> found;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#' || line.compare(i, kKey.size(), kKey) != 0) continue;
        i += kKey.size();
        // A line without an opening quote is skipped and leaves an earlier setting in force, as
        // does one without a closing quote.
        if (i >= line.size() || line[i] != '"') continue;
        std::string value;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                // A backslash is dropped and the character after it kept, so an escaped quote does
                // not end the value.
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        // The "$HOME/" prefix is six characters: with home /home/me, "$HOME/Photos" becomes
        // /home/me/Photos. A relative value matches no case and changes nothing.
        if (!closed) continue;
        // Later lines win, as when the shell reads the file.
        if (value == "$HOME" || value == "$HOME/") found = std::nullopt;
        else if (value.rfind("$HOME/", 0) == 0) found = home / value.substr(6);
        else if (!value.empty() && value[0] == '/') found = fs::path(value);
    }
    return found;
}

bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast keeps bytes of 0x80 and above, as in UTF-8 names, from counting as negative and
    // being refused as control characters.
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Numbers go before the last extension: cat.png with n = 2 gives "cat (2).png", and a.tar.gz gives
// "a.tar (2).gz".
std::string candidate(const std::string& name, int n) {
    if (n == 1) return name;
    const fs::path p(name);
    return p.stem().string() + " (" + std::to_string(n) + ")" + p.extension().string();
}

} // namespace

fs::path picturesDirectory(const EnvironmentLookup& getenv) {
    const fs::path home = absoluteVariable(getenv, "HOME");
    if (home.empty()) return {};
    fs::path config = absoluteVariable(getenv, "XDG_CONFIG_HOME");
    if (config.empty()) config = home / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    if (in) {
        if (std::optional<fs::path> set = picturesSetting(in, home)) return *set;
    }
    return home / "Pictures";
}

fs::path writeNewFile(const fs::path& dir, const std::string& name, std::span<const std::uint8_t> bytes, std::string& error) {
    if (!isPlainName(name)) {
        error = "\"" + name + "\" is not a plain file name";
        return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + " (" + ec.message() + ")";
        return {};
    }
    for (int n = 1; n <= kMaxNames; ++n) {
        const fs::path path = dir / candidate(name, n);
        // O_EXCL makes the check and the creation one step, so a name taken by another program in
        // the meantime gives EEXIST and the next number is tried.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR) {
                if (errno == EINTR) --n; // the same name again
                continue;
            }
            error = "cannot create " + path.string() + " (" + std::strerror(errno) + ")";
            return {};
        }
        // The name is ours from here on: a failure removes what we made, and only that.
        auto fail = [&](int code) {
            ::unlink(path.c_str());
            error = "cannot write " + path.string() + " (" + std::strerror(code) + ")";
            return fs::path{};
        };
        // write() may take fewer bytes than asked: if 4 of 10 are written, the next round sends
        // the other 6 from offset 4. Empty input leaves an empty file.
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                // The code is saved before close() can overwrite errno; a write of 0 bytes sets
                // none, so EIO stands in.
                const int code = w < 0 ? errno : EIO;
                ::close(fd);
                return fail(code);
            }
            done += static_cast<std::size_t>(w);
        }
        // close() can be the first to report a failed write, so the path is returned only after it
        // succeeds.
        if (::close(fd) != 0) return fail(errno);
        return path;
    }
    error = "every name from " + name + " to " + candidate(name, kMaxNames) + " is taken in " + dir.string();
    return {};
}

} // namespace tessavel
