/*
 * Turns the engine's object tree into SDL draw calls. gather walks the active canvases and turns
 * images and texts into clipped quads in items_, rasterise batches those quads onto the target,
 * and rememberDrawn keeps their bounds and hashes so that drawChanges can repaint just what
 * differs next time. Textures, sized copies, rendered texts and fonts are cached by the drawing
 * steps and released by frame number or when their picture is gone. clips_ and polygon_ are shared
 * scratch state: clips_ follows the tree walk, and polygon_ carries one quad from clipQuad to the
 * step that queues it. The offscreen class at the end wraps the same renderer around a memory
 * surface for screenshots.
 */
#include "engine/backend/Renderer.h"

#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SdlLibrary.h"
#include "engine/platform/UrlReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace tessavel {

namespace {

// Clamps before scaling, so a colour above 1 saturates at 255 instead of wrapping round. Rounds to
// the nearest step: 0.5 gives 127.5, which becomes 128.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// How often (in drawn frames) textures of freed pictures and unused texts are released.
constexpr std::uint64_t kSweepInterval = 120;
// A text texture not drawn for this many frames is released.
constexpr std::uint64_t kTextKeepFrames = 300;
// Frames a new scene draws before the textures it has not drawn are released: its first
// frame may still wait for pictures (stand-ins drawn meanwhile keep theirs).
constexpr std::uint64_t kSceneSettleFrames = 10;
// Sizes at the output scale a sprite keeps at once: the one it is drawn at and the one before.
constexpr std::size_t kScaledSizesPerSprite = 2;
// Textures larger than this on a side are not made at the output scale.
constexpr int kMaxScaledSide = 4096;
// A texture coordinate a thousandth of a texel inside a texel edge: SDL's software renderer
// truncates coordinate x size to whole texels, and k / size x size may come out a hair below k.
constexpr float kTexelBias = 1e-3f;

// The two arguments are treated differently, so swapping them gives another key. The shifts at the
// end carry high bits into the low ones, so small serials and ids still give well spread values.
std::uint64_t mixKey(std::uint64_t a, std::uint64_t b) {
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// FNV-1a over raw bytes, continuing from `hash`.
std::uint64_t hashBytes(std::uint64_t hash, const void* data, std::size_t size) {
    // The result depends on the incoming hash and the byte order, so hashing vertices one after
    // another makes their sequence part of the result.
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001B3ull;
    return hash;
}

// One Sutherland-Hodgman pass: keeps the part of `in` where `inside` holds, interpolating
// positions and texture coordinates where an edge crosses the boundary.
template <class Vertex, class Distance>
void clipPolygon(const std::vector<Vertex>& in, std::vector<Vertex>& out, Distance distance) {
    // `out` is emptied before `in` is read, so the two must be different vectors. An empty input
    // simply gives an empty output.
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& a = in[i];
        // The modulo closes the outline: the last corner's edge runs back to the first.
        const Vertex& b = in[(i + 1) % n];
        const float da = distance(a), db = distance(b);
        if (da >= 0) out.push_back(a);
        // The signs differ here, so da - db cannot be zero. With da = 2 and db = -6, t is 2 / 8 =
        // 0.25, a quarter of the way from a to b. A corner exactly on the boundary whose neighbour
        // is outside is pushed twice, once as itself and once with t = 0, so later steps must
        // accept repeated points.
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
}

} // namespace

// The font library's functions, loaded when text is first drawn: a headless run that takes no
// screenshot never maps it, nor the shaping and font libraries it links.
struct FontFunctions {
    // The library is looked up by this name at run time; the header supplies just the types of the
    // pointers below.
    static constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";
    decltype(&::TTF_Init) TTF_Init;
    decltype(&::TTF_Quit) TTF_Quit;
    decltype(&::TTF_OpenFontRW) TTF_OpenFontRW;
    decltype(&::TTF_CloseFont) TTF_CloseFont;
    decltype(&::TTF_SetFontHinting) TTF_SetFontHinting;
    decltype(&::TTF_SetFontWrappedAlign) TTF_SetFontWrappedAlign;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) TTF_RenderUTF8_Blended_Wrapped;

    // Succeeds only when each function is found and stops at the first that is missing. A function
    // added to the struct must be added here too, or its pointer is never filled in.
    bool bind(SharedLibrary& library) {
        return TESSAVEL_BIND(library, *this, TTF_Init) && TESSAVEL_BIND(library, *this, TTF_Quit) &&
               TESSAVEL_BIND(library, *this, TTF_OpenFontRW) && TESSAVEL_BIND(library, *this, TTF_CloseFont) &&
               TESSAVEL_BIND(library, *this, TTF_SetFontHinting) &&
               TESSAVEL_BIND(library, *this, TTF_SetFontWrappedAlign) &&
               TESSAVEL_BIND(library, *this, TTF_RenderUTF8_Blended_Wrapped);
    }
};

// Fits the logical screen into the output at one scale for both axes, so nothing is distorted. If
// the output is 2 times the screen's width but 1.5 times its height, the scale is 1.5 and the
// spare half screen width is split into two bars of a quarter each.
View View::letterbox(int outputWidth, int outputHeight) {
    View v;
    // A minimised window may report a size of zero; at least one pixel keeps the scale above zero,
    // which toLogical divides by.
    v.outputWidth = std::max(outputWidth, 1);
    v.outputHeight = std::max(outputHeight, 1);
    v.scale = std::min(v.outputWidth / kScreenSize.x, v.outputHeight / kScreenSize.y);
    v.offset = {(v.outputWidth - kScreenSize.x * v.scale) * 0.5f, (v.outputHeight - kScreenSize.y * v.scale) * 0.5f};
    return v;
}

glm::vec2 View::toOutput(glm::vec2 logical) const {
    return {offset.x + logical.x * scale, offset.y + (kScreenSize.y - logical.y) * scale};
}

// The exact inverse of toOutput. A point in a letterbox bar is not clamped; it gives a coordinate
// below 0 or beyond kScreenSize.
glm::vec2 View::toLogical(glm::vec2 output) const {
    return {(output.x - offset.x) / scale, kScreenSize.y - (output.y - offset.y) / scale};
}

// The target is borrowed, not owned: it must outlive this object, whose destructor still frees
// textures that belong to it.
Renderer::Renderer(SDL_Renderer* target) : target_(target) {}

Renderer::~Renderer() {
    for (auto& [id, entry] : textures_) sdl().SDL_DestroyTexture(entry.texture);
    for (auto& [id, scaled] : scaled_)
        for (ScaledEntry& e : scaled.entries) sdl().SDL_DestroyTexture(e.texture);
    // Fonts have to be closed before TTF_Quit, which is why it comes last. An entry in fonts_ may
    // hold a null font, the record of a size that could not be opened, and is skipped.
    for (auto& [key, entry] : texts_) sdl().SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : fonts_)
        if (entry.font) ttf_->TTF_CloseFont(entry.font);
    if (ttf_) ttf_->TTF_Quit();
}

// Tries to start the font library once per renderer and remembers either outcome, in ttf_ or in
// textOff_, so later texts cost one test. Each successful TTF_Init here is matched by the one
// TTF_Quit in the destructor.
bool Renderer::startText() {
    if (ttf_ || textOff_) return ttf_ != nullptr;
    const LoadedLibrary<FontFunctions>& loaded = loadLibrary<FontFunctions>();
    static bool toldMissing = false; // once per process, not once per screenshot
    if (!loaded.functions) {
        if (!std::exchange(toldMissing, true)) Log::error("text drawing is off: " + loaded.error);
    } else if (loaded.functions->TTF_Init() != 0) {
        Log::error(std::string("text drawing is off: SDL_ttf did not start: ") + sdl().SDL_GetError());
    } else {
        ttf_ = loaded.functions;
        return true;
    }
    textOff_ = true;
    return false;
}

