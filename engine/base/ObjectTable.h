#pragma once
// ObjectTable: the process-wide table of live objects. Each object holds a slot; an ObjectId names it
// by slot and generation, so an id of a destroyed object looks up as missing instead of dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Identifies one object for its whole life: a table slot plus the slot's generation. Slot 0 is null.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return slot != 0; }
};

class Object;

/// The process-wide table of live objects behind every Ref.
class ObjectTable {
public:
    static ObjectTable& Instance();
    ObjectId Register(Object* object);
    /// The object stops answering lookups (Destroy was called) but stays in memory.
    void Kill(ObjectId id);
    /// The object is gone from memory: its slot is free for reuse under a new generation.
    void Release(ObjectId id);
    /// The object, or nullptr when it was destroyed or never existed.
    Object* Get(ObjectId id) const;
    /// Number of objects registered and not yet released.
    size_t LiveCount() const { return _entries.size() - 1 - _free.size(); }

private:
    ObjectTable();
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
        bool alive = false;
    };
    std::vector<Entry> _entries;
    std::vector<uint32_t> _free;
};

} // namespace engine
