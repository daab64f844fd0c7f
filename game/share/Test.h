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

#include "engine/assets/Picture.h"
#include "engine/core/Component.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace tessavel {

class Test : public Component {
    TESSAVEL_COMPONENT(Test)
public:
    std::string ScreenshotName = "screenshot.png";
    std::string url;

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
    // The store page's link for this app: the "storePage" setting with the "appId" setting
    // as its `id` query value; empty (and an error line) without them.
    std::string storeLink() const;

private:
    // The data directory joined with `name`; empty (and an error line) when there is no data
    // directory or `name` is not a plain file name, so scene data cannot write elsewhere.
    std::filesystem::path dataFile(const std::string& name) const;
    void openShare(const std::filesystem::path& file, std::string subject, std::string text);
};

} // namespace tessavel
