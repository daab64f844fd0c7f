/*
 * Connects the game to the browser through functions the page puts on `Module`, and through
 * `window.open` for links. Calls go out for sharing, picking a file, fetching packages and keeping
 * a file; a hook the page lacks turns the call into a no or into nothing. The one call coming in
 * is tessavel_picked_file, which queues the picked file with DroppedFiles. setUpWebPlatform
 * attaches the picker and, if the manifest loads, the late files together with the system that
 * delivers them each frame. Other builds get only an empty keepFileDurably.
 */
#include "engine/platform/WebPlatform.h"

#ifdef __EMSCRIPTEN__

#include "engine/core/EngineOptions.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/DroppedFiles.h"

#include <emscripten.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace tessavel {

namespace {

// The late files of web-packs.json: {"files": {"Resources/Diagrams/3/07.png": {"pack":
// "quest-3", "size": [512, 512]}, "Resources/Sounds/music_home.ogg": {"pack": "music",
// "seconds": 26.67}, ...}}. Asking for one fetches its whole package, once.
class WebLateFiles : public LateFiles {
public:
    // Null means no late files at all: silently when the manifest cannot be opened, with an error
    // line when it is malformed. A bad entry inside a good list is only skipped.
    static std::shared_ptr<WebLateFiles> load(const std::filesystem::path& manifest) {
        std::ifstream in(manifest, std::ios::binary);
        if (!in) return nullptr;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string where = manifest.string();
        const JsonParseResult parsed = parseJson(text);
        if (!parsed.value) {
            Log::error(parseErrorIn(where, parsed) + ": not a list of late files");
            return nullptr;
        }
        const JsonValue* files = parsed.value->find("files");
        if (!files || !files->isObject()) {
            Log::error(placeIn(where, *parsed.value) + ": not a list of late files");
            return nullptr;
        }
        auto late = std::make_shared<WebLateFiles>();
        // The upper bound keeps the casts to int below from changing a value; zero is accepted.
        auto isInt = [](const JsonValue& v) { return v.isInteger() && v.integer() >= 0 && v.integer() <= INT_MAX; };
        for (const auto& [file, entry] : files->members()) {
            const JsonValue* pack = entry.find("pack");
            const JsonValue* seconds = entry.find("seconds");
            const JsonValue* size = entry.find("size");
            const bool hasPack = pack && pack->isString();
            // A positive length decides for a sound, even if a size is given too: {"pack":
            // "music", "seconds": 26.67} is stored as 0 by 0 with 26.67. A length of 0 falls
            // through and needs a valid size.
            if (hasPack && seconds && seconds->isNumber() && seconds->number() > 0) {
                late->files_[file] = {pack->string(), 0, 0, seconds->number()};
                continue;
            }
            // The order matters: each test guards the pointer or index that the next one uses.
            if (!hasPack || !size || !size->isArray() || size->size() != 2 || !isInt((*size)[0]) || !isInt((*size)[1])) {
                Log::error(placeIn(where, entry) + ": " + file +
                           ": needs a \"pack\" and a \"size\" of two integers (a picture) or \"seconds\" (a sound)");
                continue;
            }
            late->files_[file] = {pack->string(), static_cast<int>((*size)[0].integer()), static_cast<int>((*size)[1].integer()), 0.0};
        }
        return late;
    }

    // Answers from the manifest at once, without waiting for the package. The package is asked for
    // before the kind is checked, so naming a sound here still fetches it and then returns
    // nothing.
    std::optional<std::pair<int, int>> request(const std::string& file) override {
        const Entry* entry = fetch(file);
        if (!entry || entry->seconds > 0) return std::nullopt;
        return std::make_pair(entry->width, entry->height);
    }

    std::optional<double> requestSound(const std::string& file) override {
        const Entry* entry = fetch(file);
        if (!entry || entry->seconds <= 0) return std::nullopt;
        return entry->seconds;
    }

private:
    // `seconds` also tells the two kinds apart, so a picture must keep it at 0.
    struct Entry {
        std::string pack;
        int width = 0, height = 0;
        double seconds = 0; // a sound's length; 0 for a picture
    };

