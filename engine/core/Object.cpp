/*
 * Constructing an Object claims a slot in one shared table and destroying it frees the slot, so an
 * id can be checked without touching the object's memory. If slot 3 is first used at generation 1,
 * its id is {3, 1}; destruction raises the slot to 2, and {3, 1} finds nothing even after a new
 * object moves in as {3, 2}.
 */
#include "engine/core/Object.h"

#include <vector>

namespace Engine {

namespace {
// A slot map of live objects. Slots are reused; their generation rises on
// every reuse so that old ids stop resolving.
struct ObjectTable {
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    std::uint64_t destroyed = 0;

    ObjectId Add(Object* object) {
        std::uint32_t index = 0;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        ++live;
        return {index, slots[index].generation};
    }

    // Expects the id of a live object; neither index nor generation is checked here.
    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        // Skip generation 0, which marks a null id.
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        freeSlots.push_back(id.index);
        --live;
        ++destroyed;
    }

    Object* Find(ObjectId id) const {
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}
} // namespace

Object::Object() : id(Table().Add(this)) {}

// The base destructor runs last, so the id still resolves while derived destructors run.
Object::~Object() { Table().Remove(id); }

Object* Object::Resolve(ObjectId id) noexcept { return Table().Find(id); }

std::size_t Object::LiveCount() noexcept { return Table().live; }

std::uint64_t Object::DestroyedCount() noexcept { return Table().destroyed; }

} // namespace Engine
