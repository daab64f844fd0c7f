#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformRecord.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Spawn.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>



namespace tessavel {

bool ShareSheet::share(const ShareRequest& request) {
    if (record_) record_->shares.push_back({request.file, request.subject, request.text});
    Log::info("share sheet: " + request.file + " (subject \"" + request.subject + "\")");
    return present(request);
}

std::string DesktopShareSheet::configuredCommand(const Settings* settings) {
    if (const char* env = std::getenv("TESSAVEL_SHARE_COMMAND"); env && *env) return env;
    return settings ? settings->get("shareCommand") : std::string();
}

bool DesktopShareSheet::present(const ShareRequest& request) {
    // No command is the default: the request is logged and recorded, and that is all.
    if (command_.empty()) return true;
    if (const int failed = spawnDetached({command_, request.file}); failed != 0) {
        Log::error("share sheet: could not run \"" + command_ + "\": " + std::strerror(failed));
        return false;
    }
    return true;
}

} // namespace tessavel