    // The file's entry, its package asked for (once).
    const Entry* fetch(const std::string& file) {
        auto it = files_.find(file);
        if (it == files_.end()) return nullptr;
        // insert() reports true only for a package not seen before: two pictures of "quest-3" make
        // one request. The name is noted whether or not the page has the hook or the fetch
        // succeeds, so nothing here asks again.
        if (requested_.insert(it->second.pack).second) {
            Log::info("web: fetching " + it->second.pack);
            EM_ASM({ if (Module.tessavelFetchPack) Module.tessavelFetchPack(UTF8ToString($0)); }, it->second.pack.c_str());
        }
        // The pointer stays valid because only load() adds to `files_`.
        return &it->second;
    }
    std::map<std::string, Entry, std::less<>> files_;
    std::set<std::string, std::less<>> requested_;
};

// Fills the late pictures that arrived, at the start of each frame.
class LateFileDelivery : public EngineSystem {
public:
    void beginFrame(Engine& engine) override {
        if (auto* loader = engine.service<ResourceLoader>()) loader->deliverLateFiles();
    }
};

} // namespace

// `failedLater` is dropped and the result is always true, so a failure handler hears only of links
// that open() refused.
bool WebUrlOpener::launch(const std::string& url, std::function<void()>) {
    // With "noopener" the browser answers null whether or not the tab opened: a blocked
    // pop-up is the browser's to report.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

ShareResult WebShareSheet::present(const ShareRequest& request) {
    ShareResult result;
    // Any truthy answer from the page counts as opened. `saveName` is not passed on, and `savedTo`
    // and `saveError` stay empty.
    result.opened = EM_ASM_INT({
                        if (!Module.tessavelShare) return 0;
                        return Module.tessavelShare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)) ? 1 : 0;
                    },
                    request.file.c_str(), request.subject.c_str(), request.text.c_str()) != 0;
    return result;
}

bool WebFilePicker::open(const std::vector<std::string>& mediaTypes, std::size_t maxBytes) {
    std::string accept;
    // Builds one comma-separated list: "image/png" and "image/jpeg" become "image/png,image/jpeg".
    // No types give an empty text.
    for (const std::string& type : mediaTypes) accept += (accept.empty() ? "" : ",") + type;
    // The limit goes over as a double, JavaScript's own number type, so a large one does not
    // arrive as a negative integer.
    return EM_ASM_INT({
               if (!Module.tessavelPickFile) return 0;
               return Module.tessavelPickFile(UTF8ToString($0), $1) ? 1 : 0;
           },
           accept.c_str(), static_cast<double>(maxBytes)) != 0;
}

void setUpWebPlatform(Engine& engine, const EngineOptions& options) {
    engine.setService<FilePicker>(std::make_shared<WebFilePicker>());
    // The loader must already be attached when this runs; otherwise the manifest is not even read.
    if (auto* loader = engine.service<ResourceLoader>()) {
        if (auto late = WebLateFiles::load(options.assetsDir / "web-packs.json")) {
            loader->setLateFiles(std::move(late));
            engine.addSystem(std::make_shared<LateFileDelivery>());
        }
    }
}

void keepFileDurably(const std::filesystem::path& file) {
    EM_ASM({ if (Module.tessavelKeepFile) Module.tessavelKeepFile(UTF8ToString($0)); }, file.c_str());
}

} // namespace tessavel

// The page wrote the file the player picked at `path` (its scratch folder): the game takes
// it in the next frame and removes it after.
extern "C" EMSCRIPTEN_KEEPALIVE void tessavel_picked_file(const char* path) {
    tessavel::Engine* engine = tessavel::Engine::current();
    tessavel::DroppedFiles* files = engine ? engine->service<tessavel::DroppedFiles>() : nullptr;
    // With no running engine, no DroppedFiles service or no path, the pick is dropped without a
    // log line.
    if (!files || !path || !*path) return;
    tessavel::Log::info(std::string("web: picked ") + path);
    files->pushCopy(path);
}

#else

namespace tessavel {

// Lets the preference store call this after each write without asking which platform it is on.
void keepFileDurably(const std::filesystem::path&) {}

} // namespace tessavel

#endif
