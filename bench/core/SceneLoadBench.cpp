// Loading scenes and reading JSON: a generated scene of 500 objects (from its file, and from
// text already in memory), and data.json as the game reads it on every visit of the game
// screen, beside two floors for the reader: simdjson's On-Demand walk of the same text
// without building a tree, and nlohmann-json building its own tree.

#include "engine/EngineSetup.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace tessavel;
namespace fs = std::filesystem;

// A screen of 500 objects: a canvas with 10 panels of 40 image buttons (written as a
// template instanced on a grid), 50 labels written out one by one, bindings and references.
std::string sceneOf500() {
    // The total is 1 canvas + 10 panels + 10 x 40 tiles + 88 labels + 1 last object = 500, so a
    // change to one loop needs another to balance it.
    std::ostringstream s;
    s << R"({"name": "Bench", "templates": {"Tile": {"name": "Tile{i}", "rect": {"size": [60, 60]}, "components": [)"
      << R"({"type": "Image", "sprite": "Tiles/{i}", "color": [1, 1, 1, 0.5]},)"
      << R"({"type": "Button", "interactable": true}]}},)" << "\n"
      << R"("objects": [{"name": "Canvas", "rect": {"size": [720, 1280]}, "position": [360, 640, 0],)"
      << R"("components": [{"type": "Canvas", "renderMode": "overlay"}], "children": [)" << "\n";
    // Each panel's tiles are numbered on from the previous panel's: panel 3 starts at 3 * 40 = 120
    // and holds 120 to 159. Ten columns make the 40 tiles four rows.
    for (int p = 0; p < 10; ++p) {
        s << R"({"name": "Panel)" << p << R"(", "rect": {"size": [700, 120], "position": [0, )" << (p * 120 - 600)
          << R"(]}, "children": [{"use": "Tile", "count": 40, "start": )" << p * 40
          << R"(, "grid": {"columns": 10, "origin": [-300, 30], "step": [66, -66]}}]},)" << "\n";
    }
    for (int l = 0; l < 88; ++l) {
        s << R"({"name": "Label)" << l << R"(", "rect": {"size": [200, 40], "position": [0, )" << l * 20
          << R"(]}, "components": [{"type": "Text", "text": "Label number )" << l << R"(", "fontSize": 24, "color": [0.1, 0.1, 0.1, 1]}]},)"
          << "\n";
    }
    // Panels and labels each end in a comma, so this object, which has none, must stay last for
    // the JSON to be valid. Its target, Tile125, lies in Panel3's range of 120 to 159; changing
    // the tile count or start values means changing this path too.
    s << R"({"name": "Last", "components": [{"type": "Button", "onClick": [{"target": "Canvas/Panel3/Tile125", "component": "Button", "op": "click"}]}]})"
      << "\n]}]}";
    return s.str();
}

// A file that can't be opened gives an empty string, just as an empty file does; dataJson() takes
// either as the sign to generate its text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// data.json as committed, or (in a tree without it) a text of the same shape and size.
std::string dataJson() {
    std::string text = readFile(fs::path(TESSAVEL_SOURCE_DIR) / "assets" / "data.json");
    if (!text.empty()) return text;
    std::ostringstream s;
    s << "{\n  \"Quest\": [\n";
    // 10 quests of 30 levels make 300 entries. The comma tests, l < 29 and q < 9, repeat the loop
    // bounds less one and must change with them.
    for (int q = 0; q < 10; ++q) {
        s << "    {\n      \"Level\": [\n";
        for (int l = 0; l < 30; ++l)
            s << "        {\"Data\": [\"\", \"9,10,11,15,16,17,21,22,23,28,29\", \"9,15,21-16,17,22,23,28,29-10,11\"]}" << (l < 29 ? ",\n" : "\n");
        s << "      ]\n    }" << (q < 9 ? ",\n" : "\n");
    }
    s << "  ]\n}\n";
    return s.str();
}

// Every sprite exists (the same one): the figure is the loader's, not the resource loader's.
class AnySprite : public AssetResolver {
public:
    // The requested name is ignored, so Tiles/0 and Tiles/399 get the same shared sprite, while
    // kinds other than Sprite get null.
    AssetPtr resolveAsset(AssetKind kind, std::string_view) override { return kind == AssetKind::Sprite ? sprite : nullptr; }
    AssetPtr sprite = std::make_shared<Sprite>(nullptr, PixelRect{0, 0, 8, 8}, "Tiles/any");
};

// Members initialise in declaration order, before the constructor body writes sceneText to
// sceneFile. The process id in the file name keeps benchmark runs going on at the same time from
// overwriting each other's scene.
struct Fixture {
    Registry registry;
    AnySprite assets;
    std::string sceneText = sceneOf500();
    fs::path sceneFile = fs::temp_directory_path() / ("tessavel-bench-scene-" + std::to_string(::getpid()) + ".json");
    std::string data = dataJson();

