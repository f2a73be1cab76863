/*
 * Passes the arguments, less the program name, to runCommandLine and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return soundbuilder::runCommandLine(args, std::cout, std::cerr);
}
