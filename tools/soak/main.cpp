// tessavel-soak: random play against a headless game for a bounded time (see Soak.h).
//   tessavel-soak --game PATH --assets DIR --work DIR [--seed N] [--seconds S] [--steps N] [--max-growth-mb M]

#include "tools/soak/Soak.h"

#include <cstdlib>
#include <iostream>
#include <string>

// Turns the command line into SoakOptions, runs one soak with them and reports the outcome as text
// and as an exit code. Options come in pairs of name and value; game, assets and work must be
// given, while the others keep their defaults. The exit code is 0 for a soak that passed, 1 for
// one that failed and 2 for an unusable command line, so a script can tell a bad call from a
// failing game.
int main(int argc, char** argv) {
    using namespace tessavel::soak;
    SoakOptions options;
    const std::string usage = "usage: tessavel-soak --game PATH --assets DIR --work DIR [--seed N] [--seconds S] [--steps N] [--max-growth-mb M]\n";
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            // A name in last place has no value and is rejected here, before the read below could
            // go past the arguments.
            if (i + 1 >= argc) throw std::invalid_argument(option);
            const std::string value = argv[++i];
            if (option == "--game") options.game = value;
            else if (option == "--assets") options.assets = value;
            else if (option == "--work") options.work = value;
            else if (option == "--seed") options.seed = std::stoull(value);
            else if (option == "--seconds") options.seconds = std::stod(value);
            else if (option == "--steps") options.steps = std::stoll(value);
            else if (option == "--max-growth-mb") options.maxGrowthMb = std::stod(value);
            else throw std::invalid_argument(option);
        }
    } catch (const std::exception& e) {
        std::cerr << "tessavel-soak: bad option or value: " << e.what() << "\n" << usage;
        return 2;
    }
    if (options.game.empty() || options.assets.empty() || options.work.empty()) {
        std::cerr << usage;
        return 2;
    }
    std::cout << "soak: seed " << options.seed << ", at most " << options.seconds << " s"
              << (options.steps ? ", " + std::to_string(options.steps) + " steps" : std::string()) << std::endl;
    const SoakResult result = runSoak(options, std::cout);
    if (result.passed) {
        std::cout << "soak: passed: " << result.steps << " steps, " << result.checks << " checks, seed " << options.seed << std::endl;
        return 0;
    }
    // The steps in the result are the finished ones, so the failing step is the next: after 41
    // finished steps this names step 42 and suggests --steps 42.
    std::cout << "soak: FAILED at step " << result.steps + 1 << " (seed " << options.seed << "): " << result.failure << "\n"
              << "soak: the game's log is " << (options.work / "game.log").string() << "; the requests sent are "
              << (options.work / "requests.jsonl").string() << " (pipe them into the game to replay)\n"
              << "soak: replay with the same build: --seed " << options.seed << " --steps " << result.steps + 1 << std::endl;
    return 1;
}
