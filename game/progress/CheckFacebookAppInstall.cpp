/*
 * Finds out whether a package is installed by fetching Android's package list through the native
 * bridge and comparing names one by one.
 */
#include "game/progress/CheckFacebookAppInstall.h"

#include "engine/core/Engine.h"
#include "engine/platform/NativeBridge.h"

namespace tessavel {

bool CheckFacebookAppInstall::checkPackageAppIsPresent(const std::string& package) {
    Engine* engine = Engine::current();
    NativeBridge* bridge = engine ? engine->service<NativeBridge>() : nullptr;
    // Throwing instead of returning false lets the caller tell "cannot ask" from "not installed".
    if (!bridge) throw NativeBridgeError("no native bridge");
    std::shared_ptr<NativeObject> manager = bridge->currentActivity()->callObject("getPackageManager");
    // Flags of 0 request the basic package records, which already carry packageName.
    std::shared_ptr<NativeObject> list = manager->callObject("getInstalledPackages", {std::int64_t{0}});
    const std::int64_t size = list->callInt("size");
    for (std::int64_t i = 0; i < size; ++i)
        if (list->callObject("get", {i})->stringField("packageName") == package) return true;
    return false;
}

} // namespace tessavel
