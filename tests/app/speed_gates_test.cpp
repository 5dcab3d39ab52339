// Every speed gate of the real content holds the driver to the limit its zone's sign shows: the
// coach, as the rule clears the gate's strip, names the sign's limit. The gate's limit is read
// off where its strip lies, so a strip laid for another speed shows up here as another number.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "app/json_text.h"
#include "app/lesson_content.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "game/rules/SpeedZoneSign.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/label.h"

namespace velorin {
namespace {

using lessons::contentFolder;
using lessons::drivingBegins;

// The rule clears its strip 3 s after the gate.
constexpr double kRuleSeconds = 3;

struct SpeedGate {
    std::string path;
    std::string signedLimit;
};

void gatherSigns(const Object& object, std::vector<SpeedGate>& gates) {
    if (const auto* zone = object.get<SpeedZoneSign>()) {
        const Object* gate = zone->gate.get();
        const Object* sign = zone->sign.get();
        const Label* limit = sign ? sign->get<Label>() : nullptr;
        if (gate && limit) gates.push_back({gate->path(), limit->text()});
    }
    for (const Object* child : object.children()) gatherSigns(*child, gates);
}

Result<Engine::SceneBuilder> realContent() { return openContent(contentFolder()); }

// The lesson's speed gates, each with the limit of the sign of its zone.
std::vector<SpeedGate> speedGates(int level) {
    std::vector<SpeedGate> gates;
    Result<Engine::SceneBuilder> content = realContent();
    if (!content.ok()) return gates;
    Engine engine;
    engine.setSceneBuilder(std::move(content).value());
    if (!engine.loadSceneNow("gameplay").ok()) return gates;
    if (const Object* root = engine.scene()->find("level" + std::to_string(level)))
        gatherSigns(*root, gates);
    return gates;
}

// Plays `text` on a fresh engine of the real content.
Status play(const std::string& text) {
    Result<Engine::SceneBuilder> content = realContent();
    if (!content.ok()) return content.error();
    Engine engine;
    engine.setSceneBuilder(std::move(content).value());
    const Result<Script> script = parseScript(text, "gate.scn", gameStatics());
    if (!script.ok()) return script.error();
    std::ostringstream trace;
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, &trace);
    return runner.run(script.value());
}

TEST(SpeedGates, EachGateHoldsTheDriverToTheLimitOnItsSign) {
    int gates = 0;
    for (int level = 0; level < lessons::kLevels; ++level)
        for (const SpeedGate& gate : speedGates(level)) {
            SCOPED_TRACE(gate.path);
            ++gates;
            const double entered = drivingBegins(level) + 0.1;
            const Status played = play(
                "static mainmenu.levlno " + std::to_string(level) + "\nload gameplay\nat " +
                shortestDecimal(entered) + " enter " + gate.path + "\nat " +
                shortestDecimal(entered + kRuleSeconds + 0.05) +
                " expect text Rules/coach/reasonline \"Kept within " + gate.signedLimit + " km/h\"\n");
            EXPECT_TRUE(played.ok()) << played.error().message;
        }
    // The speed lessons of every mode have their gates and signs.
    EXPECT_GE(gates, 4);
}

}  // namespace
}  // namespace velorin
