// Feeds arbitrary bytes to the scenario-script parser: it must never crash, and whatever it
// accepts must print to a script that parses back to the same commands.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/game_wiring.h"
#include "app/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velorin::SharedStatics& statics = velorin::gameStatics();
    const velorin::Result<velorin::Script> script = velorin::parseScript(text, "fuzz.scn", statics);
    if (!script) return 0;
    const velorin::Result<velorin::Script> again =
        velorin::parseScript(velorin::printScript(script.value()), "fuzz.scn", statics);
    if (!again || again->commands != script->commands) std::abort();
    return 0;
}
