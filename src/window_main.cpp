#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "desktop/desktop.h"

// The window program, which `velorin` hands its arguments to when it opens the window: the
// same command line, with the window and every library it draws, sounds and speaks with.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    velorin::DesktopOptions options;
    const velorin::WindowCommand window{
        [&options](CLI::App& app) { velorin::addDesktopOptions(app, options); },
        [&options] { return velorin::runDesktop(options, std::cout, std::cerr); }};
    return velorin::runCommandLine(args, std::cout, std::cerr, &window);
}
