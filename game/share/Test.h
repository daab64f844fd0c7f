#pragma once
// Sharing from the game screen: writes pictures into the persistent data directory as PNG
// files and hands them to the share sheet. It sits on the game scene's main camera (the
// object tagged "MainCamera").
//
// A picture share (ShareScreenshotWithText, called by Compare::ShareImage) replaces
// `ScreenshotName` with the given picture and shares it with the game's subject and a text
// that carries the store link. A screen capture (Screenshot) reads back the whole frame once
// it is drawn, writes it as date and time + "_" + `ScreenshotName` and shares that. Each
// share waits, polling every 0.05 s of game time, until its file exists, so a capture that
// the engine writes at the end of the frame is shared once it is there; leaving the scene
// stops the wait. A file that cannot be written is an error line and nothing is shared.
// Clear_SavedScreenShots deletes every PNG file directly in the data directory.
//
// A desktop without a share command keeps a copy of a shared picture in the person's
// Pictures folder (the share sheet does that); the copy of a level's picture is named after
// the quest and the level ("Tessavel Sea 4.png", the quest's name from `questNames`), and a
// toast says where it went, or that it could not be kept.

#include "engine/assets/Picture.h"
#include "engine/core/Component.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace tessavel {

class Test : public Component {
    TESSAVEL_COMPONENT(Test)
public:
    std::string ScreenshotName = "screenshot.png";
    std::string url;
    // The quests' names by quest index, for the names of kept copies.
    std::vector<std::string> questNames;

    // The screen's size in pixels.
    float width() const;
    float height() const;

    // Writes `texture` (or, when it is none, a capture of the screen at the end of the frame)
    // as `ScreenshotName` and shares it once the file exists.
    void ShareScreenshotWithText(std::shared_ptr<Picture> texture);
    Routine delayedShare(std::filesystem::path screenShotPath);
    void Screenshot();
    Routine GetScreenshot();
    void Save_Screenshot(std::shared_ptr<Picture> screenshot);
    Routine DelayedShare_Image(std::filesystem::path screenShotPath);
    void ShareSheet_Image(const std::filesystem::path& screenShotPath);
    void Clear_SavedScreenShots();

    // "dd-MM-yyyy_HH:mm:ss" of a local time, the head of a dated capture's file name.
    static std::string captureTime(const std::tm& local);
    // The file name of the kept copy of a level's picture: "Tessavel " + the quest's name +
    // " " + the level as the player counts it + ".png" ("Tessavel quest 3 level 4.png" when
    // the quest has no name).
    std::string savedPictureName(int quest, int level) const;
    // The store page's link for this app: the "storePage" setting with the "appId" setting
    // as its `id` query value; empty (and an error line) without them.
    std::string storeLink() const;

private:
    // The data directory joined with `name`; empty (and an error line) when there is no data
    // directory or `name` is not a plain file name, so scene data cannot write elsewhere.
    std::filesystem::path dataFile(const std::string& name) const;
    void openShare(const std::filesystem::path& file, std::string subject, std::string text, std::string saveName = {});
};

} // namespace tessavel
