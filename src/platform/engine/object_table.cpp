#include "platform/engine/object_table.h"

namespace velorin {

ObjectTable& ObjectTable::instance() {
    static ObjectTable table;
    return table;
}

ObjectId ObjectTable::add(Object& object) {
    auto& table = instance();
    std::uint32_t index;
    if (table.free_.empty()) {
        index = static_cast<std::uint32_t>(table.slots_.size());
        table.slots_.emplace_back();
    } else {
        index = table.free_.back();
        table.free_.pop_back();
    }
    Slot& slot = table.slots_[index];
    slot.object = &object;
    return {index, slot.generation};
}

void ObjectTable::remove(ObjectId id) {
    auto& table = instance();
    if (id.index >= table.slots_.size()) return;
    Slot& slot = table.slots_[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    // Generation 0 stays reserved for the null id.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    table.free_.push_back(id.index);
}

}  // namespace velorin
