#pragma once
// The platform services of the web page, where the browser is the system: links open in a
// new tab, Share hands the picture to the browser's share function (as a PNG file) where
// there is one and otherwise downloads it, and the level pictures of a quest arrive late,
// fetched as one package when the game first asks for one of them. The browser's file picker
// (WebFilePicker) lets the player choose a file: the page writes it into a scratch folder of
// the page's memory, not the data directory, and hands it over through
// `tessavel_picked_file`, as a copy the game removes after taking it (DroppedFiles). The
// page's own script (tools/web/page) does the browser's part; these classes call it.
//
// The data directory lives in the browser's persistent storage (IndexedDB, mounted by the
// page before the game starts and written back in the background); a file the preference
// store replaces is also kept synchronously in the page's local storage, so a flush is
// durable when it returns, as on the desktop (keepFileDurably).
//
// Only the web build compiles the implementations; elsewhere keepFileDurably does nothing.

#include "engine/platform/FilePicker.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/PreferenceStore.h"

#include <filesystem>

namespace tessavel {

class Engine;
struct EngineOptions;

#ifdef __EMSCRIPTEN__
// Opens the link in a new tab, without giving the new page a handle on this one.
class WebUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool launch(const std::string& url, std::function<void()> failedLater) override;
};

// The browser's share function with the picture as a PNG file, else a download of it.
class WebShareSheet : public ShareSheet {
public:
    using ShareSheet::ShareSheet;

protected:
    ShareResult present(const ShareRequest& request) override;
};

// The browser's file picker, an <input type="file"> that the page clicks. Browsers show it
// only within a moment of the player's own press or key, which the frame that handles the
// press is.
class WebFilePicker : public FilePicker {
public:
    bool open(const std::vector<std::string>& mediaTypes, std::size_t maxBytes) override;
};
#endif

// Lets the level pictures named in the assets' web-packs.json arrive late (LateFiles), and
// attaches the file picker.
void setUpWebPlatform(Engine& engine, const EngineOptions& options);

} // namespace tessavel
