/*
 * Turns the program's arguments into a CommandLine, or into one error text at the first argument
 * that is wrong. Two tables hold the options: flags, which take no value, and value options, whose
 * setters check the text, store it in the CommandLine and return an error text or an empty string.
 * parseCommandLine walks the arguments once, looks each name up in the flags and then in the value
 * options, and resolves the data directory after the last one. chooseSeed runs on the parsed
 * result, since it depends on whether a seed, headless or drive mode was given.
 */
#include "engine/backend/CommandLine.h"

#include "engine/core/FloatText.h"

#include <random>

#include "engine/store/PreferenceStore.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace tessavel {

namespace {

// The whole text must be digits: for "12x" from_chars stops at the x, so end falls short and the
// result is false. A number too large for 64 bits comes back as an error in ec. After "12x" out
// already holds 12, so callers may use it only when this returns true.
bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Unlike parseUnsigned, lets a minus sign through, so callers check the range themselves. A value
// that does not fit an int is refused, not cut down.
bool parseInt(const std::string& text, int& out) {
    if (text.empty() || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Refusing NaN here matters to --dt: NaN compares false with everything, so it would pass both of
// that option's range checks.
bool parseDouble(const std::string& text, double& out) {
    if (text.empty() || text[0] == '+') return false;
    auto [end, ec] = readDouble(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool looksLikeNumber(const std::string& text) {
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    // True for the empty text and for a lone "-", neither of which has a digit.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Each option with a value: a setter that returns an error text, empty when the value is good.
using ValueSetter = std::function<std::string(CommandLine&, const std::string&)>;

const std::map<std::string, ValueSetter, std::less<>>& valueOptions() {
    static const std::map<std::string, ValueSetter, std::less<>> table{
        {"--data-dir",
         [](CommandLine& c, const std::string& v) -> std::string {
             if (v.empty()) return "needs a directory";
             c.options.dataDir = v;
             return {};
         }},
        {"--assets",
         [](CommandLine& c, const std::string& v) -> std::string {
             if (v.empty()) return "needs a directory";
             // With the error_code, a path that cannot be examined counts as not a directory
             // instead of throwing.
             std::error_code ec;
             if (!std::filesystem::is_directory(v, ec)) return "'" + v + "' is not a directory";
             c.assetsDir = v;
             return {};
         }},
        {"--scene",
         [](CommandLine& c, const std::string& v) -> std::string {
             if (v.empty()) return "needs a scene number or a scene file";
             // Decides by form alone: "-3" and "99999999999" count as numbers and get the error
             // below instead of being taken for file names, while "3.json" is a file.
             if (looksLikeNumber(v)) {
                 int n = 0;
                 if (!parseInt(v, n) || n < 0) return "'" + v + "' is not a scene number (0 or more)";
                 c.sceneNumber = n;
                 // The last --scene wins, so a number drops a file given earlier. The other way
                 // round the old number stays in sceneNumber, so whether sceneFile is set tells
                 // which kind was chosen.
                 c.sceneFile.reset();
             } else {
                 c.sceneFile = v;
             }
             c.sceneGiven = true;
             return {};
         }},
        {"--import",
         [](CommandLine& c, const std::string& v) -> std::string {
             if (v.empty()) return "needs a picture file";
             c.importFiles.push_back(v);
             return {};
         }},
        {"--seed",
         [](CommandLine& c, const std::string& v) -> std::string {
             std::uint64_t n = 0;
             if (!parseUnsigned(v, n)) return "'" + v + "' is not a whole number from 0 to 18446744073709551615";
             c.options.seed = n;
             c.seedGiven = true;
             return {};
         }},
        {"--dt",
         [](CommandLine& c, const std::string& v) -> std::string {
             double dt = 0;
             // A frame of more than a second is surely a typing mistake (ms for s).
             if (!parseDouble(v, dt) || dt <= 0 || dt > 1) return "'" + v + "' is not a frame time in seconds (more than 0, at most 1)";
             c.options.frameTime = dt;
             return {};
         }},
        {"--ads",
         [](CommandLine& c, const std::string& v) -> std::string {
             // "fail:" is five characters, so the size check demands at least one character of
             // message after it.
             if (v == "ready" || v == "never" || (v.rfind("fail:", 0) == 0 && v.size() > 5)) {
                 c.options.ads = v;
                 return {};
             }
             return "'" + v + "' is not one of ready, fail:MESSAGE, never";
         }},
        {"--window-size",
         [](CommandLine& c, const std::string& v) -> std::string {
             auto x = v.find('x');
             int w = 0, h = 0;
             // For "360x640" x is 3, giving 360 and 640. Only the first x splits, so "360x640x2"
             // fails when parseInt meets "640x2".
             if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 1 ||
                 h < 1 || w > 16384 || h > 16384)
                 return "'" + v + "' is not a size WIDTHxHEIGHT in pixels (for example 360x640)";
             c.options.windowWidth = w;
             c.options.windowHeight = h;
             return {};
         }},
    };
    return table;
}

// Flags only record that they were given. Parsing goes on after --help, so a wrong argument later
// on the line is still reported.
const std::map<std::string, std::function<void(CommandLine&)>, std::less<>>& flagOptions() {
    static const std::map<std::string, std::function<void(CommandLine&)>, std::less<>> table{
        {"--help", [](CommandLine& c) { c.help = true; }},
        {"-h", [](CommandLine& c) { c.help = true; }},
        {"--version", [](CommandLine& c) { c.version = true; }},
        {"--headless", [](CommandLine& c) { c.options.headless = true; }},
        {"--drive", [](CommandLine& c) { c.drive = true; }},
        {"--fullscreen", [](CommandLine& c) { c.options.fullscreen = true; }},
        {"--mute", [](CommandLine& c) { c.options.mute = true; }},
        {"--verbose", [](CommandLine& c) { c.verbose = true; }},
    };
    return table;
}

} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    c.options.headless = false; // the window unless --headless
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=' only, so "--ads=fail:a=b" keeps "fail:a=b" as its value.
        // "--seed=" gives an empty value, not a missing one, and the setter refuses it.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            if (value) return {std::nullopt, name + " takes no value"};
            flag->second(c);
            continue;
        }
        auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            if (name.rfind("-", 0) == 0) return {std::nullopt, "unknown option " + name + " (see --help)"};
            return {std::nullopt, "unexpected argument '" + name + "' (see --help)"};
        }
        if (!value) {
            if (i + 1 >= args.size()) return {std::nullopt, name + " needs a value (see --help)"};
            // Takes the next argument as it stands, even with a leading dash, so "--scene -3" gets
            // the scene number error. Advancing i keeps the value from being read as an option
            // itself.
            value = args[++i];
        }
        if (std::string error = option->second(c, *value); !error.empty()) return {std::nullopt, name + ": " + error};
        if (name == "--data-dir") c.dataDirGiven = true;
    }
    if (c.help || c.version) return {std::move(c), {}};
    if (!c.dataDirGiven) c.options.dataDir = defaultDataDirectory();
    // Made absolute once, here: everything later hands out paths inside it (the shared
    // picture goes to the share command by its full path), and a relative one would
    // change meaning with the working directory, or start with a "-" that a helper program
    // reads as an option.
    // weakly_canonical also folds "." and ".." the way the file system would.
    std::error_code ec;
    // The directory need not exist yet: weakly_canonical resolves the part that does and folds the
    // rest as text. The result stays in its own variable so that the error below can quote the
    // path as it was before.
    std::filesystem::path absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(c.options.dataDir, ec), ec);
    if (ec) return {std::nullopt, "--data-dir: cannot make '" + c.options.dataDir.string() + "' absolute: " + ec.message()};
    c.options.dataDir = std::move(absolute);
    return {std::move(c), {}};
}

