/*
 * Imports a picture file as a PNG and a level file, and hands back its levels and sprites. add()
 * derives an id from the fingerprint of the incoming bytes, and that id ties together the files,
 * the sprite caches and the progress keys. The list, find, add and remove calls all go through
 * listed(), which fills the in-memory list once, from the background read if one was started and
 * otherwise straight from the folder. The free functions at the end connect this to the engine:
 * they create the service on first use and answer for the level being played.
 */
#include "game/mypics/MyPictures.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/files/StoreFile.h"
#include "game/board/levelfile/LevelGenerator.h"
#include "game/board/levelfile/LevelRules.h"
#include "game/state/CurrentLevel.h"
#include "game/state/ProgressKeys.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace tessavel {

namespace {

constexpr const char* kSavedNothing = "The picture could not be saved";
constexpr const char* kAlreadyThere = "This picture is already in My pictures";
constexpr const char* kAdded = "Picture added: five new levels in My pictures";

// Zero padding keeps the result at 16 digits, the length isValidId() demands: 255 becomes
// 00000000000000ff. The buffer's 17th character is the terminator.
std::string hexOf(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Writes through the one atomic writer, synced, folder included, so the target is either
// whole or not there. Returns an empty string or what went wrong.
std::string writeWhole(const std::filesystem::path& file, std::string_view bytes) {
    AtomicWriteOptions options;
    // The name is the same on every attempt, so a leftover from an interrupted write has to be
    // replaceable. Because it ends in ".tmp", readFolder() never takes it for a level file.
    options.temporaryName = [&file](int) { return file.filename().string() + ".tmp"; };
    options.replaceLeftover = true;
    options.syncFolder = true;
    const AtomicWriteResult written = writeFileAtomically(StoreFile::system(), file, bytes, options);
    // Once the file is in place only the folder's sync can have failed: the file is whole.
    return written.inPlace ? std::string() : describeFailure(written, file);
}

std::filesystem::path levelsFile(const std::filesystem::path& folder, const std::string& id) {
    return folder / (id + ".levels.json");
}
std::filesystem::path pictureFile(const std::filesystem::path& folder, const std::string& id) {
    return folder / (id + ".png");
}
std::filesystem::path thumbnailFile(const std::filesystem::path& folder, const std::string& id) {
    return folder / (id + ".thumb.png");
}

// The picture kThumbnailWidth pixels wide, resampled as the import resamples; null when it cannot be.
std::shared_ptr<Picture> thumbnailOf(const Picture& picture) {
    if (picture.empty()) return nullptr;
    // Rounds to the nearest pixel and never falls below one, however wide the picture is. For 432
    // x 504 this gives 144 * 504 / 432 = 168.
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(kThumbnailWidth) * picture.height() /
                                                                picture.width())));
    auto thumbnail = std::make_shared<Picture>(kThumbnailWidth, height);
    // The zero strides mean tightly packed rows. There are four channels with alpha at index 3, so
    // alpha is not put through the sRGB curve, and colours are weighted by it.
    if (!stbir_resize_uint8_srgb(picture.data(), picture.width(), picture.height(), 0, thumbnail->data(), kThumbnailWidth,
                                 height, 0, 4, 3, 0))
        return nullptr;
    thumbnail->commit();
    return thumbnail;
}

