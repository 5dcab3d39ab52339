#include "platform/store/store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velorin {
namespace {

// A store file of its own under the temporary directory, removed with its journal files.
class BenchStoreFile {
public:
    explicit BenchStoreFile(const char* name)
        : folder_(std::filesystem::temp_directory_path() /
                  ("velorin-store-bench-" + std::to_string(getpid()) + "-" + name)) {}
    ~BenchStoreFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchStoreFile(const BenchStoreFile&) = delete;
    BenchStoreFile& operator=(const BenchStoreFile&) = delete;

    std::filesystem::path path() const { return folder_ / "progress.db"; }

private:
    std::filesystem::path folder_;
};

std::vector<std::string> levelKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("Level" + std::to_string(i));
    }
    return keys;
}

// One frame's write-behind: the given number of keys changed, then the end-of-frame flush.
void storeFlushChangedKeys(benchmark::State& state) {
    BenchStoreFile file("flush");
    Store store = std::move(Store::open(file.path())).value();
    const std::vector<std::string> keys = levelKeys(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : keys) {
            store.setInt(key, frame);
        }
        store.flush();
    }
    if (store.writeError()) {
        state.SkipWithError(store.writeError()->message.c_str());
    }
}
BENCHMARK(storeFlushChangedKeys)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Game start: opening, checking and loading a store of about a hundred keys.
void storeOpen(benchmark::State& state) {
    BenchStoreFile file("open");
    {
        Store store = std::move(Store::open(file.path())).value();
        for (const std::string& key : levelKeys(90)) {
            store.setInt(key, 1);
        }
        store.setString("name", "Ana");
        store.setFloat("Music", 0.5f);
    }
    for (auto _ : state) {
        Result<Store> store = Store::open(file.path());
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(storeOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velorin
