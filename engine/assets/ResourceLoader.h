#pragma once
// The resource loader: finds what scenes and components refer to by resource path, under
// the assets folder, and hands it out as assets.
//
//   sprite("Diagrams/3/07")  Resources/Diagrams/3/07.png, the whole picture as a sprite
//   sprite("Level#5")        sprite 5 of the sheet "Level"
//   picture("Diagrams/3/07") the decoded picture itself
//   sheet("Level")           Resources/Level.png with Resources/Level.sheet.json,
//                            {"sprites": [[x, y, w, h], ...]} in pixels from the top-left
//   font("DejaVuSans")       fonts/DejaVuSans.ttf
//   audioClip("Sounds/click") Resources/Sounds/click.wav, else Resources/Sounds/click.ogg
//
// A missing resource, or one of another kind, gives null and an info line (once per path);
// a broken file (a corrupt PNG, a bad sheet) gives null and an error line naming the file
// and what is wrong. Resource paths come from data, so they are checked: relative, '/'
// between segments, no "." or ".." segments, no backslashes; a refused path gives null
// and an error line.
//
// Decoded pictures are cached by path: a picture used by forty images is decoded once. The
// cache keeps recently used pictures up to a byte budget and always finds a picture that
// something still holds, so there is never a second copy of one. It is thread-safe;
// preload() decodes a list of pictures in parallel (the level list's thirty thumbnails).
// Attached to the engine as a service, as ResourceLoader and as the scene loader's
// AssetResolver.

#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/Picture.h"
#include "engine/assets/Sprite.h"
#include "engine/core/SceneLoader.h"

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessavel {

class ResourceLoader : public AssetResolver {
public:
    explicit ResourceLoader(std::filesystem::path assetsDir, std::size_t cacheBytes = 128u << 20);
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    std::filesystem::path resourcesDir() const { return assetsDir_ / "Resources"; }

    // Whether a resource path from data may be used; `why` says what is wrong with it.
    static bool isValidResourcePath(std::string_view path, std::string* why = nullptr);

    std::shared_ptr<Picture> picture(std::string_view path);
    SpritePtr sprite(std::string_view path);
    std::shared_ptr<SpriteSheet> sheet(std::string_view name);
    FontPtr font(std::string_view name);
    AudioClipPtr audioClip(std::string_view path);
    // Any kind by reference name: what the scene loader and the drive protocol resolve.
    AssetPtr load(AssetKind kind, std::string_view path);
    AssetPtr resolveAsset(AssetKind kind, std::string_view path) override { return load(kind, path); }

    // Decodes the pictures at these paths in parallel (at most `threads` at once; 0: one per
    // core) and caches them; returns when all are done. Missing ones are skipped as picture()
    // skips them.
    void preload(const std::vector<std::string>& paths, unsigned threads = 0);

    // Pictures decoded from files so far (cache misses).
    std::size_t decodeCount() const;
    // Drops every cached picture, sprite and sheet that nothing else holds.
    void clearCache();

private:
    struct PictureEntry {
        std::weak_ptr<Picture> picture;
        std::list<std::shared_ptr<Picture>>::iterator recent;
        bool inRecent = false;
    };

    std::shared_ptr<Picture> decodePicture(const std::string& path);
    void keepRecent(const std::string& path, const std::shared_ptr<Picture>& picture); // under mutex_
    bool checkPath(std::string_view path, const char* what);
    void logMissingOnce(const std::string& key, const std::string& text);
    // Why nothing of `kind` is at `path`: another kind of file is there, or nothing is.
    std::string whyMissing(const std::string& path, const char* kind) const;
    std::shared_ptr<SpriteSheet> readSheet(const std::string& name);

    std::filesystem::path assetsDir_;
    std::size_t cacheBytes_;

    mutable std::mutex mutex_;
    std::condition_variable decoded_;
    std::map<std::string, PictureEntry, std::less<>> pictures_;
    std::list<std::shared_ptr<Picture>> recent_; // most recently used first
    std::size_t recentBytes_ = 0;
    std::set<std::string, std::less<>> decoding_;
    std::size_t decodeCount_ = 0;
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<SpriteSheet>, std::less<>> sheets_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace tessavel
