/*
 * Hands out slots to objects and answers lookups by slot and generation. Registering takes a freed
 * slot or appends one. Killing hides the object but keeps its slot taken, until releasing raises
 * the generation and offers the slot for reuse.
 */
#include "engine/base/ObjectTable.h"

namespace engine {

ObjectTable& ObjectTable::Instance() {
    static ObjectTable table;
    return table;
}

// Occupies slot 0, so that no registered object gets the null id.
ObjectTable::ObjectTable() { _entries.emplace_back(); }

ObjectId ObjectTable::Register(Object* object) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    Entry& entry = _entries[slot];
    entry.object = object;
    entry.alive = true;
    return {slot, entry.generation};
}

void ObjectTable::Kill(ObjectId id) {
    if (id.slot < _entries.size() && _entries[id.slot].generation == id.generation) _entries[id.slot].alive = false;
}

void ObjectTable::Release(ObjectId id) {
    if (id.slot == 0 || id.slot >= _entries.size()) return;
    Entry& entry = _entries[id.slot];
    if (entry.generation != id.generation) return;
    entry.object = nullptr;
    entry.alive = false;
    // An id {5, 1} stops matching here: the next object in slot 5 is registered as {5, 2}.
    ++entry.generation;
    _free.push_back(id.slot);
}

Object* ObjectTable::Get(ObjectId id) const {
    if (id.slot == 0 || id.slot >= _entries.size()) return nullptr;
    const Entry& entry = _entries[id.slot];
    return entry.generation == id.generation && entry.alive ? entry.object : nullptr;
}

} // namespace engine
