/*
 * Reads a whole file into a string, turning failures to open or read it into an `Error` with the
 * path.
 */
#include "app/text_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velorin {

Result<std::string> readTextFile(const std::filesystem::path& path) {
    std::error_code error;
    // Taking an error code keeps this from throwing. A missing file passes both checks below and
    // is reported when opening fails.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return Error{path.string() + " is a folder, not a file"};
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Error{path.string() + " is not a regular file"};
    // Binary mode keeps line ends as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot read " + path.string() + ": " + std::generic_category().message(errno)};
    // The stream library throws when the system fails a read half way.
    try {
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.bad()) return text;
    } catch (const std::ios_base::failure&) {
    }
    return Error{"cannot read " + path.string() + ": " + std::generic_category().message(errno)};
}

}  // namespace velorin
