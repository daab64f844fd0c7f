// Drawing costs, each beside the floor it can be compared with in the same run:
//   - a frame of 200 masked images drawn offscreen by the renderer, against bare SDL
//     drawing the same quads with the same textures and batches (the counters `vsBareSdl`
//     and `vsBareSdlTriangles` are the engine's time over SDL's: the renderer's overhead),
//     and the renderer's own work alone (the same frame into a 1 x 1 output);
//   - decoding a 512 x 512 level picture; encoding it with the fast and the default setting;
//     the level list's thirty pictures decoded one after another and on the loader's
//     decoding threads;
//   - start-up to the first frame of the window: build/tessavel on the showcase scene
//     against a bare SDL2 program (this executable with --bare-window) that opens the same
//     window with SDL2_ttf and SDL2_mixer and draws one line of text. Without a display an
//     Xvfb of its own is started for these two.

#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "bench/frames/anchors/BlankWindowFrame.h"
#include "engine/ui/Mask.h"
#include "tests/support/XvfbServer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tessavel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path buildDir() { return TESSAVEL_BUILD_DIR; }
fs::path resources() { return buildDir() / "assets" / "Resources"; }

std::shared_ptr<Picture> loadOrMake(const std::string& rel, int size) {
    std::string error;
    if (auto p = Picture::loadPng(resources() / (rel + ".png"), error)) return p;
    // Without the generated assets, a made picture of the same size keeps the figures comparable.
    auto p = std::make_shared<Picture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            p->setPixel(x, y, {std::uint8_t(x * 255 / size), std::uint8_t(y * 255 / size), std::uint8_t((x ^ y) & 255), 255});
    return p;
}

// The board-like scene: 20 rows of 10 masked cells, each showing its part of one picture
// through a picture layer under it, as the game's board does.
constexpr int kColumns = 10, kRows = 20;
constexpr float kCell = 60.0f, kStep = 64.0f;

struct MaskedScene {
    Engine engine;
    std::shared_ptr<Picture> cellPicture = loadOrMake("cell", 96);
    std::shared_ptr<Picture> levelPicture = loadOrMake("Diagrams/0/00", 512);
    glm::vec2 origin{40.0f, 20.0f};
    glm::vec2 boardSize{kColumns * kStep, kRows * kStep};

    MaskedScene() {
        auto scene = std::make_unique<Scene>("Bench");
        SceneObject* canvas = scene->createRoot("Canvas");
        canvas->transform().enableRect();
        canvas->transform().setSize(kScreenSize);
        canvas->transform().setPivot({0, 0});
        canvas->addComponent<Canvas>();
        auto cellSprite = std::make_shared<Sprite>(cellPicture, PixelRect{0, 0, cellPicture->width(), cellPicture->height()}, "cell");
        auto levelSprite = std::make_shared<Sprite>(levelPicture, PixelRect{0, 0, 512, 512}, "Diagrams/0/00");
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const glm::vec2 center = origin + glm::vec2{(c + 0.5f) * kStep, (r + 0.5f) * kStep};
                SceneObject* cell = canvas->createChild("Cell");
                cell->transform().enableRect();
                cell->transform().setSize({kCell, kCell});
                cell->transform().setLocalPosition({center, 0});
                cell->addComponent<Image>().sprite = cellSprite;
                cell->addComponent<Mask>();
                SceneObject* layer = cell->createChild("PictureLayer");
                layer->transform().enableRect();
                layer->transform().setSize(boardSize);
                layer->transform().setLocalPosition({origin + boardSize * 0.5f - center, 0});
                layer->addComponent<Image>().sprite = levelSprite;
            }
        }
        engine.setScene(std::move(scene));
    }
};

// The same quads through SDL alone: per cell, the cell sprite and the part of the picture
// its mask lets through, precomputed once, drawn with the same textures in the same order.
struct BareQuads {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* cell = nullptr;
    SDL_Texture* level = nullptr;
    std::vector<SDL_Vertex> cellQuads, levelQuads; // 4 vertices per cell each

