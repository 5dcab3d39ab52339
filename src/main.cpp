#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program_folder.h"
#include "desktop/desktop_options.h"

// The headless commands run here, without the window's libraries (SDL, OpenGL, X11, sound,
// speech, notifications), which would cost each start of `velorin check` or `velorin sim` more
// than the command itself. The window's options are read here too, so that they are checked
// and listed in the help alike; opening the window hands the same arguments on to the window
// program beside this one.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    velorin::DesktopOptions options;
    const velorin::WindowCommand window{
        [&options](CLI::App& app) { velorin::addDesktopOptions(app, options); },
        [argv] { return velorin::execFromProgramFolder(VELORIN_WINDOW_PROGRAM, argv, std::cerr); }};
    return velorin::runCommandLine(args, std::cout, std::cerr, &window);
}
