// One drive-protocol line (the input up to its first newline) answered by a headless game
// that keeps running from one input to the next, as a driven session does. Every answer
// must be one JSON object with "ok". Frame counts are cut down so that one input cannot take
// minutes (their limits are the unit tests' business), and screenshots are not written.

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/drive/DriveProtocol.h"
#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using tessavel::DriveProtocol;
using Json = nlohmann::json;

struct Session {
    std::unique_ptr<tessavel::Engine> engine;
    std::unique_ptr<tessavel::HeadlessBackend> backend;
    std::unique_ptr<DriveProtocol> drive;

    void open() {
        drive = std::make_unique<DriveProtocol>(*engine, *backend);
        drive->addCommand("screenshot", [](const Json&, Json& answer) { answer["skipped"] = true; });
    }
};

Session& session() {
    static Session* s = [] {
        auto* made = new Session;
        made->engine = tessavel::fuzz::makeGameEngine(tessavel::fuzz::scratchFolder("drive"));
        if (!made->engine) __builtin_trap();
        made->backend = std::make_unique<tessavel::HeadlessBackend>(*made->engine);
        made->open();
        made->drive->answerLine(R"({"cmd":"load","scene":0})");
        return made;
    }();
    return *s;
}

// A request whose frames, steps or seconds are large, with them cut to a few; other lines as they are.
std::string tamed(std::string_view line) {
    Json request = Json::parse(line, nullptr, false);
    if (request.is_discarded() || !request.is_object()) return std::string(line);
    bool changed = false;
    for (const char* key : {"frames", "steps"}) {
        auto it = request.find(key);
        if (it != request.end() && it->is_number_integer() && (it->is_number_unsigned() || it->get<long long>() > 120)) {
            *it = static_cast<long long>(it->get<unsigned long long>() % 120);
            changed = true;
        }
    }
    if (auto it = request.find("seconds"); it != request.end() && it->is_number() && std::isfinite(it->get<double>()) &&
                                           std::fabs(it->get<double>()) > 2) {
        *it = std::fmod(it->get<double>(), 2.0);
        changed = true;
    }
    return changed ? request.dump(-1, ' ', false, Json::error_handler_t::replace) : std::string(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessavel::fuzz::quietLog();
    Session& s = session();
    std::string_view line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));
    const std::string answer = s.drive->answerLine(tamed(line));
    const Json parsed = Json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok")) __builtin_trap();
    if (s.drive->finished()) s.open(); // after a quit, the next line starts a new session
    return 0;
}
