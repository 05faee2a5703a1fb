#pragma once
// Ref<T>: a handle to an object (or to a component seen through one of its interfaces) that tests
// false once the target is destroyed. Hold these, never raw pointers, for anything that can die.
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when it is missing (never set, or destroyed).
    T* Get() const { return ObjectTable::Instance().Get(_id) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The handle's identity, whether or not the target still lives.
    ObjectId Id() const { return _id; }

    void Reset(T* target = nullptr) {
        _target = target;
        if (!target) {
            _id = {};
        } else if constexpr (std::is_base_of_v<Object, T>) {
            _id = target->Id();
        } else {
            const Object* object = dynamic_cast<const Object*>(target);
            _id = object ? object->Id() : ObjectId{};
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    ObjectId _id;
    T* _target = nullptr;
};

/// True when the object exists: not null and not destroyed.
inline bool Exists(const Object* object) { return object && !object->IsDestroyed(); }

} // namespace engine