// Builds this frame's list of quads without drawing anything, so that drawChanges can compare it
// with the last one first. It also advances frame_, the clock by which cached textures age;
// requestPictures advances it as well, since it runs through here.
void Renderer::gather(Engine& engine, const View& view) {
    engine_ = &engine;
    view_ = view;
    stats_ = {};
    ++frame_;
    items_.clear();
    frameVertices_.clear();
    frameIndices_.clear();

    struct CanvasEntry {
        int mode;
        int sortOrder;
        std::size_t order;
        SceneObject* object;
    };
    std::vector<CanvasEntry> canvases;
    std::size_t order = 0;
    // Finds the outermost enabled canvases in tree order. An inactive object hides its whole
    // subtree, while a disabled canvas is passed over and the search goes on below it. An object
    // contributes at most one entry, its first enabled canvas.
    auto collect = [&](auto& self, SceneObject& o) -> void {
        if (!o.activeSelf()) return;
        for (Canvas* c : o.getComponents<Canvas>()) {
            if (!c->enabled()) continue;
            canvases.push_back({c->renderMode == RenderMode::Camera ? 0 : 1, c->sortOrder, order++, &o});
            return; // a canvas inside this one is drawn with it
        }
        for (const auto& child : o.children()) self(self, *child);
    };
    for (SceneObject* root : engine.roots()) collect(collect, *root);
    // Later entries are painted over earlier ones. Mode counts first, so a camera canvas with sort
    // order 50 still lies under a canvas of another mode with sort order 0. The running number
    // makes each key unique, so equal sort orders keep their tree order although std::sort is not
    // stable.
    std::sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return std::tie(a.mode, a.sortOrder, a.order) < std::tie(b.mode, b.sortOrder, b.order);
    });

    // drawTree starts at the canvas itself, so what the walk would have gathered on the way down
    // from the root (clips, world matrix and fade) has to be rebuilt from the parents first.
    for (const CanvasEntry& entry : canvases) {
        SceneObject* parent = entry.object->parent();
        clips_.clear();
        // Masks and fade groups above a canvas (rare, but a canvas may sit under a panel).
        std::vector<SceneObject*> ancestors;
        for (SceneObject* a = parent; a; a = a->parent()) ancestors.push_back(a);
        bool hidden = false;
        // Runs from the root down, the order in which drawTree would have pushed the same clips.
        for (auto it = ancestors.rbegin(); it != ancestors.rend() && !hidden; ++it) {
            for (Mask* m : (*it)->getComponents<Mask>()) {
                if (!m->enabled()) continue;
                auto affine = screenAffine((*it)->transform());
                // A mask scaled to nothing or turned edge-on cannot be inverted; it shows no area,
                // so the canvas below it is skipped whole.
                auto inv = affine.inverse();
                if (!inv) { hidden = true; break; }
                clips_.push_back({inv->linear, inv->offset, affine.linear, affine.offset, (*it)->transform().rectMin(),
                                  (*it)->transform().rectMax()});
                // Only the first enabled mask of an object counts, the same rule as in drawTree.
                break;
            }
        }
        if (hidden) continue;
        const glm::mat4 parentWorld = parent ? parent->transform().localToWorld() : glm::mat4(1.0f);
        drawTree(*entry.object, parentWorld, parent ? fadeAlpha(*parent) : 1.0f);
    }
    // This runs before the quads are rasterised, while items_ still points at textures. Sized
    // copies and texts used by this frame carry lastUsed equal to frame_, which keeps them out of
    // the sweep by age.
    if (frame_ % kSweepInterval == 0) sweep();
    if (outputScale_ && !picturesOnly_) {
        // A screen left takes its textures with it once the new one has settled.
        if (engine.sceneGeneration() != sceneGeneration_) {
            // Example: a scene first drawn in frame 500 is swept in frame 510, and the sized
            // textures last used before frame 500 go. Another change of scene in between restarts
            // the wait.
            sceneGeneration_ = engine.sceneGeneration();
            sceneFirstFrame_ = frame_;
            sceneSwept_ = false;
        } else if (!sceneSwept_ && frame_ >= sceneFirstFrame_ + kSceneSettleFrames) {
            releaseScaledUnusedSince(sceneFirstFrame_);
            sceneSwept_ = true;
        }
    }
    // fontFor reaches the resource loader through engine_, which is meant to be used during the
    // walk alone; clearing it keeps a stale pointer from outliving the call.
    engine_ = nullptr;
}

// The game's area of the output in whole pixels, without the letterbox bars.
SDL_Rect Renderer::screenRect() const {
    return SDL_Rect{static_cast<int>(std::lround(view_.offset.x)), static_cast<int>(std::lround(view_.offset.y)),
                    static_cast<int>(std::lround(kScreenSize.x * view_.scale)),
                    static_cast<int>(std::lround(kScreenSize.y * view_.scale))};
}

