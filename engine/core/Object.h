#pragma once
// Object: the base of everything that lives in a scene and can die (game objects, components).
// Each object holds a slot in the process-wide ObjectTable; Ref<T> handles name it by slot and
// generation, so a handle to a destroyed object tests as missing instead of dangling.
#include <cstdint>
#include <string>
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

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return _id; }
    /// True from the moment Destroy was called on this object (or an ancestor).
    bool IsDestroyed() const { return _destroyed; }

protected:
    Object();

private:
    friend class World;
    void MarkDestroyed();
    ObjectId _id;
    bool _destroyed = false;
};

} // namespace engine
