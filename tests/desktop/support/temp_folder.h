#pragma once

#include <filesystem>

namespace velorin::test {

/// A fresh folder under the system's temporary directory, removed with what is in it; its
/// path is empty when none could be made.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace velorin::test
