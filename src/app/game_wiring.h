#pragma once
// Where the app meets the game: the classes scenes may name, the statics scripts may touch,
// the vehicle and the launch. Each new package of the game is wired in here, a line apiece.

#include <filesystem>
#include <ostream>
#include <span>
#include <string_view>

#include "app/shared_statics.h"
#include "game/progress/scene_names.h"
#include "platform/common/result.h"
#include "platform/engine/engine.h"

namespace velorin {

class Object;

/// Makes every component class of the platform and the game known to scene files; calling it
/// again changes nothing.
void registerGameClasses();

/// The statics that the game's scenes share, by their script names.
const SharedStatics& gameStatics();

/// Sets the speed of the vehicle on `vehicle`, in km/h, through the vehicle package.
Status setVehicleSpeed(Object& vehicle, double kmh);

/// Starts the game as a launch does: the start scene, loaded at once.
Status launch(Engine& engine);

/// Builds scenes from the scene files under `root` (registering the game's classes first); the
/// error says why they cannot be read. Given the engine that will load them, each scene's first
/// load takes the scene its checks were run on.
Result<Engine::SceneBuilder> openContent(const std::filesystem::path& root, Engine* loader = nullptr);

/// Checks the content under each path, printing every problem or a one-line summary to `out`;
/// returns the exit status (0 when all is well).
int checkContentFolders(std::span<const std::filesystem::path> paths, std::ostream& out);

}  // namespace velorin
