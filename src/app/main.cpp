/*
 * Hands the arguments after the program name to runCommandLine, returning its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velorin::runCommandLine(args, std::cout, std::cerr);
}
