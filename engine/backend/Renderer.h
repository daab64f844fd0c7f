#pragma once
// The renderer: draws the engine's live canvases with SDL_RenderGeometry, the same code for
// the window and for offscreen pictures (screenshots, headless runs, tests).
//
// What is drawn, in order:
//   - canvases: every active, enabled Canvas that has no canvas above it (a canvas inside
//     another canvas's tree is drawn in place as part of that tree); camera-mode canvases
//     first, then overlay ones; within a mode by sortOrder, then hierarchy order (the live
//     scene's roots, then the objects that survive loads);
//   - within a canvas, depth-first in sibling order, so later siblings draw on top: each
//     active object's enabled Image (its sprite, or a plain rectangle of its colour), then
//     its enabled Text, then its children.
// Every quad is placed by its object's world matrix (rotation and scale included; the view
// is straight down the z axis) and clipped, as a polygon, against every enabled mask above
// it: the polygon is taken into the mask's own frame, cut by the mask's rect there and
// brought back, so a rotated mask clips exactly along its edges. Fade groups multiply the
// alpha of everything below them.
//
// Scene units are logical pixels, origin lower-left, y up. A View maps them to the output:
// the logical screen scaled to fit and centred (letterboxed); text is rasterised at the
// output's real pixel size so it stays crisp.
//
// Textures are made lazily: one per picture, re-uploaded when the picture's version
// changes, released when the picture is gone; text textures are kept while they are used. A
// picture drawn smaller than a variant made of it ahead of time is drawn from that variant
// (Picture::variantFor: the smallest at least as large as it is drawn on the output).
//
// A window's renderer may instead make textures at the output scale (makeTexturesAtOutputScale):
// a sprite drawn as an upright rectangle gets a texture of the size it covers on the output,
// scaled once with the same smoothing SDL would apply on every draw, so each frame copies it
// pixel for pixel; one without transparency is kept in the window's own format and copied
// without blending. A sprite keeps at most two such sizes (one that grows or shrinks makes a
// new one each frame, as SDL's stretching would cost anyway); they go with their picture,
// after a few hundred frames unused, and, once a new scene has drawn its first frames, when
// that scene does not draw them.
//
// Each frame is first gathered into a list of quads (texture, output vertices, colour), then
// rasterised. draw() rasterises the whole list. drawChanges() compares the list with the one
// it drew last into the same output and redraws only the damaged rectangles: the bounds of
// every quad that appeared, went or changed (a quad whose neighbours were reordered counts as
// changed), with everything that overlaps them redrawn in order inside those rectangles. A
// frame in which nothing changed draws nothing at all, so a window can skip presenting it.

#include "engine/assets/Sprite.h"
#include "engine/core/Backend.h"

#include <SDL.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tessavel {

struct FontFunctions;
class Engine;
class Picture;
class SceneObject;
class Image;
class Text;
class ResourceLoader;

// How logical screen coordinates land on an output of outputWidth x outputHeight pixels.
struct View {
    int outputWidth = static_cast<int>(kScreenSize.x);
    int outputHeight = static_cast<int>(kScreenSize.y);
    float scale = 1.0f;         // output pixels per logical pixel
    glm::vec2 offset{0.0f};     // output position of the logical screen's top-left corner

    // The logical screen fitted into the output and centred, with bars on two sides.
    static View letterbox(int outputWidth, int outputHeight);
    // Output pixel (y down) of a logical point (y up), and back.
    glm::vec2 toOutput(glm::vec2 logical) const;
    glm::vec2 toLogical(glm::vec2 output) const;
};

struct DrawStats {
    int quads = 0;       // images and texts drawn (after culling by masks and alpha)
    int batches = 0;     // SDL_RenderGeometry calls
    int vertices = 0;
};

// What drawChanges() redrew: nothing, some rectangles of the output, or all of it.
struct Damage {
    std::vector<SDL_Rect> rects; // output pixels; empty when nothing changed
    bool full = false;           // the whole output was redrawn (rects holds it as one rectangle)
    bool empty() const { return rects.empty(); }
};

