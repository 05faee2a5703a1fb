/*
 * Registers an object on construction, hides it when marked destroyed and releases its slot on
 * destruction.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : _id(ObjectTable::Instance().Register(this)) {}

Object::~Object() { ObjectTable::Instance().Release(_id); }

void Object::MarkDestroyed() {
    _destroyed = true;
    ObjectTable::Instance().Kill(_id);
}

} // namespace engine
