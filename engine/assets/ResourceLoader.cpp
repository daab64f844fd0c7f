/*
 * Turns resource paths into pictures, sprites, sprite sheets, fonts and audio clips, and returns
 * null when it cannot. Sprites and sheets are built on picture(), which lets one thread at a time
 * open a given path and remembers the result weakly, while a recent list with a byte budget keeps
 * some pictures alive. Pictures and sounds not on disk may be announced by a LateFiles source;
 * picture() then hands out a transparent placeholder, which deliverLateFiles(), called repeatedly,
 * fills in place once the file is there. One mutex guards the shared maps, and picture() and
 * sheet() release it before opening files because the helpers they call lock it themselves.
 */
#include "engine/assets/ResourceLoader.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>

namespace tessavel {

namespace fs = std::filesystem;

namespace {

// Assembles the value byte by byte, so it works at unaligned offsets and whatever the host's byte
// order. The caller must make sure four bytes are readable. The bytes 44 AC 00 00 (hex) give
// 44100.
std::uint32_t readLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Reads up to maxBytes from offset. Null means the file could not be opened; a file shorter than
// asked for gives a shorter vector, so callers must check the size before looking at fixed
// positions.
std::optional<std::vector<std::uint8_t>> readBytes(const fs::path& file, std::size_t maxBytes, std::size_t offset = 0) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    if (offset) in.seekg(static_cast<std::streamoff>(offset));
    std::vector<std::uint8_t> bytes(maxBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(maxBytes));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Length of a RIFF WAVE file from its fmt and data chunks; an error text when it is not one.
std::optional<double> wavLength(const fs::path& file, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // Only the first 64 KiB are searched for chunk headers. A data chunk that starts later is not
    // found, and the file is then reported as having no sound data.
    auto bytes = readBytes(file, 1u << 16);
    if (ec || !bytes) {
        error = "cannot read the file";
        return std::nullopt;
    }
    const auto& b = *bytes;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t chunkSize = readLe32(b.data() + at + 4);
        // The byte rate sits 8 bytes into the fmt chunk's body, after format, channel count and
        // sample rate. It has to be known before the data chunk is met, because the length is data
        // bytes over byte rate: 352800 bytes at 176400 per second are 2 seconds.
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
            byteRate = readLe32(b.data() + at + 8 + 8);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (byteRate == 0) break;
            // A data chunk that claims more than the file holds was cut short: count what is there.
            const std::uint64_t available = size > at + 8 ? size - (at + 8) : 0;
            return double(std::min<std::uint64_t>(chunkSize, available)) / byteRate;
        }
        at += 8 + chunkSize + (chunkSize & 1u);
    }
    error = "no sound format or data in the WAVE file";
    return std::nullopt;
}

