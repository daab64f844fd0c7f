// What adding a player's photo costs: the import (decode, orientation, crop, resample) of a
// 12 MP and a 24 MP JPEG, side by side in one run with libjpeg's own quarter-scale decode of
// the same file (what `djpeg -scale 1/4` does, in process) and, when it is installed,
// `djpeg -scale 1/4` itself; then the peak resident memory of a process that imports each
// file once, and of one that imports the small file declaring 7000 x 7000 pixels.
//
//   bench_decode [--runs N]         prints times, ratios and peaks
//   bench_decode --import-once F    imports F and exits (how the peaks are measured)
//   bench_decode --idle             exits at once (the peak of a process that imports nothing)

#include "game/mypics/PictureImport.h"

#include <cstdio> // jpeglib.h needs FILE first
#include <jpeglib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A photo-like picture: smooth light and shade with fine grain, as a camera's JPEG at
// quality 90 with 4:2:0 chroma (what phones write), baseline.
Bytes photo(int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    std::uint32_t seed = 12345;
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 27) - 16;
            const double u = x / static_cast<double>(width), v = y / static_cast<double>(height);
            const double light = 0.5 + 0.3 * std::sin(u * 9.0 + v * 4.0) + 0.2 * std::cos(v * 13.0 - u * 3.0);
            for (int c = 0; c < 3; ++c) {
                const int value = static_cast<int>(light * (160 + 40 * c) + 30 * std::sin(u * 40.0 * (c + 1))) + grain;
                row[static_cast<std::size_t>(x) * 3 + c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(buffer, buffer + length);
    std::free(buffer);
    return bytes;
}

// libjpeg's decode at a quarter of the size into RGB rows, as djpeg -scale 1/4 does.
void quarterDecode(const Bytes& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 4;
    jpeg_start_decompress(&info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

template <typename Work>
double medianSeconds(int runs, Work&& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs a program with its output thrown away; its peak resident memory in KiB, or -1.
long runForPeak(const std::vector<std::string>& argv) {
    std::fflush(stdout); // or the child prints what this process had not written yet
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) ::_exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

bool haveDjpeg() { return std::system("command -v djpeg >/dev/null 2>&1") == 0; }

} // namespace

int main(int argc, char** argv) {
    using namespace tessavel;
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--import-once") == 0 && i + 1 < argc) {
            const Bytes bytes = readAll(argv[i + 1]);
            return importPicture(bytes).picture ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--idle") == 0) return 0;
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    const fs::path dir = fs::temp_directory_path() / ("tessavel-bench-decode-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path self = fs::canonical("/proc/self/exe");
    const bool djpeg = haveDjpeg();
    struct Photo {
        const char* name;
        int width, height;
    };
    const Photo photos[] = {{"12 MP", 4000, 3000}, {"24 MP", 6000, 4000}};
    std::printf("%-6s %10s %10s %8s %10s %8s %10s\n", "photo", "import", "libjpeg/4", "ratio", "djpeg/4", "ratio",
                "peak MiB");
    int status = 0;
    for (const Photo& p : photos) {
        const Bytes bytes = photo(p.width, p.height);
        const fs::path file = dir / (std::to_string(p.width) + ".jpg");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!importPicture(bytes).picture) {
            std::printf("%s: the import failed\n", p.name);
            status = 1;
            continue;
        }
        const double import = medianSeconds(runs, [&] { importPicture(bytes); });
        const double anchor = medianSeconds(runs, [&] { quarterDecode(bytes); });
        double tool = 0;
        if (djpeg)
            tool = medianSeconds(runs, [&] {
                const std::string command = "djpeg -scale 1/4 '" + file.string() + "' >/dev/null";
                if (std::system(command.c_str()) != 0) status = 1;
            });
        const long peak = runForPeak({self.string(), "--import-once", file.string()});
        std::printf("%-6s %8.1fms %8.1fms %7.2fx", p.name, import * 1e3, anchor * 1e3, import / anchor);
        if (djpeg) std::printf(" %8.1fms %7.2fx", tool * 1e3, import / tool);
        else std::printf(" %10s %8s", "-", "-");
        std::printf(" %10.1f\n", peak / 1024.0);
    }
    const fs::path declared = fs::path(TESSAVEL_SOURCE_DIR) / "tests" / "fixtures" / "pictures" / "plain-7000x7000.jpg";
    const long peak = runForPeak({self.string(), "--import-once", declared.string()});
    const long idle = runForPeak({self.string(), "--idle"});
    std::printf("7000 x 7000 declared in %zu bytes: peak %.1f MiB (a process that imports nothing: %.1f MiB)\n",
                static_cast<std::size_t>(fs::file_size(declared)), peak / 1024.0, idle / 1024.0);
    fs::remove_all(dir);
    return status;
}
