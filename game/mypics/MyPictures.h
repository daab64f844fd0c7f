#pragma once
// A player's own pictures, kept in the data directory's "pictures" folder and nowhere else.
// Each picture is two files named after its id (the 16 hex digits of its file's
// fingerprint): "ID.png", the picture as the board shows it (432 x 504), and
// "ID.levels.json", its five levels in the level-data format (one quest of five levels,
// plus "added", the order in which pictures came). The levels are made once, when the
// picture is added, from its fingerprint, so the same file gets the same levels on every
// machine. Beside them "ID.thumb.png" holds the picture kThumbnailWidth pixels wide, what
// the My pictures screen shows; it is a copy made at import, so a pair without one (added
// by an older version, or whose copy could not be written) shows the picture itself.
//
// Adding writes the levels first and the picture last, each through a temporary file and a
// rename, and removes the levels again when the picture cannot be written: a picture that
// cannot be read, or a disk that refuses it, stores nothing. Listing skips (and logs) any
// pair that is incomplete or whose levels break a rule, so a damaged folder never reaches
// the game screen. The folder is listed once (readAhead() starts that off the main thread)
// and the list is then kept in memory, updated by add() and remove().
//
// The picture being played is the played level's (game/state/CurrentLevel.h): the My
// pictures screen chooses it before it opens the game screen, and choosing one of the 300
// levels forgets it. Its progress uses keys of its own, never those of the 300 levels (see
// ownSolvedKey).

#include "engine/assets/DecodeQueue.h"
#include "engine/assets/Picture.h"
#include "engine/assets/Sprite.h"
#include "game/board/levelfile/LevelFile.h"
#include "game/board/levelfile/LevelGenerator.h"
#include "game/mypics/PictureImport.h"
#include "game/state/PlayedLevel.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessavel {

class Engine;
class PreferenceStore;

struct OwnPicture {
    std::string id;
    int added = 0;
    std::vector<LevelTexts> levels;
};

struct AddOutcome {
    bool added = false;
    std::string id;      // also set when the picture was there already
    std::string message; // the toast
    std::string detail;  // the log line's reason, on a refusal
};

// The own level on the game screen.
struct OwnLevelPlace {
    std::string picture;
    int level = 0;
};

// The thumbnail's width in pixels; its height keeps the picture's shape.
inline constexpr int kThumbnailWidth = 144;

class MyPictures {
public:
    explicit MyPictures(std::filesystem::path dataDir);
    ~MyPictures();
    MyPictures(const MyPictures&) = delete;
    MyPictures& operator=(const MyPictures&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    AddOutcome add(std::span<const std::uint8_t> bytes);
    // Reads a file from anywhere (refusing one that is not a regular file or is too large
    // before reading it) and adds it.
    AddOutcome addFile(const std::filesystem::path& file);

    // The pictures, the most recently added first.
    std::vector<OwnPicture> list() const;
    // Starts listing the folder on a thread of its own, so that the first list() finds it
    // done; where no thread can start, the first list() reads it.
    void readAhead();
    std::optional<OwnPicture> find(const std::string& id) const;
    // Removes the picture's files; false with `error` when one could not be removed.
    bool remove(const std::string& id, std::string& error);

    // The stored picture as a sprite, cached; null (and an error line) when it cannot be read.
    SpritePtr sprite(const std::string& id);
    // The picture's thumbnail (the picture itself where it has none) as a sprite whose pixels
    // decode on `queue`, off the main thread; null (and an error line) when neither file opens.
    SpritePtr thumbnail(const std::string& id, std::weak_ptr<DecodeQueue> queue);

    // Whether `id` is one this class makes (16 hex digits), so it is a file name and never a path.
    static bool isValidId(const std::string& id);

private:
    // The listed pictures, reading the folder first if that has not been done.
    std::vector<OwnPicture>& listed() const;

    std::filesystem::path folder_;
    std::map<std::string, SpritePtr> sprites_;
    std::map<std::string, SpritePtr> thumbnails_;
    mutable std::optional<std::vector<OwnPicture>> listed_;
    mutable std::future<std::vector<OwnPicture>> reading_;
};

// The engine's My pictures on its data directory (the preference store's folder), made on
// first use; null without a store.
MyPictures* myPicturesOf(Engine& engine);

// Adds a file and says what came of it in the log; what dropping a file on the window,
// `--import FILE` and the drive's "import" do (each then tells the player with a toast).
AddOutcome importAndLog(Engine& engine, const std::filesystem::path& file);

// The game's part in files handed to it (DroppedFiles): after each frame's updates it adds
// them, refreshes an open My pictures screen and tells the player with a toast; from a
// screen other than the game screen it then opens My pictures, which shows the toast. Also
// the drive's {"cmd":"import","path":F}, which adds at once and answers what came of it.
void setUpMyPictures(Engine& engine);

// The picture of the level on the game screen: the own picture being played, else the
// level's picture from the assets (by "questType" and "levelNumber"); null when there is none.
SpritePtr playedLevelPicture(Engine& engine);
// The own level being played, with its texts; nothing when one of the 300 levels is played
// or the own picture is gone (then an error line says so).
struct OwnLevelTexts {
    OwnLevelPlace place;
    LevelTexts texts;
    int levelCount = 0;
};
std::optional<OwnLevelTexts> playedOwnLevel(Engine& engine);

// Store keys of the own levels, apart from every key of the 300 levels:
// "MyPictures." + id + ".solved" + level is 1 once that level is solved, and
// "MyPictures." + id + ".level" the level the player reached.
std::string ownSolvedKey(const std::string& id, int level);
std::string ownLevelKey(const std::string& id);
// How many of the picture's levels are solved.
int ownSolvedCount(const PreferenceStore& store, const OwnPicture& picture);

} // namespace tessavel
