/*
 * Moves pictures between cairo surfaces and PNG files, turning cairo's status codes into
 * exceptions. A finished surface is first encoded to bytes in memory, and those bytes, like plain
 * text, then go through one shared file-writing step. Each new cairo object is put in its owning
 * handle before its status is checked, so it is released when the check throws.
 */
#include "tools/art/Cairo.h"

#include "engine/files/StoreFile.h"

#include <stdexcept>
#include <string>

namespace tessavel::art {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    // Cairo hands over the PNG in pieces, so each call adds to the end. The closure must be the
    // vector that encodePng passes.
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Through the one atomic writer: beside the target, then renamed over it. Not synced: the
// build makes these again when they are lost, and it writes hundreds.
void writeBytes(const void* data, std::size_t size, const std::filesystem::path& path) {
    AtomicWriteOptions options;
    // The argument is ignored, so a target has one fixed temporary name: sky.png gives
    // sky.png.tmp. A file left by an interrupted run would have that same name, hence the next
    // option.
    options.temporaryName = [&path](int) { return path.filename().string() + ".tmp"; };
    options.replaceLeftover = true;
    options.createFolder = true;
    options.syncFile = false;
    const AtomicWriteResult written =
        writeFileAtomically(StoreFile::system(), path, std::string_view(static_cast<const char*>(data), size), options);
    if (!written.ok()) throw std::runtime_error(describeFailure(written, path));
}

} // namespace

Surface makeSurface(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // On failure cairo returns a surface in an error state, not a null pointer, so the status has
    // to be tested.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " surface: " + cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    return surface;
}

Context makeContext(cairo_surface_t* surface) {
    // The context takes its own reference to the surface, so the caller's handle may be released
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
    // Encoding finishes before any file is touched, so a failed encode leaves the target as it
    // was.
    std::vector<unsigned char> bytes = encodePng(surface);
    writeBytes(bytes.data(), bytes.size(), path);
}

void writeText(const std::string& text, const std::filesystem::path& path) {
    writeBytes(text.data(), text.size(), path);
}

Surface readPng(const std::filesystem::path& path) {
    Surface surface(cairo_image_surface_create_from_png(path.string().c_str()));
    cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(path.string() + ": cannot read PNG: " + cairo_status_to_string(status));
    }
    return surface;
}

} // namespace tessavel::art
