/*
 * Puts a picture of the game into a file in the data directory and hands it to the share sheet, by
 * two routes. ShareScreenshotWithText writes a given picture or a screen capture under
 * ScreenshotName, and delayedShare sends it with the store link. Screenshot reads the screen at
 * the end of the frame, saves a copy with the time in its name and continues in
 * DelayedShare_Image. Both routines poll until the file exists and finish in openShare, which
 * tells the player where the picture was saved.
 */
#include "game/share/Test.h"

#include "engine/core/EngineOptions.h"
#include "engine/core/Backend.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareSheet.h"
#include "engine/files/StoreFile.h"
#include "game/presentation/Toast.h"
#include "game/state/CurrentLevel.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

namespace tessavel {

namespace fs = std::filesystem;

void Test::describe(TypeBuilder<Test>& type) {
    type.field("ScreenshotName", &Test::ScreenshotName)
        .field("url", &Test::url)
        .field("questNames", &Test::questNames)
        .op("Screenshot", &Test::Screenshot)
        .routine("GetScreenshot", &Test::GetScreenshot)
        .namedRoutine("delayedShare", &Test::delayedShare)
        .namedRoutine("DelayedShare_Image", &Test::DelayedShare_Image)
        .op("Clear_SavedScreenShots", &Test::Clear_SavedScreenShots);
}

// GetScreenshot cuts both sizes to whole pixels and uses them for the picture and for the area it
// reads.
float Test::width() const { return kScreenSize.x; }
float Test::height() const { return kScreenSize.y; }

std::string Test::captureTime(const std::tm& local) {
    char text[32];
    // The pattern needs 19 characters for a four-digit year, plus the terminator, so 32 bytes hold
    // it. On a return of 0 the buffer's contents are unspecified, hence the empty string.
    if (std::strftime(text, sizeof text, "%d-%m-%Y_%H:%M:%S", &local) == 0) return {};
    return text;
}

std::string Test::storeLink() const {
    const Settings* settings = engine().service<Settings>();
    const std::string store = settings ? settings->get("storePage") : std::string();
    const std::string appId = settings ? settings->get("appId") : std::string();
    if (store.empty() || appId.empty()) {
        Log::error("Test: no \"storePage\" or \"appId\" in the settings for the share text");
        return {};
    }
    // Joined the same way as in ChangeScene::RateUs, so both lead to the same page.
    return store + (store.find('?') == std::string::npos ? "?id=" : "&id=") + appId;
}

// An empty path means failure, already logged here; callers must test for it before writing.
fs::path Test::dataFile(const std::string& name) const {
    const EngineOptions* options = engine().service<EngineOptions>();
    if (!options || options->dataDir.empty()) {
        Log::error("Test: no persistent data directory to write " + name + " into");
        return {};
    }
    // The name comes from a described field, and one with folders in it could place the file
    // outside dataDir.
    if (!isPlainFileName(name)) {
        Log::error("Test: \"" + name + "\" is not a plain file name");
        return {};
    }
    return options->dataDir / name;
}

void Test::ShareScreenshotWithText(std::shared_ptr<Picture> texture) {
    // Kept in a member because delayedShare reads it only after its wait. If the settings lack the
    // link it is empty, and the picture is shared without one.
    url = storeLink();
    const fs::path path = dataFile(ScreenshotName);
    if (path.empty()) return;
    // An old file under this name would also end delayedShare's wait at once, before the new
    // picture is there.
    std::error_code ec;
    // Deleted first so that a write that fails leaves no older picture to be shared instead.
    if (fs::exists(path, ec) && !fs::remove(path, ec))
        Log::error("Test: could not delete " + path.string() + ": " + ec.message());
    // No picture given means the screen itself is captured.
    if (!texture) {
        ScreenCapture* capture = engine().service<ScreenCapture>();
        if (!capture) {
            Log::error("Test: no screen capture to write " + path.string());
            return;
        }
        // No result comes back here; delayedShare learns that the picture is there by finding the
        // file.
        capture->captureToFile(path);
    } else {
        std::string error;
        if (!texture->savePng(path, error)) {
            Log::error("Test: could not write " + path.string() + ": " + error);
            return;
        }
    }
    startRoutine(&Test::delayedShare, path);
}

// Quest and level count from 0 but are shown from 1. Quest 2, level 4 with the name "Animals"
// gives "Tessavel Animals 5.png"; with no name for that quest it gives "Tessavel quest 3 level
// 5.png". A slash or control character in the name becomes "-".
std::string Test::savedPictureName(int quest, int level) const {
    std::string name = quest >= 0 && static_cast<std::size_t>(quest) < questNames.size() && !questNames[static_cast<std::size_t>(quest)].empty()
                           ? questNames[static_cast<std::size_t>(quest)] + " " + std::to_string(level + 1)
                           : "quest " + std::to_string(quest + 1) + " level " + std::to_string(level + 1);
    // Scene text, so a name and never a path.
    for (char& c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) c = '-';
    return "Tessavel " + name + ".png";
}

// The path is taken by value so that the routine owns it across its waits; a reference could
// outlive the caller's variable.
Routine Test::delayedShare(fs::path screenShotPath) {
    std::error_code ec;
    while (!fs::exists(screenShotPath, ec)) co_await WaitSeconds{0.05};
    // Read after the wait, so the suggested name follows the level that is current when the share
    // opens.
    const LevelPlace place = currentLevel(engine());
    openShare(screenShotPath, "Tessavel", "Puzzle Are Best For Mind Practices\n" + url + "\n", savedPictureName(place.quest, place.level));
}

void Test::Screenshot() { startRoutine(&Test::GetScreenshot); }

Routine Test::GetScreenshot() {
    // Waits until the frame is finished, so that the pixels read are those of a complete picture.
    co_await EndOfFrame{};
    const int w = static_cast<int>(width());
    const int h = static_cast<int>(height());
    auto picture = std::make_shared<Picture>(w, h);
    ScreenCapture* capture = engine().service<ScreenCapture>();
    if (!capture || !capture->readPixels(engine(), {0, 0, w, h}, *picture, 0, 0)) {
        Log::error("Test: the screen could not be read back");
        co_return;
    }
    picture->commit();
    Save_Screenshot(std::move(picture));
}

void Test::Save_Screenshot(std::shared_ptr<Picture> screenshot) {
    if (!screenshot) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which returns shared static storage.
    localtime_r(&now, &local);
    // Used for its checks and its folder only; the file itself gets the dated name below.
    const fs::path path = dataFile(ScreenshotName);
    if (path.empty()) return;
    // The time goes in front, so "shot.png" keeps its ending, which Clear_SavedScreenShots looks
    // for, and shots from different seconds stay separate files.
    const fs::path dated = path.parent_path() / (captureTime(local) + "_" + ScreenshotName);
    std::string error;
    if (!screenshot->savePng(dated, error)) {
        Log::error("Test: could not write " + dated.string() + ": " + error);
        return;
    }
    startRoutine(&Test::DelayedShare_Image, dated);
}

// Started only after savePng has succeeded, so the file is normally found at the first check.
Routine Test::DelayedShare_Image(fs::path screenShotPath) {
    std::error_code ec;
    while (!fs::exists(screenShotPath, ec)) co_await WaitSeconds{0.05};
    ShareSheet_Image(screenShotPath);
}

void Test::ShareSheet_Image(const fs::path& screenShotPath) { openShare(screenShotPath, "Subject goes here", "Hello world!"); }

namespace {
// A path as a person reads it: the home folder as "~".
std::string shownPath(const fs::path& path) {
    const char* home = std::getenv("HOME");
    const std::string text = path.string();
    // An unset or empty HOME leaves the path as it is; back() on an empty string would be
    // undefined.
    if (home && *home) {
        std::string prefix = home;
        // The closing slash makes the match end at a folder boundary: with HOME "/home/me",
        // "/home/me/a.png" becomes "~/a.png", but "/home/me2/a.png" is left alone.
        if (prefix.back() != '/') prefix += '/';
        if (text.rfind(prefix, 0) == 0) return "~/" + text.substr(prefix.size());
    }
    return text;
}
} // namespace

void Test::openShare(const fs::path& file, std::string subject, std::string text, std::string saveName) {
    ShareSheet* sheet = engine().service<ShareSheet>();
    if (!sheet) {
        Log::error("Test: no share sheet to share " + file.string());
        return;
    }
    const ShareResult result = sheet->share({file.string(), std::move(subject), std::move(text), std::move(saveName)});
    // A saved location takes precedence over an error, and when both are empty no toast is shown.
    if (!result.savedTo.empty()) Toast::Show("Saved to " + shownPath(result.savedTo), 3.0f);
    else if (!result.saveError.empty()) Toast::Show("The picture could not be saved", 2.0f);
}

// Removes every file ending in ".png" directly inside the data directory, whatever wrote it;
// subfolders are not entered and the ending is case-sensitive.
void Test::Clear_SavedScreenShots() {
    const EngineOptions* options = engine().service<EngineOptions>();
    if (!options || options->dataDir.empty()) return;
    std::error_code ec;
    // Collected first and deleted afterwards, because whether a directory iterator notices
    // removals made during the walk is unspecified.
    std::vector<fs::path> pictures;
    for (fs::directory_iterator it(options->dataDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().ends_with(".png") && it->is_regular_file(ec)) pictures.push_back(it->path());
    // An error ends the listing early, but the pictures found up to then are still deleted.
    if (ec) Log::error("Test: could not list " + options->dataDir.string() + ": " + ec.message());
    // remove returns false without an error when the file is already gone, and that case is not
    // logged.
    for (const fs::path& p : pictures)
        if (!fs::remove(p, ec) && ec) Log::error("Test: could not delete " + p.string() + ": " + ec.message());
}

} // namespace tessavel