// Paints the background and leaves a clip rectangle set for the rasterise call that follows; the
// callers remove it afterwards. With a clip given, the whole of it is filled with clearColor, so
// it must lie inside screenRect or the bars would take on the background colour.
void Renderer::clearOutput(const SDL_Rect* clip) {
    const SDL_Rect screen = screenRect();
    // Without blending, clearColor's alpha is written as it is instead of mixing with the pixels
    // of the last frame.
    sdl().SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    if (!clip) {
        sdl().SDL_RenderSetClipRect(target_, nullptr);
        sdl().SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        sdl().SDL_RenderClear(target_);
        sdl().SDL_SetRenderDrawColor(target_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        sdl().SDL_RenderFillRect(target_, &screen);
        // Nothing spills into the letterbox bars.
        sdl().SDL_RenderSetClipRect(target_, &screen);
    } else {
        sdl().SDL_RenderSetClipRect(target_, clip);
        sdl().SDL_SetRenderDrawColor(target_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        sdl().SDL_RenderFillRect(target_, clip);
    }
    // Untextured quads use the target's own blend mode, and flush sets that itself only when
    // drawing at the output scale, so blending has to be back on here.
    sdl().SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

// Paints items_ in list order, joining neighbours that share texture and blend mode into one SDL
// call. Quads are never reordered to make larger batches, because later ones must cover earlier
// ones. With a clip, quads whose bounds miss it are left out.
void Renderer::rasterise(const SDL_Rect* clip) {
    for (const DrawItem& item : items_) {
        if (clip && !sdl().SDL_HasIntersection(&item.bounds, clip)) continue;
        if (item.texture != batchTexture_ || item.blend != batchBlend_) {
            flush();
            batchTexture_ = item.texture;
            batchBlend_ = item.blend;
        }
        // An item's indices count from its own first vertex, so they are shifted to where its
        // vertices land in the batch: for a second quad the base is 4, and 0, 1, 3 becomes 4, 5,
        // 7.
        const int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), frameVertices_.begin() + item.firstVertex,
                         frameVertices_.begin() + item.firstVertex + item.vertexCount);
        for (std::uint32_t i = 0; i < item.indexCount; ++i) indices_.push_back(base + frameIndices_[item.firstIndex + i]);
        // SDL's software renderer looks at triangles in pairs for rectangles it can copy; an
        // odd count would shift the pairing of every rectangle queued after it.
        if ((item.indexCount / 3) % 2 == 1) flush();
    }
    flush();
}

// Redraws everything, changed or not, and records it, so a later drawChanges compares against this
// frame. The clip is removed so that whatever draws on the target next is not cut.
DrawStats Renderer::draw(Engine& engine, const View& view) {
    gather(engine, view);
    clearOutput(nullptr);
    rasterise(nullptr);
    sdl().SDL_RenderSetClipRect(target_, nullptr);
    rememberDrawn();
    return stats_;
}

// Repaints what differs from the last drawn frame and reports it in output pixels. An empty result
// means the target was not touched. When `partial` is false, any change leads to a full redraw. A
// first frame, or one with another size, scale or offset, is always drawn in full because the old
// bounds mean nothing there.
Damage Renderer::drawChanges(Engine& engine, const View& view, bool partial) {
    gather(engine, view);
    Damage damage;
    const bool sameView = hasDrawn_ && drawnView_.outputWidth == view.outputWidth && drawnView_.outputHeight == view.outputHeight &&
                          drawnView_.scale == view.scale && drawnView_.offset == view.offset;
    const SDL_Rect whole{0, 0, view.outputWidth, view.outputHeight};
    if (sameView) {
        // Within the output: a window's surface takes no rectangle that reaches past its edges.
        for (const SDL_Rect& r : damageSinceDrawn()) {
            SDL_Rect inside;
            if (sdl().SDL_IntersectRect(&r, &whole, &inside)) damage.rects.push_back(inside);
        }
        // Returns without rememberDrawn: drawn_ has to keep describing what is on the target, and
        // nothing was drawn now.
        if (damage.rects.empty()) return damage;
        std::int64_t area = 0;
        // Widened to 64 bits before multiplying, so large outputs do not overflow the sum.
        for (const SDL_Rect& r : damage.rects) area += std::int64_t(r.w) * r.h;
        // Past half the output, one full redraw costs less than many clipped ones.
        damage.full = !partial || area * 2 > std::int64_t(whole.w) * whole.h;
    } else {
        damage.full = true;
    }
    if (damage.full) {
        damage.rects = {whole};
        clearOutput(nullptr);
        rasterise(nullptr);
    } else {
        const SDL_Rect screen = screenRect();
        // Each rectangle is cleared and then gets every quad that touches it, in order, since a
        // changed quad may lie under or over unchanged ones. The part inside the letterbox bars is
        // cut off, as nothing is drawn there.
        for (SDL_Rect& r : damage.rects) {
            SDL_Rect inside;
            if (!sdl().SDL_IntersectRect(&r, &screen, &inside)) continue;
            clearOutput(&inside);
            rasterise(&inside);
        }
    }
    sdl().SDL_RenderSetClipRect(target_, nullptr);
    rememberDrawn();
    return damage;
}

// Keeps a copy of bounds and hashes because the next gather empties items_. Call it only after the
// quads have reached the target, or later changes would be measured against a frame that was never
// shown.
void Renderer::rememberDrawn() {
    drawn_.clear();
    drawn_.reserve(items_.size());
    for (const DrawItem& item : items_) drawn_.push_back({item.bounds, item.hash});
    drawnView_ = view_;
    hasDrawn_ = true;
}

// Compares the last drawn list with the new one by hash and returns the rectangles to repaint, not
// yet cut to the output. Example: from A, B, C to A, C, D, the shared start is A, B is damaged
// because it went, D because it came, and C stays untouched.
std::vector<SDL_Rect> Renderer::damageSinceDrawn() const {
    std::vector<SDL_Rect> rects;
    auto add = [&](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    };
    // The common start and end are untouched; what lies between is compared as a multiset
    // (a quad that only moved in the list but kept its place on screen damages nothing),
    // then for order: if the quads both lists hold come in another order, all of them count.
    const std::size_t n0 = drawn_.size(), n1 = items_.size();
    std::size_t prefix = 0;
    while (prefix < n0 && prefix < n1 && drawn_[prefix].hash == items_[prefix].hash) ++prefix;
    // The suffix stops where the prefix ended, so no quad is matched twice when a list grows or
    // shrinks. From A to A, A the prefix takes the one old quad, the suffix stays 0, and the
    // second A counts as new.
    std::size_t suffix = 0;
    while (suffix < n0 - prefix && suffix < n1 - prefix && drawn_[n0 - 1 - suffix].hash == items_[n1 - 1 - suffix].hash) ++suffix;
    if (prefix + suffix == n0 && prefix + suffix == n1) return rects;

    std::unordered_map<std::uint64_t, int> oldCount, newCount;
    for (std::size_t i = prefix; i < n0 - suffix; ++i) ++oldCount[drawn_[i].hash];
    for (std::size_t i = prefix; i < n1 - suffix; ++i) ++newCount[items_[i].hash];
    std::vector<std::uint64_t> oldCommon, newCommon;
    std::vector<SDL_Rect> commonBounds;
    {
        // Counts are used up as they match, so repeated quads pair off one to one: three equal
        // quads before and two now leave one as gone.
        auto left = newCount;
        for (std::size_t i = prefix; i < n0 - suffix; ++i) {
            auto it = left.find(drawn_[i].hash);
            if (it != left.end() && it->second > 0) {
                --it->second;
                oldCommon.push_back(drawn_[i].hash);
                commonBounds.push_back(drawn_[i].bounds);
            } else {
                add(drawn_[i].bounds);
            }
        }
    }
    {
        // The same pass from the other side: what the old list cannot supply is new. newCommon
        // holds the same quads as oldCommon, perhaps in another order.
        auto left = oldCount;
        for (std::size_t i = prefix; i < n1 - suffix; ++i) {
            auto it = left.find(items_[i].hash);
            if (it != left.end() && it->second > 0) {
                --it->second;
                newCommon.push_back(items_[i].hash);
            } else {
                add(items_[i].bounds);
            }
        }
    }
    // Swapping X and Y changes which one is on top although neither moved, so the bounds of the
    // shared quads are added too.
    if (oldCommon != newCommon)
        for (const SDL_Rect& r : commonBounds) add(r);

    // Overlapping or touching rectangles become one; many small ones, their bounding box.
    bool merged = true;
    // Starts over after each merge, because the larger rectangle may now touch one that was
    // already passed over.
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const SDL_Rect& a = rects[i];
                const SDL_Rect& b = rects[j];
                // Touching counts as overlap: x 0 with width 10 and x 10 with width 5 are joined.
                if (a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h) {
                    SDL_Rect u;
                    sdl().SDL_UnionRect(&a, &b, &u);
                    rects[i] = u;
                    // The erase moves the elements that a and b refer to, so the union is stored
                    // first and the loop is left at once.
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    constexpr std::size_t kMaxRects = 8;
    if (rects.size() > kMaxRects) {
        SDL_Rect u = rects.front();
        for (const SDL_Rect& r : rects) sdl().SDL_UnionRect(&u, &r, &u);
        rects = {u};
    }
    return rects;
}

// Draws an object and then its children, so children lie on top. World matrix, fade and clips are
// handed down; a fade group also applies to the image and text of its own object, and nested
// groups multiply, 0.5 inside 0.5 giving 0.25.
void Renderer::drawTree(SceneObject& object, const glm::mat4& parentWorld, float alpha) {
    if (!object.activeSelf()) return;
    const glm::mat4 world = parentWorld * object.transform().localMatrix();
    Image* image = nullptr;
    Text* text = nullptr;
    Mask* mask = nullptr;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (!c->enabled()) continue;
        // Each cast assigns its pointer and falls through to the next test when it fails. Once an
        // image has been found, a second one matches none of the branches and is ignored, so the
        // first enabled component of each kind counts.
        if (auto* g = dynamic_cast<FadeGroup*>(c)) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        else if (!image && (image = dynamic_cast<Image*>(c))) {}
        else if (!text && (text = dynamic_cast<Text*>(c))) {}
        else if (!mask && (mask = dynamic_cast<Mask*>(c))) {}
    }
    // Nothing below a fully faded group is visible.
    if (alpha <= 0.0f) return;
    // clips_ works as a stack: the size on entry is restored at the end, so a mask affects this
    // object and its subtree but not its siblings. The early return below comes before the push
    // and needs no undoing.
    const std::size_t clipCount = clips_.size();
    if (mask) {
        const ScreenAffine affine = ScreenAffine::fromWorld(world);
        auto inv = affine.inverse();
        // A mask seen edge-on has no area: nothing below it shows.
        if (!inv) return;
        clips_.push_back({inv->linear, inv->offset, affine.linear, affine.offset, object.transform().rectMin(),
                          object.transform().rectMax()});
    }
    // A hidden mask graphic leaves out just the picture; the clip pushed above still cuts the
    // children.
    if (image && !(mask && !mask->showMaskGraphic)) drawImage(*image, world, alpha);
    if (text) drawText(*text, world, alpha);
    for (const auto& child : object.children()) drawTree(*child, world, alpha);
    clips_.resize(clipCount);
}

void Renderer::drawImage(Image& image, const glm::mat4& world, float alpha) {
    const float a = image.color.a * alpha;
    if (a <= 0.0f) return;
    const SDL_Color color{toByte(image.color.r), toByte(image.color.g), toByte(image.color.b), toByte(a)};
    const Transform& t = image.transform();
    const std::shared_ptr<Picture> picture = image.sprite ? image.sprite->picture() : nullptr;
    if (!picture || picture->empty()) {
        if (image.hideWithoutSprite) return;
        // Texture key 0 is enough for plain quads, since colour and corners are part of the hash
        // that queueClipped computes.
        emitQuad(nullptr, 0, world, t.rectMin(), t.rectMax(), {0, 0}, {0, 0}, color,
                 outputScale_ && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    const PixelRect r = image.sprite->rect();
    // How many pixels of the whole picture the output shows it at, across and down.
    const ScreenAffine affine = ScreenAffine::fromWorld(world);
    const glm::vec2 size = t.rectMax() - t.rectMin();
    // The size the whole sprite is drawn at (larger than the rect where the rect shows only a part).
    const glm::vec2 shown = fitSprite(image.fit, {static_cast<float>(r.w), static_cast<float>(r.h)}, size);
    // Scaled up from the sprite to its whole picture, because variants are chosen for the whole
    // picture. A sprite 64 wide in a picture 256 wide, shown 128 output pixels across, gives 128 *
    // 256 / 64 = 512. The max keeps an empty sprite from dividing by zero.
    const float across = glm::length(affine.linear[0]) * shown.x * view_.scale * picture->width() / std::max(r.w, 1);
    const float down = glm::length(affine.linear[1]) * shown.y * view_.scale * picture->height() / std::max(r.h, 1);
    const Picture* source = &picture->variantFor(across, down);
    if (picturesOnly_) {
        // Its stand-ins first: they are what the first frame can show soonest.
        picture->requestSmallerVariants();
        source->requestPixels();
        return;
    }
    if (!waitForPictures && !source->pixelsReady()) {
        // Until its pixels arrive a smaller copy that has them stands in, drawn larger.
        if (const Picture* standIn = picture->standInFor(*source, waitForRequestedPictures)) {
            source->requestPixels();
            source = standIn;
        }
    }
    if (outputScale_) {
        // Without a wait, pixels that are not there yet fall through to textureFor, which requests
        // them.
        const bool wait = waitForPictures || (waitForRequestedPictures && source->pixelsRequested());
        if (!source->pixelsReady() && wait) source->waitForPixels();
        if (source->pixelsReady()) {
            // The sprite's rectangle in the copy drawn (a variant is the same picture, scaled).
            const float sx = static_cast<float>(source->width()) / static_cast<float>(picture->width());
            const float sy = static_cast<float>(source->height()) / static_cast<float>(picture->height());
            // Both edges are rounded and the width follows from them, so neighbouring sprites
            // still share an edge in a smaller copy. At half size, a sprite at x 3 with width 5
            // goes from 2 to 4, and one that starts at x 8 begins at 4.
            const int x0 = static_cast<int>(std::lround(r.x * sx)), y0 = static_cast<int>(std::lround(r.y * sy));
            const int x1 = static_cast<int>(std::lround((r.x + r.w) * sx)), y1 = static_cast<int>(std::lround((r.y + r.h) * sy));
            const PixelRect from{x0, y0, x1 - x0, y1 - y0};
            if (drawAtOutputScale(*source, from, world, t.rectMin(), t.rectMax(), color)) return;
        }
    }
    SDL_Texture* texture = textureFor(*source);
    if (!texture) return;
    const float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
    // The quad's bottom-left corner shows the sprite's bottom-left pixel (pictures are stored
    // top row first). Texture coordinates are fractions of the picture, so they hold for a variant too.
    glm::vec2 lo = t.rectMin(), hi = t.rectMax();
    // v grows downwards in the picture, so the low corner takes the larger value: a sprite 32 high
    // at the top of a picture 128 high has 0.25 at its bottom and 0 at its top.
    glm::vec2 uvLo{r.x / w, (r.y + r.h) / h}, uvHi{(r.x + r.w) / w, r.y / h};
    if (image.fit == ImageFit::Fit) {
        // Here the quad takes the size of the whole sprite and the texture range stays as it is;
        // in the Fill case below it is the other way round.
        const glm::vec2 centre = (lo + hi) * 0.5f;
        lo = centre - shown * 0.5f;
        hi = centre + shown * 0.5f;
    } else if (image.fit == ImageFit::Fill) {
        // The part of the sprite the rect shows, as a fraction of it, centred.
        const glm::vec2 part = size / shown;
        const glm::vec2 centre = (uvLo + uvHi) * 0.5f, half = (uvHi - uvLo) * part * 0.5f;
        uvLo = centre - half;
        uvHi = centre + half;
    }
    emitQuad(texture, mixKey(source->id(), source->version()), world, lo, hi, uvLo, uvHi, color);
}

// Renders the string at its size in output pixels and places the resulting texture inside the
// text's rect. The object's own scale is not part of the key, so scaled text stretches the same
// texture instead of making one for each size.
void Renderer::drawText(Text& text, const glm::mat4& world, float alpha) {
    if (text.text.empty() || picturesOnly_) return;
    const float a = text.color.a * alpha;
    if (a <= 0.0f || !startText()) return;
    const Transform& t = text.transform();
    const glm::vec2 lo = t.rectMin(), hi = t.rectMax();
    TextKey key;
    key.text = text.text;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * view_.scale)));
    // Rounded down so that wrapped lines do not come out wider than the rect.
    key.wrapWidth = std::max(0, static_cast<int>(std::floor((hi.x - lo.x) * view_.scale)));
    key.bold = text.bold;
    key.align = static_cast<int>(text.align);
    const TextEntry* entry = textFor(key);
    if (!entry) return;
    // The texture is measured in output pixels; dividing by the view's scale gives logical units
    // for the layout.
    const float w = entry->width / view_.scale, h = entry->height / view_.scale;
    float x0 = text.align == TextAlign::Left ? lo.x : text.align == TextAlign::Right ? hi.x - w : (lo.x + hi.x - w) * 0.5f;
    // The top edge, with the block centred vertically: in a rect from 0 to 100, text 20 high gets
    // y1 = 60 and runs down to 40.
    float y1 = (lo.y + hi.y + h) * 0.5f;
    const ScreenAffine affine = ScreenAffine::fromWorld(world);
    // Unrotated, unscaled text lands on whole output pixels, so glyphs are copied 1:1.
    if (std::fabs(affine.linear[0][0] - 1) < 1e-4f && std::fabs(affine.linear[1][1] - 1) < 1e-4f &&
        std::fabs(affine.linear[0][1]) < 1e-4f && std::fabs(affine.linear[1][0]) < 1e-4f) {
        const glm::vec2 out = view_.toOutput(affine.apply({x0, y1}));
        // If the corner falls at 10.3 output pixels, x moves by -0.3 / scale. The correction for y
        // is subtracted because output y runs the other way.
        x0 += (std::round(out.x) - out.x) / view_.scale;
        y1 -= (std::round(out.y) - out.y) / view_.scale;
    }
    const SDL_Color color{toByte(text.color.r), toByte(text.color.g), toByte(text.color.b), toByte(a)};
    // The serial stands for the texture instead of its address, which SDL may hand out again after
    // a release.
    emitQuad(entry->texture, mixKey(~std::uint64_t{0}, entry->serial), world, {x0, y1 - h}, {x0 + w, y1}, {0, 1}, {1, 0}, color);
}

