/*
 * Hands the arguments after the program name to runLevelsTool and exits with its result.
 */
#include <iostream>

#include "tools/levels/LevelsTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tessavel::runLevelsTool(args, std::cout, std::cerr);
}
