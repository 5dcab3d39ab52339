// Feeds arbitrary bytes to the scene loader as a small content folder: the input is cut at each
// "\n---\n" into a scene, two templates, two included parts and a second scene, so that includes
// and templates reach one another. It must never crash, every refusal must name one of the
// files, and whatever it accepts must build.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/content/content_library.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"
#include "platform/visual/visual.h"

namespace {

constexpr std::array<std::string_view, 6> kFiles = {
    "scenes/fuzz.json", "templates/a.json", "templates/b.json",
    "parts/a.json",     "parts/b.json",     "scenes/second.json"};
constexpr std::string_view kCut = "\n---\n";

std::map<std::string, std::string, std::less<>> folderOf(std::string_view input) {
    std::map<std::string, std::string, std::less<>> files;
    for (std::string_view name : kFiles) {
        const std::size_t cut = input.find(kCut);
        files.emplace(name, input.substr(0, cut));
        if (cut == std::string_view::npos) break;
        input.remove_prefix(cut + kCut.size());
    }
    return files;
}

// Each line of a refusal starts with the file it blames.
bool namesAFile(std::string_view message) {
    while (!message.empty()) {
        const std::string_view line = message.substr(0, message.find('\n'));
        bool named = false;
        for (std::string_view file : kFiles)
            named = named || (line.starts_with(file) && line.substr(file.size()).starts_with(":"));
        if (!named) return false;
        message.remove_prefix(std::min(message.size(), line.size() + 1));
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static velorin::Engine engine;
    static const bool registered = [] {
        velorin::registerUiClasses(velorin::ClassRegistry::shared());
        velorin::registerVisualClasses(velorin::ClassRegistry::shared());
        return true;
    }();
    (void)registered;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const velorin::Result<velorin::ContentLibrary> library =
        velorin::ContentLibrary::fromMemory(folderOf(input));
    if (!library) {
        if (!namesAFile(library.error().message)) std::abort();
        return 0;
    }
    for (const std::string& name : library->sceneNames()) {
        velorin::Scene scene(engine, name);
        if (!library->build(name, scene)) std::abort();
        if (scene.objectCount() != library->objectCount(name)) std::abort();
    }
    return 0;
}