void Renderer::emitQuad(SDL_Texture* texture, std::uint64_t textureKey, const glm::mat4& world, glm::vec2 lo, glm::vec2 hi,
                        glm::vec2 uvLo, glm::vec2 uvHi, SDL_Color color, SDL_BlendMode blend) {
    if (clipQuad(world, lo, hi, uvLo, uvHi)) queueClipped(texture, textureKey, color, nullptr, blend);
}

// Leaves the visible part of the quad in polygon_, in output pixels, and returns false if it has
// no area or the masks remove it. The polygon is overwritten by the next call, so it has to be
// queued before another quad is clipped.
bool Renderer::clipQuad(const glm::mat4& world, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
    const ScreenAffine affine = ScreenAffine::fromWorld(world);
    // A quad seen edge-on or with an empty rect is dropped here, before its corners collapse onto
    // a line.
    if (std::fabs(glm::determinant(affine.linear)) < 1e-12f || hi.x <= lo.x || hi.y <= lo.y) return false;
    polygon_.clear();
    polygon_.push_back({affine.apply({lo.x, lo.y}), {uvLo.x, uvLo.y}});
    polygon_.push_back({affine.apply({hi.x, lo.y}), {uvHi.x, uvLo.y}});
    polygon_.push_back({affine.apply({hi.x, hi.y}), {uvHi.x, uvHi.y}});
    polygon_.push_back({affine.apply({lo.x, hi.y}), {uvLo.x, uvHi.y}});

    for (const Clip& clip : clips_) {
        // Into the mask's frame, where its rect is axis-aligned.
        bool allInside = true;
        for (Vertex& v : polygon_) {
            v.p = clip.toLocal * v.p + clip.toLocalOffset;
            // Most of the clipping work is skipped when no corner sticks out; the corners are
            // still taken back to screen space below.
            allInside = allInside && v.p.x >= clip.min.x && v.p.x <= clip.max.x && v.p.y >= clip.min.y && v.p.y <= clip.max.y;
        }
        if (!allInside) {
            // Each distance is positive inside one side of the mask. Four passes alternate between
            // the two buffers, so the result ends up in polygon_ again. Each side can add one
            // corner, so a quad turned against one mask may end up with as many as eight.
            clipPolygon(polygon_, scratch_, [&](const Vertex& v) { return v.p.x - clip.min.x; });
            clipPolygon(scratch_, polygon_, [&](const Vertex& v) { return clip.max.x - v.p.x; });
            clipPolygon(polygon_, scratch_, [&](const Vertex& v) { return v.p.y - clip.min.y; });
            clipPolygon(scratch_, polygon_, [&](const Vertex& v) { return clip.max.y - v.p.y; });
            if (polygon_.size() < 3) return false;
        }
        // Back to screen space before the next mask, which has a frame of its own.
        for (Vertex& v : polygon_) v.p = clip.toScreen * v.p + clip.toScreenOffset;
    }

    for (Vertex& v : polygon_) v.p = view_.toOutput(v.p);
    return true;
}

