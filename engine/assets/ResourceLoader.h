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
// Pictures are opened lazily: picture() reads the file and checks its header and chunks
// (a truncated or mislabelled file gives null and an error line, as before), and the pixels
// are decoded only when first needed: a pixel read decodes them at once, drawing asks for
// them on the loader's DecodeQueue and shows the picture once they are there. So a headless
// run that takes no screenshot decodes no picture at all. A file whose compressed data is
// corrupt is found when decoded: the picture stays transparent and an error line names the
// file. prefetch() starts decoding a picture that will soon be drawn (the next level's).
//
// Smaller variants: a picture "P" may have copies made at build time, Resources/P@168.png
// (kPictureVariantSizes: the sizes tried), which the renderer draws instead of the full
// picture when it is drawn that small (Picture::variantFor), and in a window for the frames
// until the full picture is decoded. Resource paths, what sprites report and what pixel
// reads give are those of the full picture.
//
// Opened pictures are cached by path: a picture used by forty images is opened and decoded
// once. The cache keeps recently used pictures up to a byte budget and always finds a
// picture that something still holds, so there is never a second copy of one. It is
// thread-safe; preload() opens a list of pictures in parallel (the level list's thirty
// thumbnails). Attached to the engine as a service, as ResourceLoader and as the scene
// loader's AssetResolver.

#include "engine/assets/AudioClip.h"
#include "engine/assets/DecodeQueue.h"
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
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessavel {

// The smaller copies of a picture the loader looks for, "P@168.png" and "P@320.png" (the
// copy's longer side in pixels), smallest first.
inline constexpr int kPictureVariantSizes[] = {168, 320};

// Shipped files that are not there at start but come later: the web page fetches a quest's
// level pictures when the game first asks for one of them. A picture whose file comes late
// is handed out at once, transparent at its final size, and filled in by
// ResourceLoader::deliverLateFiles() once its file is there; drawing shows the pixels from
// then on (Picture::commit), so nothing that holds the picture needs to ask again. A sound
// whose file comes late is handed out as a clip of its final length (AudioClip::arrivesLate);
// the audio system plays it once the file is there.
class LateFiles {
public:
    virtual ~LateFiles() = default;
    // When `file` (relative to the assets folder: "Resources/Diagrams/3/07.png") comes late,
    // asks for it (asking again is harmless) and gives its width and height in pixels;
    // nothing for a file that does not come late.
    virtual std::optional<std::pair<int, int>> request(const std::string& file) = 0;
    // The same for a sound ("Resources/Sounds/music_home.ogg"): its length in seconds.
    virtual std::optional<double> requestSound(const std::string&) { return std::nullopt; }
};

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

    // Opens the pictures at these paths in parallel (at most `threads` at once; 0: one per
    // core) and caches them; returns when all are done. Missing ones are skipped as picture()
    // skips them.
    void preload(const std::vector<std::string>& paths, unsigned threads = 0);
    // Opens a picture and starts decoding its pixels off the main thread (unless prefetching
    // is off: then it does nothing).
    void prefetch(std::string_view path);
    // The same for a sprite's picture (and the smaller copies drawing may use instead).
    void prefetch(const SpritePtr& sprite);
    void setPrefetching(bool on) { prefetching_ = on; }
    // Returns once the decodes asked for so far are done (tests, benchmarks).
    void drainDecodes() { decodeQueue_->drain(); }
    // The queue the loader's pictures decode on, for pictures opened elsewhere (a player's own).
    std::weak_ptr<DecodeQueue> decodeQueue() const { return decodeQueue_; }

    // Where missing pictures may come from later; none by default (every shipped file is there).
    void setLateFiles(std::shared_ptr<LateFiles> late);
    // Fills late pictures whose files have arrived, at most three a call (once a frame).
    // A file that arrives broken or at another size leaves its picture transparent, with
    // an error line.
    void deliverLateFiles();
    // Late pictures handed out and not yet filled.
    std::size_t lateCount() const;

    // Pictures opened from files so far (cache misses).
    std::size_t decodeCount() const;
    // Drops every cached picture, sprite and sheet that nothing else holds.
    void clearCache();

private:
    struct PictureEntry {
        std::weak_ptr<Picture> picture;
        std::list<std::shared_ptr<Picture>>::iterator recent;
        bool inRecent = false;
    };

    std::shared_ptr<Picture> openPicture(const std::string& path);
    // Attaches the smaller copies of the picture at `path` that are there.
    void addSmallerVariants(Picture& picture, const std::string& path);
    void keepRecent(const std::string& path, const std::shared_ptr<Picture>& picture); // under mutex_
    bool checkPath(std::string_view path, const char* what);
    void logMissingOnce(const std::string& key, const std::string& text);
    // Why nothing of `kind` is at `path`: another kind of file is there, or nothing is.
    std::string whyMissing(const std::string& path, const char* kind) const;
    std::shared_ptr<SpriteSheet> readSheet(const std::string& name);

    std::filesystem::path assetsDir_;
    std::size_t cacheBytes_;
    std::shared_ptr<DecodeQueue> decodeQueue_ = std::make_shared<DecodeQueue>();
    bool prefetching_ = true;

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
    std::shared_ptr<LateFiles> lateFiles_;
    std::map<std::string, std::weak_ptr<Picture>, std::less<>> late_; // handed out, not filled yet
};

} // namespace tessavel
