#pragma once

#include <cstdint>
#include <vector>

namespace velorin {

class Object;

/// A small value naming one scene object of one engine's world; generation 0 is the null id.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    /// The world (the object table of one engine) the object lives in, and that world slot's
    /// generation, so that an id outliving its engine reads as absent in the next one.
    std::uint16_t world = 0;
    std::uint16_t worldGeneration = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
};

/// The table of one engine that resolves its objects' ids; a slot's generation moves on when
/// its object dies, so every id handed out for it reads as absent from then on. Each table is
/// a world of its own: an id of one engine never finds an object of another.
class ObjectTable {
public:
    ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;
    ~ObjectTable();

    /// Gives a live object a fresh id.
    ObjectId add(Object& object);
    /// Retires an id; later lookups of it return null.
    void remove(ObjectId id);
    /// The object an id names, in whichever world it lives, or null when it was never set,
    /// its object died or its world is gone.
    static Object* find(ObjectId id) {
        const std::vector<World>& worlds = allWorlds();
        if (id.world >= worlds.size()) return nullptr;
        const World& world = worlds[id.world];
        if (world.generation != id.worldGeneration || !world.table) return nullptr;
        const std::vector<Slot>& slots = world.table->slots_;
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    struct World {
        const ObjectTable* table = nullptr;
        std::uint16_t generation = 0;
    };
    // Every world of the process, by number; a slot is reused once its engine is gone.
    static std::vector<World>& allWorlds();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint16_t world_ = 0;
    std::uint16_t worldGeneration_ = 0;
};

}  // namespace velorin