// Turns polygon_ into vertices and indices for one item, so clipQuad must have just succeeded.
// With a grid the corners are put on whole pixels; otherwise a rectangle gets exact corners, and
// anything else becomes a triangle fan.
void Renderer::queueClipped(SDL_Texture* texture, std::uint64_t textureKey, SDL_Color color, const PixelGrid* grid,
                            SDL_BlendMode blend) {
    DrawItem item;
    item.texture = texture;
    item.blend = blend;
    item.firstVertex = static_cast<std::uint32_t>(frameVertices_.size());
    item.firstIndex = static_cast<std::uint32_t>(frameIndices_.size());
    if (grid) {
        // queueOnGrid has added nothing when it fails, so leaving here keeps the vertex list and
        // items_ in step.
        if (!queueOnGrid(*grid, color)) return;
    } else if (!queueRectangle(texture, color)) {
        for (const Vertex& v : polygon_) frameVertices_.push_back(SDL_Vertex{{v.p.x, v.p.y}, color, {v.uv.x, v.uv.y}});
        // A fan around corner 0: five corners give the three triangles 0 1 2, 0 2 3 and 0 3 4.
        const int triangles = static_cast<int>(polygon_.size()) - 2;
        for (int i = 1; i <= triangles; ++i) {
            frameIndices_.push_back(0);
            frameIndices_.push_back(i);
            frameIndices_.push_back(i + 1);
        }
    }
    ++stats_.quads;
    item.vertexCount = static_cast<std::uint32_t>(frameVertices_.size()) - item.firstVertex;
    item.indexCount = static_cast<std::uint32_t>(frameIndices_.size()) - item.firstIndex;
    // Bounds a pixel wider than the vertices: smooth scaling reaches the pixel beside an edge.
    glm::vec2 blo{1e30f}, bhi{-1e30f};
    std::uint64_t hash = mixKey(textureKey, item.indexCount);
    for (std::uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
        const SDL_Vertex& v = frameVertices_[i];
        blo = glm::min(blo, glm::vec2{v.position.x, v.position.y});
        bhi = glm::max(bhi, glm::vec2{v.position.x, v.position.y});
        // The raw bytes cover position, colour and texture coordinates. Equal looking floats with
        // different bits, such as 0 and -0, cost at most a needless repaint.
        hash = hashBytes(hash, &v, sizeof v);
    }
    // Corners from 10.2 to 20.5 give x = 10 - 1 = 9, a right edge of 21 + 1 = 22 and a width of
    // 13.
    item.bounds.x = static_cast<int>(std::floor(blo.x)) - 1;
    item.bounds.y = static_cast<int>(std::floor(blo.y)) - 1;
    item.bounds.w = static_cast<int>(std::ceil(bhi.x)) + 1 - item.bounds.x;
    item.bounds.h = static_cast<int>(std::ceil(bhi.y)) + 1 - item.bounds.y;
    item.hash = hash;
    items_.push_back(item);
}

// `grid` is the whole unclipped sprite on the output, and its texture has that same size. polygon_
// may be a part of it after masks have cut it. Returns false, with nothing queued, when less than
// a pixel is left.
bool Renderer::queueOnGrid(const PixelGrid& grid, SDL_Color color) {
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (const Vertex& v : polygon_) {
        lo = glm::min(lo, v.p);
        hi = glm::max(hi, v.p);
    }
    constexpr float kEpsilon = 1e-3f;
    bool rectangle = true;
    // A shape counts as a rectangle when each corner lies on a corner of its bounds; repeated
    // corners from the clipping do no harm.
    for (const Vertex& v : polygon_) {
        const bool onX = std::fabs(v.p.x - lo.x) < kEpsilon || std::fabs(v.p.x - hi.x) < kEpsilon;
        const bool onY = std::fabs(v.p.y - lo.y) < kEpsilon || std::fabs(v.p.y - hi.y) < kEpsilon;
        rectangle = rectangle && onX && onY;
    }
    // The texture holds the grid's pixels one for one: a position on the output is its texel.
    // (SDL refuses coordinates past 1, so the far edge is 1 exactly.)
    auto uv = [&](float x, float y) {
        // With the grid at x 100 and 50 wide, output x 110 maps to 10.001 / 50, which truncates to
        // texel 10 as it should.
        return SDL_FPoint{std::clamp((x - static_cast<float>(grid.x) + kTexelBias) / static_cast<float>(grid.w), 0.0f, 1.0f),
                          std::clamp((y - static_cast<float>(grid.y) + kTexelBias) / static_cast<float>(grid.h), 0.0f, 1.0f)};
    };
    if (!rectangle) {
        // Cut by a turned mask: drawn as triangles, still texel for pixel.
        for (const Vertex& v : polygon_) frameVertices_.push_back(SDL_Vertex{{v.p.x, v.p.y}, color, uv(v.p.x, v.p.y)});
        const int triangles = static_cast<int>(polygon_.size()) - 2;
        for (int i = 1; i <= triangles; ++i) {
            frameIndices_.push_back(0);
            frameIndices_.push_back(i);
            frameIndices_.push_back(i + 1);
        }
        return true;
    }
    // Whole pixels of the grid, so SDL copies the texture without scaling it.
    const int x0 = std::clamp(static_cast<int>(std::lround(lo.x)), grid.x, grid.x + grid.w);
    // The edges are rounded as drawAtOutputScale rounds the grid's, so an uncut sprite covers its
    // grid exactly, and the clamp keeps a cut one inside its texture.
    const int x1 = std::clamp(static_cast<int>(std::lround(hi.x)), grid.x, grid.x + grid.w);
    const int y0 = std::clamp(static_cast<int>(std::lround(lo.y)), grid.y, grid.y + grid.h);
    const int y1 = std::clamp(static_cast<int>(std::lround(hi.y)), grid.y, grid.y + grid.h);
    if (x1 <= x0 || y1 <= y0) return false;
    auto put = [&](int x, int y) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        frameVertices_.push_back(SDL_Vertex{{fx, fy}, color, uv(fx, fy)});
    };
    // The corners in the order queueRectangle gives them, which SDL copies as a rectangle.
    put(x0, y1);
    put(x1, y1);
    put(x1, y0);
    put(x0, y0);
    for (int i : {0, 1, 3, 1, 2, 3}) frameIndices_.push_back(i);
    return true;
}

