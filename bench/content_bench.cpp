// Scene loading from content files: a lesson-sized scene of 5,000 objects, 2,000 of them with a
// behaviour holding references, built from the library's checked form.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/content_library.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Generates a scene as JSON text, writes it to a temporary folder and times two things: building a
// scene from a library that is already open, and opening the folder itself. Warden gives the text
// a behaviour with three described fields, which the JSON sets under the same names. Both
// benchmarks call library() first, because it registers the classes the text refers to.
class Warden : public BehaviourClass<Warden> {
public:
    static const ClassInfo& describe() {
        static const ClassInfo info = ClassBuilder<Warden>("Warden")
                                          .field<&Warden::door>("door", FieldKind::Object)
                                          .field<&Warden::rooms>("rooms", FieldKind::ObjectList)
                                          .field<&Warden::limit>("limit", FieldKind::Float)
                                          .build();
        return info;
    }
    ObjectRef door;
    std::vector<ObjectRef> rooms;
    float limit = 0;
};

constexpr int kBlocks = 50;
constexpr int kPerBlock = 99;  // with the block itself, 100 objects a block

// 50 blocks of 99 objects; two in five carry a Warden referring to its neighbours, one in five
// a label.
std::string sceneText() {
    std::string text = "{\"objects\": [\n";
    for (int b = 0; b < kBlocks; ++b) {
        const std::string block = "block" + std::to_string(b);
        text += "{\"name\": \"" + block + "\", \"children\": [\n";
        for (int i = 0; i < kPerBlock; ++i) {
            // The remainder makes the last object refer back to the first: for i = 98, (98 + 1) %
            // 99 is 0, so the path names an object that exists.
            const std::string next = block + "/o" + std::to_string((i + 1) % kPerBlock);
            text += "{\"name\": \"o" + std::to_string(i) + "\", \"position\": [1, 2, 3]";
            // With i from 0 to 98, 40 objects a block get a Warden and 20 a label; over 50 blocks
            // that is 2,000 and 1,000.
            if (i % 5 < 2)
                text += ", \"components\": [{\"type\": \"Warden\", \"door\": \"" + next +
                        "\", \"limit\": 40, \"rooms\": {\"each\": \"" + block + "/o{0..2}\"}}]";
            else if (i % 5 == 2)
                text += ", \"components\": [{\"type\": \"label\", \"text\": \"sign\"}]";
            text += i + 1 < kPerBlock ? "},\n" : "}\n";
        }
        text += b + 1 < kBlocks ? "]},\n" : "]}\n";
    }
    return text + "]}\n";
}

// The generated scene in a folder of its own, opened once for every benchmark.
const ContentLibrary& library() {
    static const ContentLibrary opened = [] {
        ClassRegistry::shared().add<Warden>();
        registerUiClasses(ClassRegistry::shared());
        const fs::path root = fs::temp_directory_path() / "velorin_content_bench";
        fs::create_directories(root / "scenes");
        // The unnamed stream is closed at the end of this statement, so the text is written out
        // before the library reads it.
        std::ofstream(root / "scenes/lesson.json") << sceneText();
        Result<ContentLibrary> library = ContentLibrary::open(root);
        // Removed before the result is checked, so that a failed open leaves no folder behind
        // either.
        fs::remove_all(root);
        if (!library) throw std::runtime_error(library.error().message);
        return std::move(library).value();
    }();
    return opened;
}

void BM_BuildScene(benchmark::State& state) {
    const ContentLibrary& content = library();
    Engine engine;
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(engine, "lesson");
        benchmark::DoNotOptimize(content.build("lesson", *scene));
        // Freeing the objects is kept out of the figure; left to the end of the pass, the
        // destructor would run with the clock on.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(content.objectCount("lesson"));
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

// library() is called only for its class registration. The folder has a name of its own because
// library() deletes the one it uses, and it stays until the loop ends since each pass reads it
// again.
void BM_OpenContent(benchmark::State& state) {
    (void)library();
    const fs::path root = fs::temp_directory_path() / "velorin_content_bench_open";
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes/lesson.json") << sceneText();
    for (auto _ : state) benchmark::DoNotOptimize(ContentLibrary::open(root));
    fs::remove_all(root);
}
BENCHMARK(BM_OpenContent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
