#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/script.h"
#include "app/shared_statics.h"
#include "platform/common/result.h"
#include "platform/engine/game_clock.h"
#include "platform/store/store_value.h"
#include "platform/vehicle/car_chassis.h"

namespace velorin {

/// A button pressed inside a physics step (the route autopilot's indicators).
struct StepPress {
    std::size_t step = 0;  ///< the physics step, counted from the run's first
    std::string path;      ///< the button's object path
};

/// A run's inputs, enough to play it again exactly: the simulation is deterministic, so the
/// same content, store, actions and controls give the same trace.
struct Recording {
    /// The content folder's version (`contentVersion`); a recording replays only on it.
    std::string contentVersion;
    /// Seconds per frame and between traced poses (0: none), as the run had them.
    double frameTime = 1.0 / 60.0;
    double posesEvery = 0;
    /// Game time and the physics clock when the run began: a window's lesson begins late in its
    /// game's time, and its frames must meet the physics steps as they did. Zero from the start.
    Ticks startTime = 0;
    Ticks startPhysics = 0;
    /// The real duration of every frame, from the run's first, when they varied (a window's);
    /// empty when each took `frameTime`.
    std::vector<Ticks> frames;
    /// The keys the run read, as they stood when it began.
    std::vector<std::pair<std::string, StoreValue>> store;
    /// What was done between frames, each at the exact game time it was done; the last command
    /// runs the frames up to where the run ended.
    Script actions;
    /// The driving controls as they stood after each physics step, from the run's first.
    std::vector<DriveCommand> controls;
    /// The buttons pressed inside physics steps, in the order they were pressed.
    std::vector<StepPress> presses;
};

/// A digest of every file under `root` (names and bytes), as 16 hex digits.
Result<std::string> contentVersion(const std::filesystem::path& root);

/// The recording as text: a header, the store, the actions as script lines, the controls
/// run-length encoded.
std::string writeRecording(const Recording& recording);
/// Reads a recording written by `writeRecording`; the error names the file and the line.
Result<Recording> readRecording(std::string_view text, std::string_view file,
                                const SharedStatics& statics);

/// Keeps `text` as the newest recording in `folder` and removes all but the last `keep`.
Status shelveRecording(const std::filesystem::path& folder, std::string_view text,
                       std::size_t keep = 10);

}  // namespace velorin