// True means the image is dealt with, which includes having nothing visible to draw; false means
// the caller has to draw it from the picture's own texture. The cheap tests come first, so a
// texture is made only for a sprite that really shows.
bool Renderer::drawAtOutputScale(const Picture& source, PixelRect from, const glm::mat4& world, glm::vec2 lo, glm::vec2 hi,
                                 SDL_Color color) {
    const ScreenAffine affine = ScreenAffine::fromWorld(world);
    const glm::mat2& m = affine.linear;
    // Upright and unmirrored only: a turned or flipped sprite is drawn from its own texture.
    if (std::fabs(m[0][1]) > 1e-5f || std::fabs(m[1][0]) > 1e-5f || m[0][0] <= 0.0f || m[1][1] <= 0.0f) return false;
    if (hi.x <= lo.x || hi.y <= lo.y || from.w <= 0 || from.h <= 0) return false;
    // scaledTextureFor reads rows of this rectangle straight from the pixels, so one that reaches
    // outside the picture must not get through.
    if (from.x < 0 || from.y < 0 || from.x + from.w > source.width() || from.y + from.h > source.height()) return false;
    // The quad's corners on the output (y down): `a` its bottom-left, `b` its top-right.
    const glm::vec2 a = view_.toOutput(affine.apply(lo)), b = view_.toOutput(affine.apply(hi));
    PixelGrid grid;
    grid.x = static_cast<int>(std::lround(a.x));
    grid.y = static_cast<int>(std::lround(b.y));
    // Both edges are rounded, not the width: from 10.4 to 20.6 the grid starts at 10 and is 21 -
    // 10 = 11 wide, so sprites that share an edge leave neither gap nor overlap.
    grid.w = static_cast<int>(std::lround(b.x)) - grid.x;
    grid.h = static_cast<int>(std::lround(a.y)) - grid.y;
    if (grid.w <= 0 || grid.h <= 0 || grid.w > kMaxScaledSide || grid.h > kMaxScaledSide) return false;
    // Clipped first: a sprite that masks or the output's edges hide whole gets no texture.
    if (!clipQuad(world, lo, hi, {0, 1}, {1, 0})) return true;
    glm::vec2 plo{1e30f}, phi{-1e30f};
    for (const Vertex& v : polygon_) {
        plo = glm::min(plo, v.p);
        phi = glm::max(phi, v.p);
    }
    if (phi.x <= 0.0f || phi.y <= 0.0f || plo.x >= static_cast<float>(view_.outputWidth) ||
        plo.y >= static_cast<float>(view_.outputHeight))
        return true;
    const ScaledEntry* entry = scaledTextureFor(source, from, grid.w, grid.h);
    // Happens while the sprite is changing size or when the texture cannot be made. emitQuad then
    // clips the quad again, so the polygon left here does not matter.
    if (!entry) return false;
    const SDL_BlendMode blend = entry->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // The entry points into a vector that the next lookup may change; its texture and serial are
    // copied out right away.
    queueClipped(entry->texture, mixKey(0x5CA1ED0000000000ull, entry->serial), color, &grid, blend);
    return true;
}

// Queues polygon_ as two triangles if it is an upright rectangle. Otherwise it returns false with
// nothing added, and the caller builds a fan.
bool Renderer::queueRectangle(SDL_Texture* texture, SDL_Color color) {
    // A rectangle on the output has every vertex on a corner of its bounds.
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (const Vertex& v : polygon_) {
        lo = glm::min(lo, v.p);
        hi = glm::max(hi, v.p);
    }
    constexpr float kEpsilon = 1e-3f;
    const Vertex* corner[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}}; // [right][bottom]
    bool rectangle = hi.x - lo.x > kEpsilon && hi.y - lo.y > kEpsilon;
    for (const Vertex& v : polygon_) {
        if (!rectangle) break;
        const bool left = std::fabs(v.p.x - lo.x) < kEpsilon, right = std::fabs(v.p.x - hi.x) < kEpsilon;
        const bool top = std::fabs(v.p.y - lo.y) < kEpsilon, bottom = std::fabs(v.p.y - hi.y) < kEpsilon;
        rectangle = (left || right) && (top || bottom);
        // A repeated corner simply overwrites its own slot. The test below then requires the four
        // slots to be filled, which turns away a triangle whose points all lie on corners of its
        // bounds.
        if (rectangle) corner[right][bottom] = &v;
    }
    rectangle = rectangle && corner[0][0] && corner[0][1] && corner[1][0] && corner[1][1];
    if (!rectangle) return false;
    // Exact corners, in the order (and with the indices) that SDL's software renderer
    // recognises as a rectangle and copies texel for texel instead of rasterising triangles.
    // SDL turns the corners' texture coordinates into a whole-texel source rectangle by
    // truncation, so a coordinate a hair below a texel edge (a mask's clip leaves those)
    // would shift the copy by a texel: coordinates that are texel edges are made exact.
    int tw = 0, th = 0;
    // Without a texture the sizes stay 0, and snap hands the coordinates back unchanged.
    if (texture) sdl().SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    auto snap = [](float uv, int size) {
        if (size <= 0) return uv;
        const float texels = uv * static_cast<float>(size);
        const float edge = std::round(texels);
        // In a texture 64 wide, 0.2499999 is texel 15.99999, close enough to 16 to become exactly
        // 0.25. A coordinate well inside a texel is kept.
        return std::fabs(texels - edge) < 1e-3f ? edge / static_cast<float>(size) : uv;
    };
    auto put = [&](float x, float y, const Vertex* v) {
        frameVertices_.push_back(SDL_Vertex{{x, y}, color, {snap(v->uv.x, tw), snap(v->uv.y, th)}});
    };
    put(lo.x, hi.y, corner[0][1]);
    put(hi.x, hi.y, corner[1][1]);
    put(hi.x, lo.y, corner[1][0]);
    put(lo.x, lo.y, corner[0][0]);
    for (int i : {0, 1, 3, 1, 2, 3}) frameIndices_.push_back(i);
    return true;
}

