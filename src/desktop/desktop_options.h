#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace CLI {
class App;
}

namespace velorin {

/// A window size in screen pixels.
struct WindowSize {
    int width = 1280;
    int height = 720;

    friend bool operator==(WindowSize, WindowSize) = default;
};

/// Reads "WxH" (`1280x720`); both sides between 64 and 16384.
Result<WindowSize> parseWindowSize(std::string_view text);

/// A frame to capture while a script plays: at game time `seconds`, into the PNG at `path`.
struct ScreenshotRequest {
    double seconds = 0;
    std::string path;
};

/// Reads "T:PATH" (`7.5:shots/menu.png`).
Result<ScreenshotRequest> parseScreenshotRequest(std::string_view text);

/// How the window is opened and what it plays.
struct DesktopOptions {
    /// The window's size when not full screen.
    WindowSize windowed;
    /// Full screen at the desktop's resolution.
    bool fullscreen = false;
    /// The folder of the saved progress; the user's data folder when absent.
    std::optional<std::string> dataDir;
    /// The scene to start in; the launch scene when absent.
    std::optional<std::string> scene;
    /// The content folder; the usual search when absent.
    std::optional<std::string> content;
    /// When above 0, renders this many frames, prints their times and quits.
    int benchFrames = 0;
    /// A scenario script to play in the window at the scripted frame time, instead of a player.
    std::optional<std::string> script;
    /// Frames to capture while the script plays.
    std::vector<ScreenshotRequest> screenshots;
};

/// Adds the window's options to the main command of `velorin`, filling `options`.
void addDesktopOptions(CLI::App& app, DesktopOptions& options);

}  // namespace velorin
