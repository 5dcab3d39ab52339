#pragma once

#include <cstdint>
#include <vector>

namespace velorin {

class Object;

/// A small value naming one scene object; generation 0 is the null id.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
};

/// The process-wide table that resolves object ids; a slot's generation moves on when its
/// object dies, so every id handed out for it reads as absent from then on.
class ObjectTable {
public:
    /// Gives a live object a fresh id.
    static ObjectId add(Object& object);
    /// Retires an id; later lookups of it return null.
    static void remove(ObjectId id);
    /// The object an id names, or null when it was never set or its object died.
    static Object* find(ObjectId id) {
        auto& slots = instance().slots_;
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static ObjectTable& instance();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace velorin