// Written by hand, apart from the option tables: an option added, removed or given other limits
// there has to be changed here too.
std::string commandLineUsage() {
    return "Usage: tessavel [OPTIONS]\n"
           "A picture puzzle: drag the pieces cut from a picture onto the board.\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             run without a window (fixed frame time, no sleeping)\n"
           "  --drive                answer the drive protocol: one JSON command per line on\n"
           "                         standard input, one JSON answer per line on standard output\n"
           "  --data-dir DIR         the persistent data directory\n"
           "                         (default $XDG_DATA_HOME/tessavel, else ~/.local/share/tessavel)\n"
           "  --assets DIR           the assets folder (default: next to the executable, then the\n"
           "                         install prefix's share/tessavel)\n"
           "  --scene N|FILE         the first scene: a number of the scene list (default 0) or a scene file\n"
           "  --import FILE          adds a picture (PNG, JPEG, WebP) to My pictures at start, as dropping it does\n"
           "  --seed N               the seed of the random generator (default 1 headless or\n"
           "                         driven, a fresh one for a person playing in the window)\n"
           "  --dt S                 the fixed frame time in seconds (default 1/60)\n"
           "  --ads ready|fail:MESSAGE|never\n"
           "                         the simulated ad network: loads, fails with MESSAGE, or never loads\n"
           "  --window-size WxH      the window's size in pixels\n"
           "  --fullscreen           fill the screen\n"
           "  --mute                 no sound\n"
           "  --verbose              also print the game's diagnostic log lines on standard error\n";
}

std::uint64_t chooseSeed(const CommandLine& commandLine) {
    if (commandLine.seedGiven || commandLine.options.headless || commandLine.drive) return commandLine.options.seed;
    std::random_device device;
    // Each draw gives 32 bits; one fills the upper half and the other the lower, so draws of 1 and
    // 2 make 0x100000002. The cast comes before the shift because shifting a 32-bit value by 32 is
    // undefined.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace tessavel