// Length of an Ogg Vorbis file: the last page's granule position (samples) over the
// sample rate from the identification header.
std::optional<double> oggLength(const fs::path& file, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    auto head = readBytes(file, 4096);
    if (ec || !head) {
        error = "cannot read the file";
        return std::nullopt;
    }
    const auto& h = *head;
    if (h.size() < 58 || std::memcmp(h.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    // Byte 26 of an Ogg page header counts the entries of the segment table that follows the 27
    // fixed bytes, and the first packet starts after that table. With one segment the packet
    // starts at 28.
    const std::size_t segments = h[26];
    const std::size_t packet = 27 + segments;
    if (h.size() < packet + 16 || std::memcmp(h.data() + packet, "\x01vorbis", 7) != 0) {
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    // The sample rate follows the packet type and "vorbis" (7 bytes), the version (4) and the
    // channel count (1), hence offset 12. The size check above covers its four bytes.
    const std::uint32_t rate = readLe32(h.data() + packet + 12);
    if (rate == 0) {
        error = "Ogg Vorbis header with a sample rate of zero";
        return std::nullopt;
    }
    // An Ogg page takes at most 27 + 255 + 255 * 255 = 65307 bytes, so the last 65536 bytes of a
    // well-formed file include the start of its last page. A smaller file is read whole, from
    // offset 0.
    const std::size_t tailSize = std::min<std::uintmax_t>(size, 1u << 16);
    auto tail = readBytes(file, tailSize, static_cast<std::size_t>(size - tailSize));
    if (!tail) {
        error = "cannot read the file";
        return std::nullopt;
    }
    const auto& t = *tail;
    // Walks backwards, so the first header found is the last one in the file. Staying more than 27
    // bytes from the end keeps the granule field, bytes 6 to 13 of the header, inside the tail. A
    // tail too short for that skips the loop and ends in the error below.
    for (std::size_t i = t.size() >= 27 ? t.size() - 27 : 0; i-- > 0;) {
        if (std::memcmp(t.data() + i, "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        // The granule position is stored low byte first, so the bytes are shifted in from the
        // highest down.
        for (int k = 7; k >= 0; --k) granule = granule << 8 | t[i + 6 + k];
        if (granule == ~std::uint64_t{0}) continue; // a page on which no packet ends
        // For example, granule 441000 at a rate of 44100 is 10 seconds.
        return double(granule) / rate;
    }
    error = "no complete Ogg page at the end of the file (truncated?)";
    return std::nullopt;
}

// Uses the error_code form so that a missing or unreadable path counts as "no" instead of
// throwing.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace

ResourceLoader::ResourceLoader(fs::path assetsDir, std::size_t cacheBytes)
    : assetsDir_(std::move(assetsDir)), cacheBytes_(cacheBytes) {}

// Paths are appended to a base folder with the filesystem's / operator, which drops the base when
// the right side is absolute, and ".." would lead out of it. So both are refused here, before a
// file name is built. `why` may be null; otherwise it is set only on refusal.
bool ResourceLoader::isValidResourcePath(std::string_view path, std::string* why) {
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (path.empty()) return fail("it is empty");
    if (path.front() == '/') return fail("it is absolute");
    if (path.find('\\') != std::string_view::npos) return fail("it holds a backslash");
    if (path.find('\0') != std::string_view::npos) return fail("it holds a NUL character");
    if (path.size() >= 2 && path[1] == ':') return fail("it is absolute");
    std::size_t start = 0;
    // The <= gives a trailing slash one more round: for "a/" start becomes 2, equal to the size,
    // and the empty last segment is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return fail("it has an empty segment");
        if (segment == "..") return fail("it climbs out of the resources folder");
        if (segment == ".") return fail("it has a \".\" segment");
        start = end + 1;
    }
    return true;
}

// The key leaves out `what`, so a bad path asked for first as a picture and then as a sound is
// logged once, with the first kind.
bool ResourceLoader::checkPath(std::string_view path, const char* what) {
    std::string why;
    if (isValidResourcePath(path, &why)) return true;
    std::string key = std::string("refused:") + std::string(path);
    std::lock_guard lock(mutex_);
    if (reported_.insert(key).second)
        Log::error(std::string(what) + " path \"" + std::string(path) + "\" refused: " + why);
    return false;
}

void ResourceLoader::logMissingOnce(const std::string& key, const std::string& text) {
    std::lock_guard lock(mutex_);
    if (reported_.insert(key).second) Log::info(text);
}

// Looks for the same name under the other extensions, so that asking for the wrong kind of
// resource gives a more helpful message than "missing". The first match wins: a name with both a
// .png and a .sheet.json is called a picture.
std::string ResourceLoader::whyMissing(const std::string& path, const char* kind) const {
    const fs::path base = resourcesDir() / path;
    auto with = [&](const char* ext) {
        fs::path p = base;
        p += ext;
        return isRegularFile(p);
    };
    std::string what;
    if (with(".png")) what = "a picture";
    else if (with(".wav") || with(".ogg")) what = "a sound";
    else if (with(".sheet.json")) what = "a sprite sheet";
    if (what.empty()) return std::string("no ") + kind + " \"" + path + "\" in the resources";
    return std::string("\"") + path + "\" is " + what + ", not " + kind;
}

std::shared_ptr<Picture> ResourceLoader::picture(std::string_view pathView) {
    if (!checkPath(pathView, "picture")) return nullptr;
    std::string path(pathView);
    {
        std::unique_lock lock(mutex_);
        // Each wake-up starts over with the lookup. If the other thread succeeded, its picture is
        // found here; if it failed there is no live entry and the path is no longer in decoding_,
        // so this thread leaves the loop and tries for itself.
        for (;;) {
            auto it = pictures_.find(path);
            if (it != pictures_.end()) {
                if (auto live = it->second.picture.lock()) {
                    keepRecent(path, live);
                    return live;
                }
            }
            // Another thread is decoding this one: wait for it instead of decoding twice.
            if (!decoding_.count(path)) break;
            decoded_.wait(lock);
        }
        // Claims the path while the lock is still held, so no second thread can get past the loop
        // for it until the claim is erased below.
        decoding_.insert(path);
    }
    std::shared_ptr<Picture> result = openPicture(path);
    {
        std::lock_guard lock(mutex_);
        decoding_.erase(path);
        if (result) {
            // Counts pictures successfully opened, placeholders included. It says nothing about
            // pixels, which an opened file decodes later.
            ++decodeCount_;
            PictureEntry& entry = pictures_[path];
            entry.picture = result;
            keepRecent(path, result);
        }
    }
    // Threads waiting for different paths share this condition, so all are woken and each checks
    // its own path.
    decoded_.notify_all();
    return result;
}

std::shared_ptr<Picture> ResourceLoader::openPicture(const std::string& path) {
    fs::path file = resourcesDir() / path;
    file += ".png";
    if (!isRegularFile(file)) {
        std::shared_ptr<LateFiles> late;
        {
            // Takes a copy of the pointer so that request() runs without mutex_ held, and the
            // source stays alive even if setLateFiles() replaces it meanwhile.
            std::lock_guard lock(mutex_);
            late = lateFiles_;
        }
        if (late) {
            // The source answers with the announced width and height. Without a usable size no
            // placeholder can be made, and the picture is reported as missing.
            if (auto size = late->request("Resources/" + path + ".png"); size && size->first > 0 && size->second > 0) {
                auto placeholder = std::make_shared<Picture>(size->first, size->second, path);
                std::lock_guard lock(mutex_);
                late_[path] = placeholder;
                return placeholder;
            }
        }
        logMissingOnce("picture:" + path, whyMissing(path, "picture"));
        return nullptr;
    }
    // The callback may run long after this function has returned, so it owns its copy of the name.
    auto reportDecode = [name = "Resources/" + path + ".png: "](const std::string& error) { Log::error(name + error); };
    std::string error;
    auto picture = Picture::openPng(file, error, PngLimits{}, path, decodeQueue_, reportDecode);
    if (!picture) {
        std::lock_guard lock(mutex_);
        if (reported_.insert("broken:" + path).second) Log::error("Resources/" + path + ".png: " + error);
        return nullptr;
    }
    addSmallerVariants(*picture, path);
    return picture;
}

void ResourceLoader::addSmallerVariants(Picture& picture, const std::string& path) {
    auto reportDecode = [name = "Resources/" + path + ".png: "](const std::string& error) { Log::error(name + error); };
    for (int size : kPictureVariantSizes) {
        // Stops at the first size that would not make the picture smaller: for 512 x 300, a size
        // of 256 is looked for, while 512 ends the loop. Ending instead of skipping relies on the
        // sizes being listed in rising order.
        if (size >= picture.width() && size >= picture.height()) break;
        fs::path small = resourcesDir() / path;
        small += "@" + std::to_string(size) + ".png";
        if (!isRegularFile(small)) continue;
        const std::string smallPath = path + "@" + std::to_string(size);
        std::string smallError;
        auto variant = Picture::openPng(small, smallError, PngLimits{}, smallPath, decodeQueue_, reportDecode);
        // A broken small copy only costs drawing the full picture.
        if (variant) picture.addSmallerVariant(std::move(variant));
        else Log::error("Resources/" + smallPath + ".png: " + smallError);
    }
}

// Asks for the full picture and its smaller variants alike, so that a small one can stand in if it
// is ready first. The overload taking a path asks for the full picture only.
void ResourceLoader::prefetch(const SpritePtr& sprite) {
    if (!prefetching_ || !sprite || !sprite->picture()) return;
    sprite->picture()->requestPixels();
    sprite->picture()->requestSmallerVariants();
}

void ResourceLoader::prefetch(std::string_view path) {
    if (!prefetching_) return;
    if (auto p = picture(path)) p->requestPixels();
}

// Moves a picture to the front of the recent list, or adds it, then drops the oldest until the
// list fits cacheBytes_. The caller must hold mutex_. Being dropped ends only the loader's own
// hold: while someone else keeps the picture, the weak entry in pictures_ still finds it.
void ResourceLoader::keepRecent(const std::string& path, const std::shared_ptr<Picture>& picture) {
    PictureEntry& entry = pictures_[path];
    if (entry.inRecent) {
        // splice relinks the node without copying it, so the stored iterator stays valid.
        recent_.splice(recent_.begin(), recent_, entry.recent);
        return;
    }
    recent_.push_front(picture);
    entry.recent = recent_.begin();
    entry.inRecent = true;
    // Counts width * height * 4 whether or not the pixels are decoded, so the same amount can be
    // subtracted later: 1024 x 1024 counts as 4194304 bytes. Smaller variants are not counted.
    recentBytes_ += picture->byteSize();
    // The newest picture stays even when it alone exceeds the budget.
    while (recentBytes_ > cacheBytes_ && recent_.size() > 1) {
        const std::shared_ptr<Picture>& oldest = recent_.back();
        recentBytes_ -= oldest->byteSize();
        auto old = pictures_.find(oldest->path());
        // Must be cleared along with the node, or the next use would splice through a dead
        // iterator.
        if (old != pictures_.end()) old->second.inRecent = false;
        recent_.pop_back();
    }
}

// A path such as "Icons/set#3" names the sprite at index 3, counted from 0, of a sheet; a path
// without '#' names a whole picture as one sprite.
SpritePtr ResourceLoader::sprite(std::string_view path) {
    const auto hash = path.rfind('#');
    if (hash != std::string_view::npos) {
        std::string_view name = path.substr(0, hash);
        std::string_view indexText = path.substr(hash + 1);
        int index = -1;
        auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The number must use up all the text after the last '#', so "3x", an empty index and "-1"
        // are refused.
        if (ec != std::errc{} || end != indexText.data() + indexText.size() || index < 0) {
            logMissingOnce("sprite:" + std::string(path), "sprite \"" + std::string(path) + "\": \"" +
                                                               std::string(indexText) + "\" is not a sprite index");
            return nullptr;
        }
        auto sheetAsset = sheet(name);
        if (!sheetAsset) return nullptr;
        if (static_cast<std::size_t>(index) >= sheetAsset->sprites().size()) {
            logMissingOnce("sprite:" + std::string(path), "sprite \"" + std::string(path) + "\": the sheet has only " +
                                                               std::to_string(sheetAsset->sprites().size()) + " sprites");
            return nullptr;
        }
        return sheetAsset->sprites()[static_cast<std::size_t>(index)];
    }
    if (!checkPath(path, "sprite")) return nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = sprites_.find(path);
        if (it != sprites_.end())
            if (auto live = it->second.lock()) return live;
    }
    auto pic = picture(path);
    if (!pic) return nullptr;
    auto made = std::make_shared<Sprite>(pic, PixelRect{0, 0, pic->width(), pic->height()}, std::string(path));
    // The lock was released while picture() ran, so the slot is checked again; that way callers
    // share one Sprite as long as somebody holds it.
    std::lock_guard lock(mutex_);
    auto& slot = sprites_[std::string(path)];
    if (auto live = slot.lock()) return live; // made by another thread meanwhile
    slot = made;
    return made;
}

// Sheets are held strongly until clearCache(). A failed read is not remembered, so the next call
// tries the files again.
std::shared_ptr<SpriteSheet> ResourceLoader::sheet(std::string_view nameView) {
    if (!checkPath(nameView, "sprite sheet")) return nullptr;
    std::string name(nameView);
    {
        std::lock_guard lock(mutex_);
        auto it = sheets_.find(name);
        if (it != sheets_.end()) return it->second;
    }
    auto made = readSheet(name);
    if (!made) return nullptr;
    std::lock_guard lock(mutex_);
    // If two threads read the same sheet at once, emplace keeps the first and both get that one.
    return sheets_.emplace(name, made).first->second;
}

std::shared_ptr<SpriteSheet> ResourceLoader::readSheet(const std::string& name) {
    fs::path listFile = resourcesDir() / name;
    listFile += ".sheet.json";
    fs::path atlasFile = resourcesDir() / name;
    atlasFile += ".png";
    if (!isRegularFile(listFile) || !isRegularFile(atlasFile)) {
        logMissingOnce("sheet:" + name, isRegularFile(atlasFile) ? "\"" + name + "\" is a picture, not a sprite sheet"
                                                                 : "no sprite sheet \"" + name + "\" in the resources");
        return nullptr;
    }
    const std::string where = "Resources/" + name + ".sheet.json";
    // Each error names the file and the place in it, once per sheet.
    auto fail = [&](const std::string& place, const std::string& text) -> std::shared_ptr<SpriteSheet> {
        std::lock_guard lock(mutex_);
        if (reported_.insert("broken-sheet:" + name).second) Log::error(place + ": " + text);
        return nullptr;
    };
    std::ifstream in(listFile, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const JsonParseResult parsed = parseJson(text);
    if (!parsed.value) return fail(placeIn(where, parsed.line, parsed.column), "not valid JSON: " + parsed.reason);
    const JsonValue& json = *parsed.value;
    const JsonValue* list = json.find("sprites");
    if (!list || !list->isArray()) return fail(placeIn(where, json), "expected an object with a \"sprites\" array");
    // Goes through picture(), so the atlas is shared with anyone who asks for it by path. mutex_
    // must not be held here, as picture() takes it.
    auto atlas = picture(name);
    if (!atlas) return fail(where, "its atlas picture cannot be read");
    std::vector<SpritePtr> sprites;
    int i = 0;
    for (const JsonValue& r : list->items()) {
        const std::string which = placeIn(where, r) + ": sprite " + std::to_string(i);
        // The range is checked before the casts to int below. One bad entry refuses the whole
        // sheet, so a sprite's index always equals its place in the list.
        if (!r.isArray() || r.size() != 4 ||
            !std::all_of(r.items().begin(), r.items().end(), [](const JsonValue& v) {
                return v.isInteger() && v.integer() >= INT32_MIN && v.integer() <= INT32_MAX;
            }))
            return fail(which, "expected [x, y, w, h] in whole pixels");
        PixelRect rect{static_cast<int>(r[0].integer()), static_cast<int>(r[1].integer()), static_cast<int>(r[2].integer()),
                       static_cast<int>(r[3].integer())};
        // Compares x with width - w instead of x + w with width, because the sum could overflow
        // int for a huge x. In a 64-wide atlas, w = 16 allows x up to 48.
        if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x > atlas->width() - rect.w ||
            rect.y > atlas->height() - rect.h)
            return fail(which, "[" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.w) +
                                   ", " + std::to_string(rect.h) + "] does not lie inside the " + std::to_string(atlas->width()) +
                                   " x " + std::to_string(atlas->height()) + " atlas");
        sprites.push_back(std::make_shared<Sprite>(atlas, rect, name + "#" + std::to_string(i), name, i));
        ++i;
    }
    return std::make_shared<SpriteSheet>(name, std::move(sprites));
}

// Fonts come from the assets' own fonts folder and are not cached here: each successful call makes
// a new Font.
FontPtr ResourceLoader::font(std::string_view name) {
    if (!checkPath(name, "font")) return nullptr;
    fs::path file = assetsDir_ / "fonts" / name;
    file += ".ttf";
    if (!isRegularFile(file)) {
        logMissingOnce("font:" + std::string(name), "no font \"" + std::string(name) + "\" in the assets' fonts folder");
        return nullptr;
    }
    return std::make_shared<Font>(std::string(name), file);
}

AudioClipPtr ResourceLoader::audioClip(std::string_view pathView) {
    if (!checkPath(pathView, "sound")) return nullptr;
    const std::string path(pathView);
    // Clips are measured once: an Ogg file's length takes decoding it whole, and every
    // visit of a screen names the same clips again.
    {
        std::lock_guard lock(mutex_);
        if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    }
    // .wav is tried first and wins when both exist. A .wav that cannot be measured returns null
    // without trying the .ogg.
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path file = resourcesDir() / path;
        file += ext;
        if (!isRegularFile(file)) continue;
        std::string error;
        auto length = std::strcmp(ext, ".wav") == 0 ? wavLength(file, error) : oggLength(file, error);
        if (!length) {
            std::lock_guard lock(mutex_);
            if (reported_.insert("broken:" + path + ext).second) Log::error("Resources/" + path + ext + ": " + error);
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>(path, file, *length);
        std::lock_guard lock(mutex_);
        clips_[path] = clip;
        return clip;
    }
    std::shared_ptr<LateFiles> late;
    {
        std::lock_guard lock(mutex_);
        late = lateFiles_;
    }
    if (late) {
        // Only the .ogg name is asked for. The announced length stands in for a measured one,
        // since there is no file to read yet, and a length of zero or less counts as not found.
        if (auto seconds = late->requestSound("Resources/" + path + ".ogg"); seconds && *seconds > 0) {
            fs::path file = resourcesDir() / path;
            file += ".ogg";
            auto clip = std::make_shared<AudioClip>(path, file, *seconds, true);
            std::lock_guard lock(mutex_);
            clips_[path] = clip;
            return clip;
        }
    }
    logMissingOnce("sound:" + path, whyMissing(path, "sound"));
    return nullptr;
}

// Null covers both a failed load and a kind outside the listed ones.
AssetPtr ResourceLoader::load(AssetKind kind, std::string_view path) {
    switch (kind) {
    case AssetKind::Sprite: return sprite(path);
    case AssetKind::Picture: return picture(path);
    case AssetKind::SpriteSheet: return sheet(path);
    case AssetKind::Font: return font(path);
    case AssetKind::AudioClip: return audioClip(path);
    }
    return nullptr;
}

// Opens all the paths before returning. The results are not returned: they stay alive through the
// recent list, so a batch larger than the cache budget may lose its earlier pictures again.
void ResourceLoader::preload(const std::vector<std::string>& paths, unsigned threads) {
    if (paths.empty()) return;
    // Opening reads only headers: a few threads are plenty.
    if (threads == 0) threads = std::clamp(usableCores(), 1u, 4u);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(paths.size()));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The shared counter gives each index to one thread, so slow files do not hold up a fixed
        // share of the list.
        for (std::size_t i = next++; i < paths.size(); i = next++) picture(paths[i]);
    };
    std::vector<std::thread> pool;
    try {
        // Starts at 1 because the calling thread works too.
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had (or none at all, as in the web page): this thread
        // does the rest.
    }
    work();
    // The workers use `next` and `paths` by reference, so they must be finished before this
    // function returns.
    for (auto& t : pool) t.join();
}

