// Feeds arbitrary bytes to the scene loader as one scene file: it must never crash, every
// refusal must say where, and whatever it accepts must build.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/content/content_library.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"
#include "platform/visual/visual.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static velorin::Engine engine;
    static const bool registered = [] {
        velorin::registerUiClasses(velorin::ClassRegistry::shared());
        velorin::registerVisualClasses(velorin::ClassRegistry::shared());
        return true;
    }();
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velorin::Result<velorin::ContentLibrary> library =
        velorin::ContentLibrary::fromText("scenes/fuzz.json", text);
    if (!library) {
        if (!library.error().message.starts_with("scenes/fuzz.json:")) std::abort();
        return 0;
    }
    velorin::Scene scene(engine, "fuzz");
    if (!library.value().build("fuzz", scene)) std::abort();
    if (scene.objectCount() != library.value().objectCount("fuzz")) std::abort();
    return 0;
}
