/*
 * Hands the engine ownership of a preference store that is flushed on suspend.
 */
#include "engine/store/StoreSetup.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"


namespace tessavel {

void setUpStore(Engine& engine, const std::filesystem::path& dataDir) {
    if (!dataDir.empty()) {
        auto store = std::make_shared<PreferenceStore>(dataDir / "prefs.json");
        // Held weakly so the handler doesn't keep the store alive; registered before the move
        // below empties `store`.
        engine.addSuspendHandler([weak = std::weak_ptr<PreferenceStore>(store)] {
            if (auto s = weak.lock()) s->flush();
        });
        engine.setService(std::move(store));
    }
}

} // namespace tessavel