class Renderer {
public:
    // Draws into `target` (not owned). Textures made for it are destroyed with the Renderer,
    // which must therefore go before the SDL_Renderer does.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output (bars black, the screen `clearColor`) and draws every canvas.
    DrawStats draw(Engine& engine, const View& view);
    // Brings an output that still holds the last frame this renderer drew up to date, redrawing
    // only what changed (see above). With `partial` false a changed frame is redrawn whole (an
    // output whose old content is gone after presenting). The first call, and the first after
    // invalidate() or a change of view, redraws everything.
    Damage drawChanges(Engine& engine, const View& view, bool partial = true);
    // The output no longer holds the last frame (exposed, resized, lost): redraw it all next time.
    void invalidate() { drawn_.clear(); hasDrawn_ = false; }
    // Starts decoding, off the main thread, every picture a frame of `view` would draw now (the
    // copy of the size it would be drawn at), and draws nothing: a window still being opened
    // has its first frame's pictures ready sooner. Needs no output (the renderer may have none).
    void requestPictures(Engine& engine, const View& view);

    // The colour of the logical screen under everything.
    SDL_Color clearColor{24, 26, 32, 255};
    // Whether a picture whose pixels are not decoded yet is decoded before the frame is drawn
    // (screenshots, read-backs), or asked for off the main thread and drawn once it is there
    // (the window, which never waits for a decode).
    bool waitForPictures = true;
    // With waitForPictures off: still waits for a picture already on its way (asked for
    // ahead, as requestPictures does), and asks for the others without waiting.
    bool waitForRequestedPictures = false;

    // Draws upright sprites from textures made at the output scale (see above): opaque ones in
    // `opaqueFormat`, the others in `alphaFormat` (both 32-bit formats the target takes).
    void makeTexturesAtOutputScale(Uint32 opaqueFormat, Uint32 alphaFormat);