// Sends the collected batch to SDL and empties it. With nothing collected it does nothing, so
// rasterise can call it at every change of texture and once more at the end.
void Renderer::flush() {
    if (vertices_.empty()) return;
    if (outputScale_) {
        // Opaque quads go without blending; the others, and every offscreen quad, blend.
        if (batchTexture_) sdl().SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
        else sdl().SDL_SetRenderDrawBlendMode(target_, batchBlend_);
    }
    if (sdl().SDL_RenderGeometry(target_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0) {
        // Static, so a target that keeps failing is reported once per process and not once per
        // batch. The batch is still dropped below.
        static bool reported = false;
        if (!reported) Log::error(std::string("drawing failed: ") + sdl().SDL_GetError());
        reported = true;
    }
    ++stats_.batches;
    stats_.vertices += static_cast<int>(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

// Runs the ordinary walk just to ask for the pictures the scene will need. Images without a
// picture still queue plain quads, so the lists are emptied again. drawn_ is left alone, so the
// next drawChanges still compares with what is really on the target.
void Renderer::requestPictures(Engine& engine, const View& view) {
    picturesOnly_ = true;
    gather(engine, view);
    picturesOnly_ = false;
    items_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
}

// Returns the picture's own texture, uploading its pixels when they are new or their version has
// changed. Null means nothing can be drawn now: either the pixels were just requested, or the
// texture could not be made.
SDL_Texture* Renderer::textureFor(const Picture& picture) {
    auto it = textures_.find(picture.id());
    // Also the way out for a remembered failure, whose entry holds a null texture with the current
    // version.
    if (it != textures_.end() && it->second.version == picture.version()) return it->second.texture;
    if (!picture.pixelsReady()) {
        // Pixels are waited for if the renderer waits for all pictures, or for requested ones and
        // this is one. Otherwise the request goes out and a later frame draws the picture.
        if (!waitForPictures && !(waitForRequestedPictures && picture.pixelsRequested())) {
            picture.requestPixels();
            return nullptr;
        }
        picture.waitForPixels();
    }
    if (it == textures_.end()) {
        SDL_Texture* texture = sdl().SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width(),
                                                 picture.height());
        if (!texture) {
            // Remember the failure as a null texture, so it is reported once, not every frame.
            Log::error("cannot make a texture for \"" + picture.path() + "\" (" + std::to_string(picture.width()) + " x " +
                       std::to_string(picture.height()) + "): " + sdl().SDL_GetError());
            textures_[picture.id()] = {nullptr, picture.version(), picture.weak_from_this()};
            return nullptr;
        }
        sdl().SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = textures_.emplace(picture.id(), TextureEntry{texture, 0, picture.weak_from_this()}).first;
    }
    if (!it->second.texture) return nullptr;
    // The pixels are four bytes each with no gap between rows, so a row is width * 4 bytes.
    sdl().SDL_UpdateTexture(it->second.texture, nullptr, picture.data(), picture.width() * 4);
    it->second.version = picture.version();
    return it->second.texture;
}

// Switches on textures made at the exact drawn size and, with them, drawing opaque quads without
// blending. The first format is used for sprites with no transparent pixel, the second for the
// rest.
void Renderer::makeTexturesAtOutputScale(Uint32 opaqueFormat, Uint32 alphaFormat) {
    outputScale_ = true;
    opaqueFormat_ = opaqueFormat;
    alphaFormat_ = alphaFormat;
}

std::size_t Renderer::scaledTextureCount() const {
    std::size_t n = 0;
    for (const auto& [id, held] : scaled_) n += held.entries.size();
    return n;
}

// Finds or makes a texture that holds this part of the picture at exactly width by height pixels.
// Returns null when the sprite is changing size or the texture cannot be made. The result points
// into a vector, so it is good only until the next call.
const Renderer::ScaledEntry* Renderer::scaledTextureFor(const Picture& source, PixelRect from, int width, int height) {
    ScaledPicture& held = scaled_[source.id()];
    // True for a freshly made record as well, whose weak pointer is still empty.
    if (held.picture.expired()) held.picture = source.weak_from_this();
    std::vector<ScaledEntry>& entries = held.entries;
    auto same = [](const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    auto sameSprite = [&](const ScaledEntry& e) { return same(e.from, from); };
    // Whether it was drawn at another size in the frame before (or earlier in this one).
    bool resizing = false;
    {
        auto ask = std::find_if(held.asked.begin(), held.asked.end(), [&](const ScaledAsk& a) { return same(a.from, from); });
        if (ask == held.asked.end()) {
            held.asked.push_back({from, width, height, frame_});
        } else {
            // A growing sprite would otherwise need a new texture in each frame. If it is 100 wide
            // in frame 41 and 102 in frame 42, frame 42 gets none; if frame 43 asks for 102 again,
            // the size has settled and a texture is made.
            resizing = (ask->width != width || ask->height != height) && ask->frame + 1 >= frame_;
            *ask = {from, width, height, frame_};
        }
    }
    std::size_t sizes = 0, oldest = entries.size();
    for (std::size_t i = 0; i < entries.size();) {
        ScaledEntry& e = entries[i];
        if (e.version != source.version()) {
            sdl().SDL_DestroyTexture(e.texture);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (sameSprite(e)) {
            // A size that is already held is returned even while the sprite is resizing, since
            // using it costs nothing.
            if (e.width == width && e.height == height) {
                e.lastUsed = frame_;
                return &e;
            }
            ++sizes;
            // One this frame has drawn is still in its list of quads: it stays until the next.
            if (e.lastUsed != frame_ && (oldest == entries.size() || e.lastUsed < entries[oldest].lastUsed)) oldest = i;
        }
        ++i;
    }
    if (resizing) return nullptr;
    if (sizes >= kScaledSizesPerSprite && oldest < entries.size()) {
        sdl().SDL_DestroyTexture(entries[oldest].texture);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(oldest));
    }

    const std::uint8_t* pixels = source.data();
    const int pitch = source.width() * 4;
    bool opaque = true;
    // Looks at the sprite's own rectangle only, so an opaque sprite in a picture with transparent
    // parts still counts as opaque. The first alpha below 255 ends both loops.
    for (int y = from.y; y < from.y + from.h && opaque; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        for (int x = from.x; x < from.x + from.w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    const Uint32 format = opaque ? opaqueFormat_ : alphaFormat_;
    // Scaled in the pictures' own layout (SDL's smoothing needs the same one on both sides),
    // then laid out as the texture takes it.
    SDL_Surface* scaled = sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = scaled != nullptr;
    // At the original size the pixels are copied unchanged. The copy goes row by row because the
    // surface may pad its rows, so its pitch can differ from width * 4.
    if (ok && width == from.w && height == from.h) {
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(scaled->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled->pitch),
                        pixels + static_cast<std::size_t>(from.y + y) * static_cast<std::size_t>(pitch) + static_cast<std::size_t>(from.x) * 4,
                        static_cast<std::size_t>(width) * 4);
    } else if (ok) {
        // This surface only wraps the picture's pixels: nothing is copied, they are just read, and
        // freeing the surface leaves them in place.
        SDL_Surface* whole = sdl().SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels), source.width(),
                                                                      source.height(), 32, pitch, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect rect{from.x, from.y, from.w, from.h};
        ok = whole && sdl().SDL_SoftStretchLinear(whole, &rect, scaled, nullptr) == 0;
        if (whole) sdl().SDL_FreeSurface(whole);
    }
    SDL_Surface* laidOut = nullptr;
    if (ok && format != SDL_PIXELFORMAT_RGBA32) {
        laidOut = sdl().SDL_ConvertSurfaceFormat(scaled, format, 0);
        ok = laidOut != nullptr;
    }
    SDL_Texture* texture = nullptr;
    if (ok) {
        const SDL_Surface* upload = laidOut ? laidOut : scaled;
        texture = sdl().SDL_CreateTexture(target_, format, SDL_TEXTUREACCESS_STATIC, width, height);
        // A texture whose upload failed holds no usable pixels, so it is dropped and handled like
        // one that could not be made.
        if (texture && sdl().SDL_UpdateTexture(texture, nullptr, upload->pixels, upload->pitch) != 0) {
            sdl().SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    // The upload copied the pixels, so both surfaces can go, whether or not a texture came out of
    // it.
    if (laidOut) sdl().SDL_FreeSurface(laidOut);
    if (scaled) sdl().SDL_FreeSurface(scaled);
    if (!texture) {
        // Drawn from the picture's own texture instead; said once.
        static bool reported = false;
        if (!std::exchange(reported, true))
            Log::error("cannot make a texture at the window's scale for \"" + source.path() + "\" (" + std::to_string(width) +
                       " x " + std::to_string(height) + "): " + sdl().SDL_GetError() + "; drawing pictures scaled instead");
        // No entry is stored for a failure, so a later draw tries again.
        return nullptr;
    }
    sdl().SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ScaledEntry entry;
    entry.texture = texture;
    entry.version = source.version();
    entry.from = from;
    entry.width = width;
    entry.height = height;
    entry.opaque = opaque;
    entry.lastUsed = frame_;
    // Never reused, so a texture made again for the same size gets another hash and its quad is
    // repainted.
    entry.serial = ++scaledSerial_;
    entries.push_back(entry);
    return &entries.back();
}

// Frees the sized textures last used before `frame`; one used in that very frame stays. The
// remembered sizes go by the same rule, and a picture left with neither loses its record.
void Renderer::releaseScaledUnusedSince(std::uint64_t frame) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        std::vector<ScaledEntry>& entries = it->second.entries;
        std::erase_if(entries, [&](const ScaledEntry& e) {
            if (e.lastUsed >= frame) return false;
            sdl().SDL_DestroyTexture(e.texture);
            return true;
        });
        std::erase_if(it->second.asked, [&](const ScaledAsk& a) { return a.frame < frame; });
        it = entries.empty() && it->second.asked.empty() ? scaled_.erase(it) : std::next(it);
    }
}

// Opens a font size on first use and keeps it. A null result is stored too and is not swept, so a
// size that failed is not tried again. Call it only after startText has succeeded and during
// gather, which sets engine_.
TTF_Font* Renderer::fontFor(bool bold, int pixelSize) {
    auto key = std::make_pair(bold, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    TTF_Font* font = nullptr;
    auto file = fontFiles_.find(bold);
    if (file == fontFiles_.end()) {
        ResourceLoader* loader = engine_ ? engine_->service<ResourceLoader>() : nullptr;
        FontPtr asset = loader ? loader->font(bold ? "DejaVuSans-Bold" : "DejaVuSans") : nullptr;
        if (!asset) Log::info("text is not drawn: the assets hold no font");
        FontFile read;
        if (asset) {
            read.name = asset->file().filename().string();
            // Read whole, once: every size opens from memory (the library would otherwise
            // read the file again, in small seeks and reads, for each size).
            std::string error;
            read.bytes = readWholeFile(asset->file().string(), error).value_or(std::string());
            if (read.bytes.empty()) Log::error("cannot open the font " + read.name + ": the file cannot be read");
        }
        // Stored even when empty, so a missing or unreadable file is looked for once per weight.
        // The bytes must stay in place as long as a size is open, because the stream below reads
        // from them without a copy.
        file = fontFiles_.emplace(bold, std::move(read)).first;
    }
    FontFile& bytes = file->second;
    if (!bytes.bytes.empty()) {
        // The 1 passed to TTF_OpenFontRW hands the stream to the font library, which closes it, so
        // it is not freed here.
        if (SDL_RWops* stream = sdl().SDL_RWFromConstMem(bytes.bytes.data(), static_cast<int>(bytes.bytes.size())))
            font = ttf_->TTF_OpenFontRW(stream, 1, pixelSize);
        if (font) {
            ttf_->TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        } else if (std::none_of(fonts_.begin(), fonts_.end(), [bold](const auto& f) { return f.first.first == bold && f.second.font; })) {
            // No font at all (no size opened from it): said once, and no other size tries it again.
            Log::error("cannot open the font " + bytes.name + ": " + sdl().SDL_GetError());
            // Emptying the bytes makes later sizes of this weight skip the attempt. It is allowed
            // only because the test above found no open font that still reads from them.
            bytes.bytes.clear();
        }
    }
    fonts_[key] = {font, frame_};
    return font;
}

// Returns the rendered texture for a string, size, wrap width, weight and alignment, making it on
// first use. A failure is stored as an entry without a texture, so it is not rendered again in
// each frame that asks for it.
const Renderer::TextEntry* Renderer::textFor(const TextKey& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TextEntry entry;
    entry.lastUsed = frame_;
    entry.serial = ++textSerial_;
    if (TTF_Font* font = fontFor(key.bold, key.pixelSize)) {
        ttf_->TTF_SetFontWrappedAlign(font, key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                      : key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
        // White glyphs, tinted per vertex: one texture serves every colour and fade.
        SDL_Surface* surface = ttf_->TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(key.wrapWidth));
        if (surface) {
            entry.texture = sdl().SDL_CreateTextureFromSurface(target_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            sdl().SDL_FreeSurface(surface);
            if (entry.texture) sdl().SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    it = texts_.emplace(key, entry).first;
    return it->second.texture ? &it->second : nullptr;
}

// Releases what is no longer needed. A picture's own texture stays as long as the picture lives,
// however long it goes undrawn; sized copies, texts and fonts also go by age.
void Renderer::sweep() {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.picture.expired()) {
            for (ScaledEntry& e : it->second.entries) sdl().SDL_DestroyTexture(e.texture);
            it->second.entries.clear();
            it->second.asked.clear();
        }
        it = it->second.entries.empty() && it->second.asked.empty() ? scaled_.erase(it) : std::next(it);
    }
    // The test keeps the unsigned subtraction from wrapping in the first frames. In frame 360,
    // textures last used before frame 60 are released.
    if (frame_ > kTextKeepFrames) releaseScaledUnusedSince(frame_ - kTextKeepFrames);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.picture.expired()) {
            if (it->second.texture) sdl().SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) sdl().SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // lastUsed moves only when a new text is rendered, so a font may be closed while its texts
        // are still on screen. They have their own textures, and the font is opened again from
        // memory when needed. Entries with a null font stay, as the record of a failure.
        if (it->second.font && frame_ - it->second.lastUsed > kTextKeepFrames) {
            ttf_->TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Builds surface, SDL renderer and Renderer in that order, each on top of the one before, and
// throws if SDL, the surface or the SDL renderer cannot be had.
OffscreenRenderer::OffscreenRenderer(int width, int height) {
    if (std::string why; !openSdl(&why)) throw std::runtime_error("cannot draw offscreen: " + why);
    surface_ = sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot make an offscreen surface: ") + sdl().SDL_GetError());
    sdl_ = sdl().SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        // The destructor does not run when a constructor throws, so the surface has to be freed by
        // hand here.
        sdl().SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make an offscreen renderer: ") + sdl().SDL_GetError());
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The reverse of the order they were made in: the Renderer frees textures that belong to sdl_,
    // and sdl_ draws into surface_.
    renderer_.reset();
    sdl().SDL_DestroyRenderer(sdl_);
    sdl().SDL_FreeSurface(surface_);
}

DrawStats OffscreenRenderer::draw(Engine& engine) {
    DrawStats stats = renderer_->draw(engine, View::letterbox(surface_->w, surface_->h));
    // SDL may hold drawing commands back; the flush makes sure they have reached the surface when
    // this returns.
    sdl().SDL_RenderFlush(sdl_);
    return stats;
}

// Draws a full frame and copies it into a new picture of the surface's size, in the same four byte
// layout that pictures use. Throws if the pixels cannot be read back.
std::shared_ptr<Picture> OffscreenRenderer::capture(Engine& engine) {
    renderer_->draw(engine, View::letterbox(surface_->w, surface_->h));
    auto picture = std::make_shared<Picture>(surface_->w, surface_->h);
    if (sdl().SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->data(), surface_->w * 4) != 0)
        throw std::runtime_error(std::string("cannot read the offscreen pixels: ") + sdl().SDL_GetError());
    return picture;
}

// The offscreen renderer is made on the first capture and handed to the engine as a service, so
// later captures reuse its surface, textures and fonts. The raw pointer taken before the move
// relies on the engine keeping the object.
std::shared_ptr<Picture> captureScreen(Engine& engine) {
    OffscreenRenderer* offscreen = engine.service<OffscreenRenderer>();
    if (!offscreen) {
        auto made = std::make_shared<OffscreenRenderer>();
        offscreen = made.get();
        engine.setService(std::move(made));
    }
    return offscreen->capture(engine);
}

} // namespace tessavel
