#include "engine/store/PreferenceStore.h"

#include "engine/core/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <variant>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace tessavel {
namespace {

using nlohmann::json;

// A store file is a few kilobytes; anything this large is not one, and reading it whole
// would only cost memory.
constexpr std::size_t maxFileSize = 64u << 20;
// Doubles from here up round to infinity as floats (FLT_MAX plus half of its last step).
constexpr double floatOverflow = 0x1.ffffffp+127;
constexpr const char* tempInfix = ".tmp-";

std::string errorText(int error) { return std::generic_category().message(error); }

std::string quotedKey(std::string_view key) {
    // Appended rather than "\"" + ...: GCC 12 warns falsely (-Wrestrict) on that form at -O3.
    std::string quoted = "\"";
    quoted += printableText(key);
    quoted += '"';
    return quoted;
}

// A value of the file as an error message quotes it: cut short, so one huge value cannot
// flood the log.
std::string quotedValue(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return printableText(text);
}

// The JSON library's messages start with "[json.exception.parse_error.101] ", which
// says nothing to a reader of the log.
std::string parseMessage(const std::exception& e) {
    std::string_view text = e.what();
    if (text.starts_with("[json.exception.")) {
        if (auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return printableText(text);
}

// The number written for a float: the shortest decimal that reads back to the same float
// (0.1f is written 0.1, not 0.10000000149011612), else the float's exact double value.
double floatToJson(float value) {
    char text[32];
    auto printed = writeShortest(text, text + sizeof text, value);
    double shortest = 0;
    auto parsed = readDouble(text, printed.ptr, shortest);
    if (printed.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value &&
        std::signbit(shortest) == std::signbit(value)) {
        return shortest;
    }
    return static_cast<double>(value);
}

std::string serialize(const PreferenceMap& values) {
    json ints = json::object();
    json floats = json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            ints[key] = *i;
            continue;
        }
        float f = std::get<float>(value);
        if (std::isnan(f)) {
            floats[key] = "nan";
        } else if (std::isinf(f)) {
            floats[key] = f > 0 ? "inf" : "-inf";
        } else {
            floats[key] = floatToJson(f);
        }
    }
    json root = json::object();
    root["version"] = 1;
    root["ints"] = std::move(ints);
    root["floats"] = std::move(floats);
    return root.dump(2) + "\n";
}

// Reads the store file's text into `values`; on any departure from the format, says what
// is wrong in `reason` and returns false.
bool parse(const std::string& bytes, PreferenceMap& values, std::string& reason) {
    if (bytes.empty()) {
        reason = "the file is empty";
        return false;
    }
    // Checked before parsing: nothing recursive may run over a tree nested without bound.
    if (auto deep = findJsonTooDeep(bytes)) {
        reason = deep->message();
        return false;
    }
    json root;
    try {
        root = json::parse(bytes);
    } catch (const json::exception& e) {
        reason = parseMessage(e);
        return false;
    }
    if (!root.is_object()) {
        reason = std::string("not a JSON object but ") + root.type_name();
        return false;
    }
    auto version = root.find("version");
    if (version == root.end()) {
        reason = "no \"version\"";
        return false;
    }
    bool isOne = version->is_number_unsigned() ? version->get<std::uint64_t>() == 1
                 : version->is_number_integer() ? version->get<std::int64_t>() == 1
                                                : false;
    if (!isOne) {
        reason = "unsupported version " + quotedValue(*version);
        return false;
    }
    for (const char* section : {"ints", "floats"}) {
        auto it = root.find(section);
        if (it != root.end() && !it->is_object()) {
            reason = std::string("\"") + section + "\" is not an object";
            return false;
        }
    }
    if (auto ints = root.find("ints"); ints != root.end()) {
        for (const auto& [key, value] : ints->items()) {
            bool inRange = false;
            if (value.is_number_unsigned()) {
                inRange = value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
            } else if (value.is_number_integer()) {
                auto i = value.get<std::int64_t>();
                inRange = i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
            } else {
                reason = "int " + quotedKey(key) + " is not an integer but " + quotedValue(value);
                return false;
            }
            if (!inRange) {
                reason = "int " + quotedKey(key) + " is out of the 32-bit range: " + quotedValue(value);
                return false;
            }
            values[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
        }
    }
    if (auto floats = root.find("floats"); floats != root.end()) {
        for (const auto& [key, value] : floats->items()) {
            if (values.contains(key)) {
                reason = "key " + quotedKey(key) + " is both an int and a float";
                return false;
            }
            float f;
            if (value.is_number()) {
                double d = value.get<double>();
                if (!(std::fabs(d) < floatOverflow)) {
                    reason = "float " + quotedKey(key) + " is out of the 32-bit range: " + quotedValue(value);
                    return false;
                }
                f = static_cast<float>(d);
            } else if (value == "inf") {
                f = std::numeric_limits<float>::infinity();
            } else if (value == "-inf") {
                f = -std::numeric_limits<float>::infinity();
            } else if (value == "nan") {
                f = std::numeric_limits<float>::quiet_NaN();
            } else {
                reason = "float " + quotedKey(key) + " is not a number but " + quotedValue(value);
                return false;
            }
            values[key] = f;
        }
    }
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    auto dir = file.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, StoreFile& files)
    : file_(std::move(file)), files_(files) {
    load();
}

PreferenceStore::~PreferenceStore() {
    if (dirty_) flush();
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) { set(key, PreferenceValue(value)); }

void PreferenceStore::setFloat(std::string_view key, float value) { set(key, PreferenceValue(value)); }

void PreferenceStore::set(std::string_view key, const PreferenceValue& value) {
    lastError_.clear();
    auto it = values_.find(key);
    // The value it already holds, of the same type and bit for bit (0 and -0 differ): nothing
    // to write, so a screen that sets what is there already costs no flush.
    if (it != values_.end() && it->second.index() == value.index()) {
        const bool same = std::visit(
            [&](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                return std::memcmp(&held, &std::get<T>(value), sizeof(T)) == 0;
            },
            it->second);
        if (same) return;
    }
    if (!validKey(key)) return;
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void PreferenceStore::report(std::string line) const {
    Log::error(line);
    lastError_ = std::move(line);
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::validKey(std::string_view key) const {
    if (isUtf8(key)) return true;
    report("preference store: " + printableText(file_.string()) + ": key " + quotedKey(key) +
               " is not valid UTF-8 text; the value is not stored");
    return false;
}

void PreferenceStore::load() {
    const std::filesystem::path dir = folderOf(file_);
    const std::string tempPrefix = file_.filename().string() + tempInfix;
    // A flush cut short by a crash leaves its temporary file behind; without this they
    // would pile up, one per crash.
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(tempPrefix) && files_.remove(it->path()) == 0) {
            Log::info("preference store: removed " + printableText(it->path().filename().string()) +
                      ", left by an interrupted flush");
        }
    }

    std::string bytes;
    int readError = files_.read(file_, bytes, maxFileSize);
    if (readError == ENOENT || readError == ENOTDIR) return;
    if (readError == EFBIG) {
        setAside("larger than " + std::to_string(maxFileSize >> 20) + " MiB, not a store file");
        return;
    }
    if (readError == EISDIR) {
        // A folder in its place holds no values: moved aside whole, it loses nothing.
        setAside("cannot be read: " + errorText(readError));
        return;
    }
    if (readError != 0) {
        // A permission or I/O error says nothing about what the file holds: it may well be
        // the player's progress. It stays as it is and no flush writes over it.
        unreadable_ = true;
        unreadableReason_ = errorText(readError);
        Log::error("preference store: " + printableText(file_.string()) + ": cannot be read: " + unreadableReason_ +
                   "; it is left as it is and nothing is saved over it; starting from defaults");
        return;
    }
    std::string reason;
    PreferenceMap loaded;
    if (!parse(bytes, loaded, reason)) {
        setAside(reason);
        return;
    }
    values_ = loaded;
    flushed_ = std::move(loaded);
}

void PreferenceStore::setAside(const std::string& reason) {
    std::string name;
    const int error = setFileAside(files_, file_, name);
    const std::string prefix = "preference store: " + printableText(file_.string()) + ": " + reason;
    if (error == 0) {
        setAsidePending_ = false;
        report(prefix + "; set aside as " + printableText(name));
        return;
    }
    setAsidePending_ = true;
    setAsideReason_ = reason;
    report(prefix + "; could not set it aside as " + printableText(name) + ": " + errorText(error) +
               "; starting from defaults, and it is not overwritten until it has been set aside");
}

bool PreferenceStore::flush() {
    lastError_.clear();
    if (setAsidePending_) {
        // Only an unreadable file still in place blocks the flush; one gone meanwhile does not.
        std::error_code error;
        if (std::filesystem::symlink_status(file_, error).type() != std::filesystem::file_type::not_found) {
            setAside(setAsideReason_);
            if (setAsidePending_) return false;
        } else {
            setAsidePending_ = false;
        }
    }
    if (unreadable_) {
        std::error_code error;
        if (std::filesystem::symlink_status(file_, error).type() != std::filesystem::file_type::not_found) {
            if (!dirty_) return true;
            Log::error("preference store: " + printableText(file_.string()) + ": not saved: the file could not be read (" +
                       unreadableReason_ + ") and is not written over; values kept for the next flush");
            return false;
        }
        unreadable_ = false;
    }
    if (!dirty_) return true;
    std::string text;
    try {
        text = serialize(values_);
    } catch (const nlohmann::json::exception& e) {
        report("preference store: " + printableText(file_.string()) + ": could not encode the values: " +
                   parseMessage(e) + "; values kept for the next flush");
        return false;
    }
    return writeFile(text);
}

bool PreferenceStore::writeFile(const std::string& text) {
    const std::filesystem::path dir = folderOf(file_);
    const std::string where = "preference store: " + printableText(file_.string()) + ": ";
    auto fail = [&](const std::string& step, int error) {
        report(where + "could not " + step + ": " + errorText(error) + "; values kept for the next flush");
        return false;
    };

    AtomicWriteOptions options;
    // A name can be taken only if an earlier process with the same id died mid-flush.
    options.temporaryName = [this](int) {
        return file_.filename().string() + tempInfix + std::to_string(::getpid()) + "-" + std::to_string(tempCounter_++);
    };
    options.createFolder = true;
    options.syncFolder = true;
    const AtomicWriteResult written = writeFileAtomically(files_, file_, text, options);
    const std::string tempName = printableText(written.temporary.filename().string());
    if (written.removeError)
        report(where + "could not remove " + tempName + ": " + errorText(written.removeError));
    if (written.step == "create the folder") return fail("create the folder " + printableText(dir.string()), written.error);
    if (written.step == "rename")
        return fail("rename " + tempName + " over " + printableText(file_.filename().string()), written.error);
    if (!written.inPlace) return fail(written.step + " " + tempName, written.error);

    // The new file is in place: it is what a reader of the disk now sees, durable or not. In
    // the web page it must also reach storage that is written synchronously.
    keepFileDurably(file_);
    flushed_ = values_;
    if (!written.ok()) {
        report(where + "could not sync the folder " + printableText(dir.string()) + ": " + errorText(written.error) +
                   "; the new file is in place but may not survive a power cut; values kept for the next flush");
        return false;
    }
    dirty_ = false;
    return true;
}

std::filesystem::path defaultDataDirectory() {
    if (auto data = absoluteFromEnvironment("XDG_DATA_HOME")) return *data / "tessavel";
    if (auto home = absoluteFromEnvironment("HOME")) return *home / ".local" / "share" / "tessavel";
    std::error_code error;
    auto current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".tessavel") : current / ".tessavel";
}

std::string prepareDataDirectory(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const std::string name = "'" + printableText(dir.string()) + "'";
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(dir, error);
        if (error) return "cannot create the folder " + name + ": " + error.message();
    } else if (error) {
        return "cannot use " + name + ": " + error.message();
    } else if (status.type() != fs::file_type::directory) {
        return name + " is a file, not a folder";
    }
    const fs::path probe = dir / ("prefs.json" + std::string(tempInfix) + std::to_string(::getpid()) + "-probe");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write in the folder " + name + ": " + errorText(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

} // namespace tessavel
