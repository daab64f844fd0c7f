#include "game/board/DataFiles.h"

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tessavel {

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const std::string temp = path.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = temp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int syncErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        error = temp + ": " + std::strerror(synced ? errno : syncErrno);
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool readWorkingLevelData(const Engine& engine, const std::string& who, std::string& text,
                          std::shared_ptr<const JsonValue>& tree) {
    text.clear();
    tree.reset();
    const EngineOptions* options = engine.service<EngineOptions>();
    if (!options) return false;
    const std::string path = (options->dataDir / "data.json").string();
    std::string error;
    std::optional<std::string> bytes = readWholeFile(path, error);
    if (!bytes) {
        Log::error(who + ": " + error);
        return false;
    }
    text = std::move(*bytes);
    JsonParseResult parsed = parseJson(text);
    if (!parsed.value) {
        Log::error(who + ": " + path + ": " + parsed.error);
        text.clear();
        return false;
    }
    tree = std::move(parsed.value);
    return true;
}

} // namespace tessavel
