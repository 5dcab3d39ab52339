/*
 * Finds the running executable's folder through Linux's /proc/self/exe link and starts sibling
 * programs from it.
 */
#include "app/program_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "app/command_line.h"

namespace velorin {

std::optional<std::filesystem::path> programFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return std::nullopt;
    return program.parent_path();
}

int execFromProgramFolder(std::string_view program, char** argv, std::ostream& err) {
    const std::optional<std::filesystem::path> folder = programFolder();
    if (!folder) {
        err << "velorin: cannot find the folder of the running program to start " << program
            << " from\n";
        return kExitFailure;
    }
    const std::string path = (*folder / program).string();
    // On success execv does not return, so the lines below run only on failure, while errno still
    // holds its reason. The argv array must end with a null pointer.
    execv(path.c_str(), argv);
    err << "velorin: cannot start " << path << ": " << std::strerror(errno) << "\n";
    return kExitFailure;
}

}  // namespace velorin