void ResourceLoader::setLateFiles(std::shared_ptr<LateFiles> late) {
    std::lock_guard lock(mutex_);
    lateFiles_ = std::move(late);
}

namespace {
constexpr std::size_t kLateDecodesPerFrame = 3;
}

// Collects up to three arrived files under the lock, then decodes them without it. An entry leaves
// late_ as it is collected, so a file is not delivered twice, and the strong pointer in `arrived`
// keeps its placeholder alive meanwhile.
void ResourceLoader::deliverLateFiles() {
    std::vector<std::pair<std::string, std::shared_ptr<Picture>>> arrived;
    {
        std::lock_guard lock(mutex_);
        for (auto it = late_.begin(); it != late_.end();) {
            auto picture = it->second.lock();
            if (!picture) {
                it = late_.erase(it); // nothing holds it: a later request reads the file afresh
                continue;
            }
            fs::path file = resourcesDir() / it->first;
            file += ".png";
            // A few a frame: a quest's thirty pictures arrive together, and decoding them all
            // in one frame would stall it.
            if (arrived.size() < kLateDecodesPerFrame && isRegularFile(file)) {
                // Being on disk is the sign that a file has arrived. The count is tested first, so
                // once three are found the rest cost no file lookup.
                arrived.emplace_back(it->first, std::move(picture));
                it = late_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& [path, placeholder] : arrived) {
        fs::path file = resourcesDir() / path;
        file += ".png";
        std::string error;
        auto decoded = Picture::loadPng(file, error, PngLimits{}, path);
        // The copy below writes byteSize() bytes of the decoded picture into the placeholder, so
        // the sizes must match exactly. On a mismatch or a failed decode the placeholder stays
        // transparent.
        if (decoded && (decoded->width() != placeholder->width() || decoded->height() != placeholder->height()))
            error = "arrived at " + std::to_string(decoded->width()) + " x " + std::to_string(decoded->height()) +
                    " pixels, announced as " + std::to_string(placeholder->width()) + " x " +
                    std::to_string(placeholder->height());
        if (!error.empty()) {
            Log::error("Resources/" + path + ".png: " + error);
            continue;
        }
        // Fills the existing object instead of replacing it, so sprites and callers that already
        // hold the placeholder get the pixels.
        std::copy(decoded->data(), decoded->data() + decoded->byteSize(), placeholder->data());
        addSmallerVariants(*placeholder, path); // they travel with the picture
        // Comes last: commit() raises the version, which tells renderers to upload the finished
        // pixels.
        placeholder->commit();
    }
}

// May include placeholders nobody holds any more, until deliverLateFiles() next removes them.
std::size_t ResourceLoader::lateCount() const {
    std::lock_guard lock(mutex_);
    return late_.size();
}

std::size_t ResourceLoader::decodeCount() const {
    std::lock_guard lock(mutex_);
    return decodeCount_;
}

// Lets go of what the loader itself keeps alive; objects held elsewhere live on and can still be
// found. reported_ and late_ are left alone, so old messages are not repeated and held
// placeholders still get their files.
void ResourceLoader::clearCache() {
    std::lock_guard lock(mutex_);
    recent_.clear();
    recentBytes_ = 0;
    // Clearing recent_ made the stored iterators invalid, so no entry may claim to be in the list.
    for (auto& [path, entry] : pictures_) entry.inRecent = false;
    sheets_.clear();
    clips_.clear();
    // Runs after the strong holders are cleared, so pictures that only the loader kept have
    // already expired and their entries go too.
    std::erase_if(pictures_, [](const auto& kv) { return kv.second.picture.expired(); });
    std::erase_if(sprites_, [](const auto& kv) { return kv.second.expired(); });
}

} // namespace tessavel