// Reads one picture's levels, or nothing (with an error line) when the file breaks a rule.
std::optional<OwnPicture> readOwnPicture(const std::filesystem::path& folder, const std::string& id) {
    const std::filesystem::path file = levelsFile(folder, id);
    auto fail = [&](const std::string& why) {
        Log::error("my pictures: " + file.string() + ": " + why + "; the picture is left out");
        return std::nullopt;
    };
    std::error_code ec;
    // The picture is written after the levels, so a level file alone is what an interrupted add
    // leaves behind. It is refused here before its text is read.
    if (!std::filesystem::is_regular_file(pictureFile(folder, id), ec)) return fail("its picture " + id + ".png is missing");
    std::string text;
    // The read is capped at 1 MiB (1 << 20 bytes), so an oversized file ends in an error line
    // instead of filling memory.
    if (int e = StoreFile::system().read(file, text, 1u << 20)) return fail(std::generic_category().message(e));
    // The level-data format, with one quest of five levels where the game's file has ten of thirty.
    const JsonParseResult parsed = parseJson(text);
    if (!parsed.value) {
        Log::error("my pictures: " + parseErrorIn(file.string(), parsed) + "; the picture is left out");
        return std::nullopt;
    }
    const JsonValue& root = *parsed.value;
    const JsonValue* quest = root.find("Quest");
    // The size is tested before begin() is dereferenced, so an empty "Quest" array yields null and
    // is refused just below.
    const JsonValue* levels = quest && quest->isArray() && quest->size() == 1 ? quest->items().begin()->find("Level") : nullptr;
    if (!levels || !levels->isArray() || levels->size() != static_cast<std::size_t>(pictureLevelCount))
        return fail("not level data of one quest of " + std::to_string(pictureLevelCount) + " levels");
    OwnPicture picture;
    picture.id = id;
    int l = 0;
    for (const JsonValue& level : levels->items()) {
        const JsonValue* data = level.find("Data");
        if (!data || !data->isArray() || data->size() != 3 || !(*data)[0].isString() || !(*data)[1].isString() ||
            !(*data)[2].isString())
            return fail("level " + std::to_string(l) + ": \"Data\" is not three texts");
        const LevelTexts texts{(*data)[0].string(), (*data)[1].string(), (*data)[2].string()};
        // The stored texts are checked again on every read, since the file may have changed on
        // disk. One fault in one level drops the whole picture, and only the first fault is
        // logged.
        const std::vector<LevelFault> faults = checkLevel(0, l, texts);
        if (!faults.empty()) return fail(faults.front().toString());
        picture.levels.push_back(texts);
        ++l;
    }
    // The order number is optional: when it is missing, not an integer or outside the range of
    // int, the picture keeps 0 and is still listed.
    if (const JsonValue* added = root.find("added");
        added && added->isInteger() && added->integer() >= INT_MIN && added->integer() <= INT_MAX)
        picture.added = static_cast<int>(added->integer());
    return picture;
}

} // namespace

namespace {

// Every whole pair in the folder, the most recently added first.
std::vector<OwnPicture> readFolder(const std::filesystem::path& folder) {
    std::vector<OwnPicture> pictures;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be opened gives an empty list without an error line, because it does
    // not exist until the first picture is added.
    if (ec) return pictures;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = ".levels.json";
        // The length test comes first so that the subtraction cannot wrap around and the id cannot
        // be empty. A valid name has 16 + 12 = 28 characters, which leaves the 16 of the id.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string id = name.substr(0, name.size() - suffix.size());
        if (!MyPictures::isValidId(id)) continue;
        if (auto picture = readOwnPicture(folder, id)) pictures.push_back(std::move(*picture));
    }
    // Directory order is unspecified, so equal order numbers are settled by id to give the same
    // list on every run.
    std::sort(pictures.begin(), pictures.end(), [](const OwnPicture& a, const OwnPicture& b) {
        return a.added != b.added ? a.added > b.added : a.id < b.id;
    });
    return pictures;
}

} // namespace

MyPictures::MyPictures(std::filesystem::path dataDir) : folder_(std::move(dataDir) / "pictures") {}

MyPictures::~MyPictures() {
    // Waits for a background listing nobody collected. Once listed() has taken the result the
    // future is no longer valid, and there is nothing to wait for.
    if (reading_.valid()) reading_.wait();
}

void MyPictures::readAhead() {
    // Does nothing when the list is already in memory or a read is under way, so repeated calls
    // start one thread at most.
    if (listed_ || reading_.valid()) return;
#ifdef __EMSCRIPTEN__
    // The page has no threads, and its library's std::async then waits forever for the thread
    // it could not start: there the first list() reads the folder.
    return;
#endif
    try {
        // The thread gets its own copy of the path and returns its list by value, so it touches no
        // member of this object.
        reading_ = std::async(std::launch::async, [folder = folder_] { return readFolder(folder); });
    } catch (const std::system_error&) {
        // No thread to be had: the first list() reads the folder.
    }
}

