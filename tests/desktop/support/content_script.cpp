/*
 * Joins the real content, the script parser and the scenario runner on the caller's engine,
 * stopping at the first step that fails.
 */
#include "desktop/support/content_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_wiring.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "platform/engine/engine.h"

namespace velorin {

void playContentScript(Engine& engine, const std::string& text) {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    Result<Engine::SceneBuilder> content =
        openContent(std::filesystem::path(source ? source : ".") / "content");
    // A failed `ASSERT_TRUE` returns from this function only, so the caller's test carries on
    // unless it checks for the failure itself.
    ASSERT_TRUE(content.ok()) << content.error().message;
    engine.setSceneBuilder(std::move(content).value());
    const Result<Script> script = parseScript(text, "test.scn", gameStatics());
    ASSERT_TRUE(script.ok()) << script.error().message;
    // The runner gets the same shared statics the script was parsed against.
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, nullptr);
    const Status played = runner.run(script.value());
    ASSERT_TRUE(played.ok()) << played.error().message << "\nscript:\n" << text;
}

}  // namespace velorin
