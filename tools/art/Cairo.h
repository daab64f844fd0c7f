#pragma once
// Owning handles for cairo objects and the few file operations the art tool needs.
// Every picture and sprite is drawn on an ARGB32 image surface and written with
// cairo's own PNG writer, so output depends only on cairo and the drawing code.

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace tessavel::art {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A cleared (fully transparent) ARGB32 surface; throws std::runtime_error when cairo cannot make one.
Surface makeSurface(int width, int height);
Context makeContext(cairo_surface_t* surface);

// Encodes the surface as PNG bytes with cairo's writer.
std::vector<unsigned char> encodePng(cairo_surface_t* surface);

// Writes the surface as PNG at `path`, creating parent folders. The file is written beside
// the target and renamed over it, so an interrupted run never leaves a torn PNG behind.
// Throws std::runtime_error naming the path on failure.
void writePng(cairo_surface_t* surface, const std::filesystem::path& path);

// Writes text to a file the same way (temporary file, then rename).
void writeText(const std::string& text, const std::filesystem::path& path);

// Reads a PNG into an ARGB32 surface; throws std::runtime_error naming the path when it cannot.
Surface readPng(const std::filesystem::path& path);

} // namespace tessavel::art
