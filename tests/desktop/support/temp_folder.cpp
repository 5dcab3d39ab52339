/*
 * Creates a uniquely named folder and removes it on destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <string>

namespace velorin::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velorin-test-XXXXXX").string();
    // `mkdtemp` writes the chosen name into `pattern` itself.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    // The error code keeps a failed removal from throwing in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace velorin::test
