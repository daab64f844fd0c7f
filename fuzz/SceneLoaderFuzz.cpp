// The scene loader on any text, with every engine and game component type registered, as
// a scene file given to --scene or the drive's load would be read.

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavel;
    fuzz::quietLog();
    static Registry* registry = [] {
        auto* r = new Registry;
        registerEngineTypes(*r);
        registerGameTypes(*r);
        return r;
    }();
    SceneLoader loader(*registry);
    std::string error;
    std::unique_ptr<Scene> scene = loader.loadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (!scene && error.empty()) __builtin_trap(); // a refusal always says why
    return 0;
}
