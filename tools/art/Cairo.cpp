/*
 * Turns cairo's status codes into exceptions and puts finished output on disk. Surfaces and
 * contexts are handed out only after their status has been checked, inside handles that release
 * them. A picture is first encoded into memory and then takes the same path as text: into a
 * temporary file beside the target, which is renamed over it. An encoding error therefore leaves
 * the disk untouched.
 */
#include "tools/art/Cairo.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace tessavel::art {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    // Cairo delivers the PNG in several pieces, so each one is added behind the last.
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void writeBytes(const void* data, std::size_t size, const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            throw std::runtime_error(path.parent_path().string() + ": cannot create folder: " + ec.message());
        }
    }
    // Staying in the target's folder keeps the rename within one file system; a.png is written as
    // a.png.tmp.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw std::runtime_error(temporary.string() + ": cannot open for writing");
        }
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing flushes the last buffered bytes, so the state is tested only afterwards; a full
        // disk may show up no earlier.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            throw std::runtime_error(temporary.string() + ": write failed");
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error(path.string() + ": cannot replace file: " + ec.message());
    }
}

} // namespace

Surface makeSurface(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through the status of the object it returns, not through a null
    // pointer. The handle already owns that object, so throwing releases it.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " surface: " + cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    return surface;
}

Context makeContext(cairo_surface_t* surface) {
    // The context holds its own reference to the surface, so the caller's handle may be released
    // first.
    Context cr(cairo_create(surface));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cannot create a drawing context: ") +
                                 cairo_status_to_string(cairo_status(cr.get())));
    }
    return cr;
}

std::vector<unsigned char> encodePng(cairo_surface_t* surface) {
    std::vector<unsigned char> bytes;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cannot encode PNG: ") + cairo_status_to_string(status));
    }
    return bytes;
}

void writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    std::vector<unsigned char> bytes = encodePng(surface);
    writeBytes(bytes.data(), bytes.size(), path);
}

void writeText(const std::string& text, const std::filesystem::path& path) {
    writeBytes(text.data(), text.size(), path);
}

Surface readPng(const std::filesystem::path& path) {
    Surface surface(cairo_image_surface_create_from_png(path.string().c_str()));
    // A missing file and a damaged one both arrive here as an error status.
    cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(path.string() + ": cannot read PNG: " + cairo_status_to_string(status));
    }
    return surface;
}

} // namespace tessavel::art
