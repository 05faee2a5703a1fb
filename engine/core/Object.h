#pragma once
// Object: the base of everything that lives in a scene and can die (game objects, components).
// Each object holds a slot in the process-wide ObjectTable; Ref<T> handles name it by slot and
// generation, so a handle to a destroyed object tests as missing instead of dangling.
#include "engine/base/ObjectTable.h"

namespace engine {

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
    friend class ObjectWorld;
    void MarkDestroyed();
    ObjectId _id;
    bool _destroyed = false;
};

} // namespace engine
