#pragma once

#include <string>

namespace velorin {

class Engine;

/// Plays `text`, a scenario script, on `engine` with the real content and real physics, as
/// `velorin sim` does; a script that does not parse or play fails the running test.
void playContentScript(Engine& engine, const std::string& text);

}  // namespace velorin
