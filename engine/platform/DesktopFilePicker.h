#pragma once
// The desktop's file chooser: the dialog of the desktop's own toolkit, shown by its helper
// program (zenity on GTK desktops, kdialog on KDE), found on PATH when the platform is set
// up. The helper runs beside the game, which keeps drawing; the path it prints when the
// player picks a file arrives at the next frame's beginning through DroppedFiles, as a file
// dropped on the window does. Cancelling shows nothing and sends nothing. One chooser at a
// time: asking again while it is up leaves it as it is. A chooser still up when the game
// ends is closed with it.
//
// Attached to the engine as the FilePicker service and as a system (for the delivery) by
// the desktop platform, only when one of the helpers is there.

#include "engine/core/Engine.h"
#include "engine/platform/FilePicker.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tessavel {

class DesktopFilePicker : public FilePicker, public EngineSystem {
public:
    enum class Helper { Zenity, Kdialog };

    // The first chooser helper on `path` (a PATH-style list of folders), if any.
    static std::optional<Helper> findHelper(const std::string& path);
    // The helper's command line for files of these media types.
    static std::vector<std::string> commandLine(Helper helper, const std::vector<std::string>& mediaTypes);

    explicit DesktopFilePicker(Helper helper) : helper_(helper) {}
    ~DesktopFilePicker() override;

    bool open(const std::vector<std::string>& mediaTypes, std::size_t maxBytes) override;
    void beginFrame(Engine& engine) override;
    // Whether the chooser is up now.
    bool isOpen() const;

private:
    struct Mailbox;
    Helper helper_;
    std::shared_ptr<Mailbox> mailbox_;
};

} // namespace tessavel
