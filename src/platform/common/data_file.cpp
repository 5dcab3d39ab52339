/*
 * Words the errors of data files and reads such a file whole. The overload with a line joins it to
 * the file name and calls the other, so both share one layout.
 */
#include "platform/common/data_file.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace velorin {

Error dataFileProblem(std::string_view file, std::string_view where, std::string_view what) {
    std::string message(file);
    message += ": ";
    if (!where.empty()) {
        message += where;
        message += ": ";
    }
    message += what;
    return Error{std::move(message)};
}

Error dataFileProblem(std::string_view file, int line, std::string_view where, std::string_view what) {
    return dataFileProblem(std::string(file) + ":" + std::to_string(line), where, what);
}

Result<std::string> readDataFile(const std::filesystem::path& file, std::string_view holds) {
    const std::string name = file.string();
    std::error_code error;
    // The error code keeps these calls from throwing. A missing file passes this test and is
    // reported when the open fails.
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
        return dataFileProblem(name, {}, "is not a regular file; " + std::string(holds));
    std::ifstream in(file, std::ios::binary);
    if (!in) return dataFileProblem(name, {}, "cannot be read; " + std::string(holds));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace velorin