    std::size_t textureCount() const { return textures_.size(); }
    // Textures made at the output scale that are held now.
    std::size_t scaledTextureCount() const;
    // What the last frame gathered (drawn or not).
    const DrawStats& stats() const { return stats_; }

private:
    struct Clip {
        glm::mat2 toLocal;
        glm::vec2 toLocalOffset;
        glm::mat2 toScreen;
        glm::vec2 toScreenOffset;
        glm::vec2 min, max;
    };
    struct Vertex {
        glm::vec2 p;  // logical screen position; output pixels once clipped
        glm::vec2 uv;
    };
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Picture> picture;
    };
    struct TextKey {
        std::string text;
        int pixelSize;
        int wrapWidth;
        bool bold;
        int align;
        bool operator<(const TextKey& o) const {
            return std::tie(pixelSize, wrapWidth, bold, align, text) < std::tie(o.pixelSize, o.wrapWidth, o.bold, o.align, o.text);
        }
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        std::uint64_t serial = 0; // tells a remade texture from the one it replaced
    };
    // One quad of the frame, ready to rasterise: its vertices and indices (relative to its
    // first vertex) live in frameVertices_ and frameIndices_.
    struct DrawItem {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::uint32_t firstVertex = 0, vertexCount = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
        SDL_Rect bounds{};      // every output pixel it may touch
        std::uint64_t hash = 0; // texture, its content's version, vertices and colour
    };
    struct DrawnItem {
        SDL_Rect bounds;
        std::uint64_t hash;
    };

    // Gathers the frame's quads into items_.
    void gather(Engine& engine, const View& view);
    // Draws the gathered quads that touch `clip` (every one without it), clipped to it.
    void rasterise(const SDL_Rect* clip);
    void clearOutput(const SDL_Rect* clip);
    SDL_Rect screenRect() const; // the logical screen on the output, bars excluded
    // The rectangles of the output that differ between drawn_ and items_.
    std::vector<SDL_Rect> damageSinceDrawn() const;
    void rememberDrawn();
    void drawTree(SceneObject& object, const glm::mat4& parentWorld, float alpha);
    void drawImage(Image& image, const glm::mat4& world, float alpha);
    void drawText(Text& text, const glm::mat4& world, float alpha);
    // The output pixels a texture made at the output scale covers, whole: the quad drawn
    // from it lands on these pixels, and only on them.
    struct PixelGrid {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Transforms, clips and queues one quad given by its local corners and texture coordinates.
    void emitQuad(SDL_Texture* texture, std::uint64_t textureKey, const glm::mat4& world, glm::vec2 lo, glm::vec2 hi,
                  glm::vec2 uvLo, glm::vec2 uvHi, SDL_Color color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    // Transforms and clips a quad into polygon_, in output pixels; false when nothing is left.
    bool clipQuad(const glm::mat4& world, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi);
    // Queues polygon_ as this frame's next item. With `grid`, polygon_ lies on it and is
    // drawn texel for pixel from a texture that holds its pixels.
    void queueClipped(SDL_Texture* texture, std::uint64_t textureKey, SDL_Color color, const PixelGrid* grid,
                      SDL_BlendMode blend);
    // Queues the clipped polygon (in output pixels) as one rectangle when it is an axis-aligned one.
    bool queueRectangle(SDL_Texture* texture, SDL_Color color);
    // Queues the clipped polygon, an upright rectangle, on `grid`'s pixels; false when it
    // covers none of them.
    bool queueOnGrid(const PixelGrid& grid, SDL_Color color);
    // Draws the sprite `from` of `source` from a texture made at its output size; false when
    // it is not drawn that way (not upright, too large, or SDL refused).
    bool drawAtOutputScale(const Picture& source, PixelRect from, const glm::mat4& world, glm::vec2 lo, glm::vec2 hi,
                           SDL_Color color);
    void flush();
    // The picture's texture; null while its pixels are still being decoded.
    SDL_Texture* textureFor(const Picture& picture);
    // Loads and starts the font library the first time text is drawn; false (with one error
    // line, the first time) when it cannot, and text is then not drawn.
    bool startText();
    TTF_Font* fontFor(bool bold, int pixelSize);
    const TextEntry* textFor(const TextKey& key);
    void sweep();

    SDL_Renderer* target_;
    Engine* engine_ = nullptr;
    View view_;
    DrawStats stats_;
    std::uint64_t frame_ = 0;
    std::vector<Clip> clips_;
    std::vector<SDL_Vertex> vertices_; // the batch being rasterised
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<DrawItem> items_;           // this frame
    std::vector<SDL_Vertex> frameVertices_;
    std::vector<int> frameIndices_;
    std::vector<DrawnItem> drawn_;          // the frame the output holds
    bool hasDrawn_ = false;
    View drawnView_;
    std::uint64_t textSerial_ = 0;
    std::vector<Vertex> polygon_, scratch_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    // Textures made at the output scale, by picture id.
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        PixelRect from;
        int width = 0, height = 0;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
        std::uint64_t serial = 0;
    };
    // The size a sprite was last drawn at, and in which frame.
    struct ScaledAsk {
        PixelRect from;
        int width = 0, height = 0;
        std::uint64_t frame = 0;
    };
    struct ScaledPicture {
        std::weak_ptr<const Picture> picture;
        std::vector<ScaledEntry> entries;
        std::vector<ScaledAsk> asked;
    };
    // The texture for `from` of `source` at width x height (made now if needed); null when SDL
    // refuses, or while the sprite changes size from one frame to the next (it is then drawn
    // scaled from its picture's texture, as making one texture a frame would cost more).
    const ScaledEntry* scaledTextureFor(const Picture& source, PixelRect from, int width, int height);
    // Releases the textures made at the output scale that were last drawn before `frame`.
    void releaseScaledUnusedSince(std::uint64_t frame);
    std::unordered_map<std::uint64_t, ScaledPicture> scaled_;
    bool outputScale_ = false;
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888, alphaFormat_ = SDL_PIXELFORMAT_ARGB8888;
    std::uint64_t scaledSerial_ = 0;
    long long sceneGeneration_ = -1;
    std::uint64_t sceneFirstFrame_ = 0; // the first frame drawn of the scene now loaded
    bool sceneSwept_ = true;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::map<TextKey, TextEntry> texts_;
    struct FontEntry {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    // By (bold, pixel size): a resized window asks for new sizes, so unused ones are closed.
    std::map<std::pair<bool, int>, FontEntry> fonts_;
    // Each font file's bytes (empty when it cannot be read), by bold; its fonts of every
    // size read from these, which outlive them.
    struct FontFile {
        std::string name;
        std::string bytes;
    };
    std::map<bool, FontFile> fontFiles_;
    const FontFunctions* ttf_ = nullptr; // once text has been drawn
    bool textOff_ = false;
    bool picturesOnly_ = false; // requestPictures: ask for pixels, make nothing
};

// A software SDL_Renderer on an offscreen surface of the logical screen's size: what
// screenshots and headless captures draw into.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width = static_cast<int>(kScreenSize.x), int height = static_cast<int>(kScreenSize.y));
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the engine's current frame and returns it as a picture (rows from the top).
    std::shared_ptr<Picture> capture(Engine& engine);
    // Draws without reading the pixels back.
    DrawStats draw(Engine& engine);
    Renderer& renderer() { return *renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// The engine's current frame drawn offscreen at the logical screen size, through an
// OffscreenRenderer kept as a service of the engine. Throws std::runtime_error when SDL
// cannot make the offscreen surface.
std::shared_ptr<Picture> captureScreen(Engine& engine);

} // namespace tessavel