    explicit BareQuads(const MaskedScene& s) {
        cell = upload(*s.cellPicture);
        level = upload(*s.levelPicture);
        const View view = View::letterbox(720, 1280);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const glm::vec2 center = s.origin + glm::vec2{(c + 0.5f) * kStep, (r + 0.5f) * kStep};
                const glm::vec2 lo = center - kCell / 2, hi = center + kCell / 2;
                const glm::vec2 uvLo{(lo.x - s.origin.x) / s.boardSize.x, 1 - (lo.y - s.origin.y) / s.boardSize.y};
                const glm::vec2 uvHi{(hi.x - s.origin.x) / s.boardSize.x, 1 - (hi.y - s.origin.y) / s.boardSize.y};
                quad(cellQuads, view, lo, hi, {0, 1}, {1, 0});
                quad(levelQuads, view, lo, hi, uvLo, uvHi);
            }
        }
    }
    ~BareQuads() {
        SDL_DestroyTexture(cell);
        SDL_DestroyTexture(level);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* upload(const Picture& p) {
        SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width(), p.height());
        SDL_UpdateTexture(t, nullptr, p.data(), p.width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    static void quad(std::vector<SDL_Vertex>& out, const View& v, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
        const SDL_Color white{255, 255, 255, 255};
        auto at = [&](glm::vec2 p, glm::vec2 uv) {
            const glm::vec2 o = v.toOutput(p);
            out.push_back({{o.x, o.y}, white, {uv.x, uv.y}});
        };
        at(lo, uvLo);
        at({hi.x, lo.y}, {uvHi.x, uvLo.y});
        at(hi, uvHi);
        at({lo.x, hi.y}, {uvLo.x, uvHi.y});
    }
    // SDL's software renderer copies an indexed quad that is an axis-aligned rectangle (with
    // the indices the renderer uses for rectangles) as a scaled blit; given as two separate
    // triangles it rasterises them, as it does the renderer's rotated polygons. Both are measured.
    void draw(bool asTriangles) {
        static const int indices[6] = {0, 1, 3, 1, 2, 3};
        SDL_SetRenderDrawColor(sdl, 24, 26, 32, 255);
        SDL_RenderClear(sdl);
        for (std::size_t i = 0; i < cellQuads.size(); i += 4) {
            for (auto [texture, quads] : {std::pair{cell, &cellQuads}, std::pair{level, &levelQuads}}) {
                if (asTriangles) {
                    const SDL_Vertex* q = &(*quads)[i];
                    const SDL_Vertex tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
                    SDL_RenderGeometry(sdl, texture, tris, 6, nullptr, 0);
                } else {
                    SDL_RenderGeometry(sdl, texture, &(*quads)[i], 4, indices, 6);
                }
            }
        }
        SDL_RenderFlush(sdl);
    }
};

void BM_Frame200MaskedImagesVsBareSdl(benchmark::State& state) {
    MaskedScene scene;
    OffscreenRenderer offscreen;
    BareQuads bare(scene);
    offscreen.draw(scene.engine); // textures made before timing
    bare.draw(false);
    // Alternating them in every iteration keeps a busy machine from favouring any.
    double engineSeconds = 0, bareSeconds = 0, bareTriangleSeconds = 0;
    std::int64_t frames = 0;
    DrawStats stats;
    for (auto _ : state) {
        auto start = Clock::now();
        stats = offscreen.draw(scene.engine);
        auto middle = Clock::now();
        bare.draw(false);
        auto end = Clock::now();
        bare.draw(true);
        auto last = Clock::now();
        engineSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        bareTriangleSeconds += std::chrono::duration<double>(last - end).count();
        ++frames;
    }
    frames = std::max<std::int64_t>(frames, 1);
    state.counters["quads"] = stats.quads;
    state.counters["engine_ms"] = engineSeconds / frames * 1e3;
    state.counters["bareSdl_ms"] = bareSeconds / frames * 1e3;
    state.counters["bareSdlTriangles_ms"] = bareTriangleSeconds / frames * 1e3;
    state.counters["vsBareSdl"] = engineSeconds / bareSeconds;
    state.counters["vsBareSdlTriangles"] = engineSeconds / bareTriangleSeconds;
}
BENCHMARK(BM_Frame200MaskedImagesVsBareSdl)->Unit(benchmark::kMillisecond);

// The renderer's own work without rasterising: the same scene into a 1 x 1 output, where
// every quad is clipped, transformed and queued but covers next to no pixels.
void BM_Frame200MaskedImagesGeometryOnly(benchmark::State& state) {
    MaskedScene scene;
    OffscreenRenderer tiny(1, 1);
    tiny.draw(scene.engine);
    for (auto _ : state) benchmark::DoNotOptimize(tiny.draw(scene.engine));
}
BENCHMARK(BM_Frame200MaskedImagesGeometryOnly)->Unit(benchmark::kMicrosecond);

std::vector<std::uint8_t> levelPng() {
    const fs::path file = resources() / "Diagrams/0/00.png";
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!bytes.empty()) return bytes;
    std::string error;
    return loadOrMake("Diagrams/0/00", 512)->encodePng(error, PngSpeed::Default);
}

