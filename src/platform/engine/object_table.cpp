/*
 * Resolves ids through two levels, a process-wide list of worlds and each table's own slots, with
 * a generation checked at both. Reusing an entry at either level moves its generation on, so ids
 * handed out before no longer match.
 */
#include "platform/engine/object_table.h"

#include <algorithm>

namespace velorin {

std::vector<ObjectTable::World>& ObjectTable::allWorlds() {
    static std::vector<World> worlds;
    return worlds;
}

ObjectTable::ObjectTable() {
    std::vector<World>& worlds = allWorlds();
    auto free = std::find_if(worlds.begin(), worlds.end(), [](const World& w) { return !w.table; });
    if (free == worlds.end()) free = worlds.insert(worlds.end(), World{});
    free->table = this;
    // A reused slot's ids of the engine before read as absent; 0 is never a world's.
    free->generation =
        free->generation == UINT16_MAX ? 1 : static_cast<std::uint16_t>(free->generation + 1);
    // Kept as an index because the list may move its entries as it grows.
    world_ = static_cast<std::uint16_t>(free - worlds.begin());
    worldGeneration_ = free->generation;
}

ObjectTable::~ObjectTable() { allWorlds()[world_].table = nullptr; }

ObjectId ObjectTable::add(Object& object) {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        // The slot freed last is reused first: if slot 3 was retired at generation 1, the next
        // object gets index 3 with generation 2.
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.object = &object;
    return {index, slot.generation, world_, worldGeneration_};
}

void ObjectTable::remove(ObjectId id) {
    if (id.world != world_ || id.worldGeneration != worldGeneration_) return;
    if (id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    // Stops a repeated removal, which would put the index on the free list twice and let two
    // objects share one slot.
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    // Generation 0 stays reserved for the null id.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    free_.push_back(id.index);
}

}  // namespace velorin