std::vector<OwnPicture>& MyPictures::listed() const {
    // get() blocks until the background read ends and can be called only once per future. Storing
    // its result in `listed_` ensures that, as later calls skip this line.
    if (!listed_) listed_ = reading_.valid() ? reading_.get() : readFolder(folder_);
    return *listed_;
}

// Accepts exactly what hexOf() produces, so upper-case digits are refused too. Ids become part of
// file names, and this test keeps separators and dots out of them.
bool MyPictures::isValidId(const std::string& id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

AddOutcome MyPictures::add(std::span<const std::uint8_t> bytes) {
    AddOutcome outcome;
    // The fingerprint is taken from the file's bytes, not from its pixels, so the same image saved
    // in another format counts as a new picture. The duplicate test comes before the decoding,
    // which a known file therefore skips.
    outcome.id = hexOf(fingerprintOf(bytes));
    if (find(outcome.id)) {
        outcome.message = kAlreadyThere;
        return outcome;
    }
    ImportedPicture imported = importPicture(bytes);
    if (!imported.picture) {
        outcome.message = imported.message;
        outcome.detail = imported.detail;
        return outcome;
    }
    int added = 0;
    // One more than the highest number in the list, not the list's length, so that removals cause
    // no repeats: with 0 and 2 left, the next is 3. An empty list gives 0.
    for (const OwnPicture& picture : listed()) added = std::max(added, picture.added + 1);

    LevelSet levels;
    levels.quests.push_back(generatePictureLevels(fingerprintOf(bytes)));
    std::string text = writeLevelText(levels);
    // The level format's reader ignores keys it does not know, so the order rides along.
    const auto brace = text.find('{');
    // Goes in right after the opening brace as the first key. The trailing comma relies on the
    // written text having at least one key after it.
    text.insert(brace + 1, "\"added\": " + std::to_string(added) + ",\n");

    std::string error;
    // Encoding comes before the folder is touched, so a failure here leaves the disk as it was.
    const std::vector<std::uint8_t> png = imported.picture->encodePng(error);
    if (png.empty()) {
        outcome.message = kSavedNothing;
        outcome.detail = "cannot encode the picture: " + error;
        return outcome;
    }
    if (int e = StoreFile::system().createDirectories(folder_)) {
        outcome.message = kSavedNothing;
        outcome.detail = "cannot create " + folder_.string() + ": " + std::generic_category().message(e);
        return outcome;
    }
    // The levels go first because a level file without its picture is not listed. Stopping between
    // the two writes therefore never shows a half-added picture.
    if (std::string why = writeWhole(levelsFile(folder_, outcome.id), text); !why.empty()) {
        outcome.message = kSavedNothing;
        outcome.detail = why;
        return outcome;
    }
    const std::string_view pngBytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (std::string why = writeWhole(pictureFile(folder_, outcome.id), pngBytes); !why.empty()) {
        // Undoes the first write. The result is not checked, since a level file that stays behind
        // is skipped by readOwnPicture() and overwritten when the picture is added again.
        StoreFile::system().remove(levelsFile(folder_, outcome.id));
        outcome.message = kSavedNothing;
        outcome.detail = why;
        return outcome;
    }
    // The thumbnail is a copy: a picture whose copy cannot be written is still added, and shown itself.
    const std::shared_ptr<Picture> small = thumbnailOf(*imported.picture);
    // A thumbnail that could not be made becomes empty bytes, so it shares one path with a failed
    // encoding: a log line, and the add goes on.
    const std::vector<std::uint8_t> smallPng = small ? small->encodePng(error) : std::vector<std::uint8_t>{};
    const std::string why = smallPng.empty() ? "cannot make it: " + error
                                             : writeWhole(thumbnailFile(folder_, outcome.id),
                                                          std::string_view(reinterpret_cast<const char*>(smallPng.data()), smallPng.size()));
    if (!why.empty()) Log::error("my pictures: the thumbnail of " + outcome.id + " is not stored (" + why + "); the picture itself is shown");

    std::vector<OwnPicture>& pictures = listed();
    OwnPicture picture{outcome.id, added, levels.quests.front()};
    // Inserting at the front keeps the order readFolder() sorts by, because `added` is higher than
    // every number already there.
    pictures.insert(pictures.begin(), std::move(picture));
    outcome.added = true;
    outcome.message = kAdded;
    return outcome;
}

AddOutcome MyPictures::addFile(const std::filesystem::path& file) {
    AddOutcome outcome;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before `ec`, because a missing file can set the error code as well and would then get
    // the wrong message.
    if (status.type() == std::filesystem::file_type::not_found) {
        outcome.message = "The file could not be found";
        outcome.detail = "no such file";
        return outcome;
    }
    if (ec || !std::filesystem::is_regular_file(status)) {
        outcome.message = "This is not a picture file";
        outcome.detail = ec ? ec.message() : "not a regular file";
        return outcome;
    }
    std::string bytes;
    // One byte over the limit is enough to tell a file is too large.
    if (int e = StoreFile::system().read(file, bytes, kMaxImportBytes)) {
        outcome.message = e == EFBIG ? "This picture is too large" : "The file could not be read";
        outcome.detail = std::generic_category().message(e);
        return outcome;
    }
    return add(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<OwnPicture> MyPictures::list() const { return listed(); }

std::optional<OwnPicture> MyPictures::find(const std::string& id) const {
    if (!isValidId(id)) return std::nullopt;
    for (const OwnPicture& picture : listed())
        if (picture.id == id) return picture;
    return std::nullopt;
}

bool MyPictures::remove(const std::string& id, std::string& error) {
    if (!isValidId(id)) {
        error = "no picture " + id;
        return false;
    }
    // Both caches are dropped before the files go, so a later request has to open the files again.
    // Sprites still held elsewhere live on through their shared pointers.
    sprites_.erase(id);
    thumbnails_.erase(id);
    std::vector<OwnPicture>& pictures = listed();
    // The picture first: without it the pair no longer lists, whatever happens next.
    for (const std::filesystem::path& file : {pictureFile(folder_, id), levelsFile(folder_, id), thumbnailFile(folder_, id)}) {
        const int e = StoreFile::system().remove(file);
        // A file that is already gone counts as removed. Pictures without a thumbnail need this,
        // and it lets the loop carry on after an earlier partial removal.
        if (e == 0 || e == ENOENT) {
            if (file == pictureFile(folder_, id))
                std::erase_if(pictures, [&](const OwnPicture& p) { return p.id == id; });
            continue;
        }
        error = "cannot remove " + file.string() + ": " + std::generic_category().message(e);
        return false;
    }
    // Reached only when none of the files is left; the sync makes the removals last through a
    // power loss.
    StoreFile::system().syncDirectory(folder_);
    return true;
}

SpritePtr MyPictures::sprite(const std::string& id) {
    // The id is checked only on a cache miss, since just valid ids are ever stored. A failed load
    // is not cached, so the next call tries the disk again.
    if (auto it = sprites_.find(id); it != sprites_.end()) return it->second;
    if (!isValidId(id)) return nullptr;
    std::string error;
    const std::filesystem::path file = pictureFile(folder_, id);
    std::shared_ptr<Picture> picture = Picture::loadPng(file, error);
    if (!picture) {
        Log::error("my pictures: " + file.string() + ": " + error);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(picture, PixelRect{0, 0, picture->width(), picture->height()}, "MyPictures/" + id);
    sprites_[id] = sprite;
    return sprite;
}

SpritePtr MyPictures::thumbnail(const std::string& id, std::weak_ptr<DecodeQueue> queue) {
    if (auto it = thumbnails_.find(id); it != thumbnails_.end()) return it->second;
    if (!isValidId(id)) return nullptr;
    std::error_code ec;
    std::filesystem::path file = thumbnailFile(folder_, id);
    if (!std::filesystem::is_regular_file(file, ec)) file = pictureFile(folder_, id);
    std::string error;
    // Opening and decoding can fail at different times. The first is reported through `error`, the
    // second through the callback, which holds its own copy of `file` because it may run after
    // this function has returned.
    const std::shared_ptr<Picture> picture = Picture::openPng(file, error, {}, "MyPictures/" + file.filename().string(), std::move(queue),
                                                              [file](const std::string& why) {
                                                                  Log::error("my pictures: " + file.string() + ": " + why);
                                                              });
    if (!picture) {
        Log::error("my pictures: " + file.string() + ": " + error);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(picture, PixelRect{0, 0, picture->width(), picture->height()}, "MyPictures/" + id);
    // Caches whichever file was opened. A picture shown in place of a missing thumbnail stays in
    // use until remove() drops the entry.
    thumbnails_[id] = sprite;
    return sprite;
}

MyPictures* myPicturesOf(Engine& engine) {
    if (MyPictures* pictures = engine.service<MyPictures>()) return pictures;
    // The preference store's file decides where pictures live, so the store must be registered
    // first. Without it nothing is created, and a later call can still succeed.
    const PreferenceStore* store = engine.service<PreferenceStore>();
    if (!store) return nullptr;
    engine.setService(std::make_shared<MyPictures>(store->file().parent_path()));
    return engine.service<MyPictures>();
}

AddOutcome importAndLog(Engine& engine, const std::filesystem::path& file) {
    MyPictures* pictures = myPicturesOf(engine);
    AddOutcome outcome;
    if (!pictures) {
        outcome.message = kSavedNothing;
        outcome.detail = "no data directory";
    } else {
        outcome = pictures->addFile(file);
    }
    // There are three results: an added picture, a refusal with a reason, which is logged as an
    // error, and a refusal without one, such as a picture already in the list, which is only
    // information.
    if (outcome.added) Log::info("my pictures: added " + file.string() + " as " + outcome.id);
    else if (!outcome.detail.empty()) Log::error("my pictures: " + file.string() + ": " + outcome.detail + "; nothing is stored");
    else Log::info("my pictures: " + file.string() + ": " + outcome.message);
    return outcome;
}

SpritePtr playedLevelPicture(Engine& engine) {
    const PlayedLevel played = playedLevel(engine);
    // An own picture's pixels are My pictures' own; a quest level's come from the assets.
    if (played.isOwn()) {
        MyPictures* pictures = myPicturesOf(engine);
        return pictures ? pictures->sprite(played.picture()) : nullptr;
    }
    ResourceLoader* resources = engine.service<ResourceLoader>();
    return resources ? resources->sprite(played.picturePath()) : nullptr;
}

std::optional<OwnLevelTexts> playedOwnLevel(Engine& engine) {
    const PlayedLevel played = playedLevel(engine);
    if (!played.isOwn()) return std::nullopt;
    const OwnLevelPlace own{played.picture(), played.level()};
    MyPictures* pictures = myPicturesOf(engine);
    const std::optional<OwnPicture> picture = pictures ? pictures->find(own.picture) : std::nullopt;
    // The played level is recorded apart from the list, so the picture may have been removed
    // since. With five levels, indices 0 to 4 pass and 5 is refused.
    if (!picture || own.level < 0 || own.level >= static_cast<int>(picture->levels.size())) {
        Log::error("my pictures: picture " + own.picture + " has no level " + std::to_string(own.level));
        return std::nullopt;
    }
    return OwnLevelTexts{own, picture->levels[static_cast<std::size_t>(own.level)],
                         static_cast<int>(picture->levels.size())};
}

std::string ownSolvedKey(const std::string& id, int level) { return keys::ownSolvedKey(id, level); }
std::string ownLevelKey(const std::string& id) { return keys::ownLevelKey(id); }

// Only a stored value of exactly 1 counts as solved; a missing key reads as 0. The result lies
// between 0 and the number of levels.
int ownSolvedCount(const PreferenceStore& store, const OwnPicture& picture) {
    int solved = 0;
    for (std::size_t l = 0; l < picture.levels.size(); ++l)
        solved += store.getInt(ownSolvedKey(picture.id, static_cast<int>(l)), 0) == 1 ? 1 : 0;
    return solved;
}

} // namespace tessavel