void BM_Decode512Picture(benchmark::State& state) {
    const auto bytes = levelPng();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(Picture::decodePng(bytes, error));
    state.counters["fileKiB"] = bytes.size() / 1024.0;
}
BENCHMARK(BM_Decode512Picture)->Unit(benchmark::kMillisecond);

void BM_Encode512Picture(benchmark::State& state) {
    const PngSpeed speed = state.range(0) == 0 ? PngSpeed::Fast : PngSpeed::Default;
    std::string error;
    auto picture = Picture::decodePng(levelPng(), error);
    std::size_t size = 0;
    for (auto _ : state) size = picture->encodePng(error, speed).size();
    state.SetLabel(speed == PngSpeed::Fast ? "fast (zlib 1, Sub filter)" : "default (zlib 6, adaptive filters)");
    state.counters["fileKiB"] = size / 1024.0;
}
BENCHMARK(BM_Encode512Picture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The level list's first visit: its thirty level pictures, decoded one after another or
// in parallel by ResourceLoader::preload, from a cold cache each time.
void BM_LevelListPictures(benchmark::State& state) {
    const bool parallel = state.range(0) == 1;
    std::vector<std::string> paths;
    for (int level = 0; level < 30; ++level) paths.push_back("Diagrams/0/" + std::string(level < 10 ? "0" : "") + std::to_string(level));
    if (!fs::exists(resources() / (paths.back() + ".png"))) {
        state.SkipWithError("the build's level pictures are missing");
        return;
    }
    for (auto _ : state) {
        ResourceLoader loader(buildDir() / "assets");
        // Opening reads headers only; the pixels are decoded here, where they are asked for.
        if (parallel) {
            loader.preload(paths);
            for (const auto& p : paths) loader.picture(p)->requestPixels();
            loader.drainDecodes();
        } else {
            for (const auto& p : paths) loader.picture(p)->waitForPixels();
        }
        if (loader.decodeCount() != paths.size()) state.SkipWithError("a picture did not open");
    }
    state.SetLabel(parallel ? "on the decoding threads" : "one after another");
}
BENCHMARK(BM_LevelListPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Start-up measurements need a display; this is the Xvfb started for them, if any.
pid_t g_xvfb = 0;

bool ensureDisplay() {
    if (std::getenv("DISPLAY")) return true;
    std::string display;
    g_xvfb = tessavel::test::startXvfb(display);
    if (!g_xvfb) return false;
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

// Runs a program with its standard input from `input` and waits for it; the seconds it took.
double runProgram(const std::vector<std::string>& args, const std::string& input) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return -1;
    }
    if (!input.empty()) (void)!write(fds[1], input.data(), input.size());
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
}

std::string selfPath() { return fs::read_symlink("/proc/self/exe").string(); }

void BM_StartupToFirstFrame(benchmark::State& state) {
    const bool bare = state.range(0) == 1;
    if (!ensureDisplay()) {
        state.SkipWithError("no display and no Xvfb");
        return;
    }
    const fs::path game = buildDir() / "tessavel";
    const fs::path data = fs::temp_directory_path() / "tessavel-bench-startup";
    fs::create_directories(data);
    const std::vector<std::string> args =
        bare ? std::vector<std::string>{selfPath(), "--bare-window"}
             : std::vector<std::string>{game.string(), "--drive", "--data-dir", data.string(), "--assets", (buildDir() / "assets").string(),
                                        "--scene", (fs::path(TESSAVEL_SOURCE_DIR) / "tests/fixtures/scenes/showcase.json").string()};
    // The first frame is drawn and shown by the first step; then the session quits.
    const std::string input = bare ? "" : "{\"cmd\":\"step\",\"frames\":1}\n{\"cmd\":\"quit\"}\n";
    for (auto _ : state) {
        const double seconds = runProgram(args, input);
        if (seconds < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(bare ? "bare SDL2 + SDL2_ttf + SDL2_mixer" : "tessavel, showcase scene");
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The floor for start-up: the blank window's first frame, with the game's font.
int bareWindow() {
    return blankWindowFirstFrame((buildDir() / "assets/fonts/DejaVuSans.ttf").c_str(), nullptr);
}

} // namespace
} // namespace tessavel

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return tessavel::bareWindow();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tessavel::g_xvfb > 0) {
        kill(tessavel::g_xvfb, SIGTERM);
        waitpid(tessavel::g_xvfb, nullptr, 0);
    }
    return 0;
}