    Fixture() {
        Log::setEcho(false);
        registerEngineTypes(registry);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a benchmark can read it.
        std::ofstream(sceneFile, std::ios::binary) << sceneText;
    }
    ~Fixture() {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        fs::remove(sceneFile, ec);
    }
};

// Built on the first call and shared by the benchmarks after that. They call it ahead of their
// timed loops, so generating the texts isn't measured; the scene file goes when the static is
// destroyed at normal exit.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void LoadScene500FromFile(benchmark::State& state) {
    Fixture& f = fixture();
    SceneLoader loader(f.registry, &f.assets);
    std::size_t objects = 0;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<Scene> scene = loader.loadFile(f.sceneFile, error);
        if (!scene) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Reset on each pass so the counter reports one scene's objects, not the sum over
        // iterations. This walk is inside the timed loop, and the text variant has no such walk.
        objects = 0;
        for (const auto& r : scene->roots()) r->visit([&](SceneObject&) { ++objects; });
        benchmark::DoNotOptimize(scene);
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(LoadScene500FromFile)->Unit(benchmark::kMicrosecond);

void LoadScene500FromText(benchmark::State& state) {
    Fixture& f = fixture();
    SceneLoader loader(f.registry, &f.assets);
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<Scene> scene = loader.loadText(f.sceneText, "bench.json", error);
        if (!scene) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(scene);
    }
    // The library wants the total over all iterations and divides it by the elapsed time to give a
    // throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.sceneText.size()));
}
BENCHMARK(LoadScene500FromText)->Unit(benchmark::kMicrosecond);

void ParseDataJsonIntoTree(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // The result is local to the loop body, so freeing the tree is timed along with building
        // it, as it is in the nlohmann comparison.
        JsonParseResult r = parseJson(f.data);
        if (!r.value) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(r.value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.data.size()));
    state.counters["bytes"] = static_cast<double>(f.data.size());
}
BENCHMARK(ParseDataJsonIntoTree)->Unit(benchmark::kMicrosecond);

// Floor: the same On-Demand walk, touching every value, building nothing.
std::size_t walk(simdjson::ondemand::value v) {
    namespace od = simdjson::ondemand;
    // One for the value itself, plus key and string lengths and positive numbers, so the result
    // depends on what was read. For {"a":"bc"}: 1 for the object, 1 for the key, then 1 + 2 for
    // the string, giving 5.
    std::size_t n = 1;
    od::json_type type;
    // simdjson's get() returns an error code, where zero means success; hence the plain test here
    // and the negated ones below.
    if (v.type().get(type)) return n;
    switch (type) {
    case od::json_type::object:
        // On-Demand moves forward through the text, so the key has to be read before the walk goes
        // into the field's value.
        for (auto field : v.get_object()) {
            std::string_view key;
            if (!field.unescaped_key().get(key)) n += key.size();
            n += walk(field.value());
        }
        break;
    case od::json_type::array:
        for (auto item : v.get_array()) n += walk(item.value());
        break;
    case od::json_type::string: {
        std::string_view s;
        if (!v.get_string().get(s)) n += s.size();
        break;
    }
    case od::json_type::number: {
        double d = 0;
        // Adds 1 for a positive number and 0 otherwise; using the comparison keeps the parsed
        // double from being unused.
        if (!v.get_double().get(d)) n += d > 0;
        break;
    }
    default: break;
    }
    return n;
}

void FloorSimdjsonWalkWithoutTree(benchmark::State& state) {
    Fixture& f = fixture();
    // Parser and padded copy are made once, outside the timing. simdjson may read past the end of
    // its input, so it needs the padding that a plain std::string doesn't promise.
    simdjson::ondemand::parser parser;
    simdjson::padded_string padded(f.data);
    for (auto _ : state) {
        // A document can be walked once, so each iteration starts a new one; it must outlive root,
        // which reads through it.
        simdjson::ondemand::document doc = parser.iterate(padded);
        simdjson::ondemand::value root = doc.get_value();
        benchmark::DoNotOptimize(walk(root));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.data.size()));
}
BENCHMARK(FloorSimdjsonWalkWithoutTree)->Unit(benchmark::kMicrosecond);

void CompareNlohmannTree(benchmark::State& state) {
    Fixture& f = fixture();
    // The parsed tree is a temporary, destroyed within the iteration, so its release counts in the
    // time.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(f.data));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.data.size()));
}
BENCHMARK(CompareNlohmannTree)->Unit(benchmark::kMicrosecond);

} // namespace
