#pragma once
// ControlList: the module's lists of controls. Entries are handles, so a destroyed control reads as
// an empty entry; the list keeps insertion order and accepts duplicates.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace Sources::UI {

template <class T>
class ControlList {
public:
    explicit ControlList(size_t capacity) { _items.reserve(capacity); }

    /// Appends an entry.
    void Add(T* control) { _items.emplace_back(control); }
    /// Takes out the first entry naming the same object (also while that object is being destroyed).
    void Remove(T* control) {
        engine::ObjectId id = engine::Ref<T>(control).Id();
        for (auto it = _items.begin(); it != _items.end(); ++it)
            if (id && it->Id() == id) {
                _items.erase(it);
                return;
            }
    }
    /// True when an entry names the same object.
    bool Contains(T* control) const {
        engine::ObjectId id = engine::Ref<T>(control).Id();
        for (const auto& item : _items)
            if (id && item.Id() == id) return true;
        return false;
    }
    /// Empties the list.
    void Clear() { _items.clear(); }
    /// The last entry that is not empty, or nullptr.
    T* Last() const {
        for (size_t i = _items.size(); i-- > 0;)
            if (T* t = _items[i].Get()) return t;
        return nullptr;
    }
    /// The entries in order, empty ones included.
    const std::vector<engine::Ref<T>>& Items() const { return _items; }
    size_t Count() const { return _items.size(); }
    /// Removes the oldest entry.
    void RemoveFirst() { _items.erase(_items.begin()); }

private:
    std::vector<engine::Ref<T>> _items;
};

} // namespace Sources::UI
