#pragma once
// OrderedList<Item>: items kept in ascending order of a number each one is entered with (the order
// things went live, or were made), so that finding one is a binary search. Removing leaves a hole
// (an empty Item) in place, so indices stay put while the list is walked; the holes are squeezed out
// once they make up half of the list, outside walks. Entering an item during a walk keeps the walk
// at its place: an item entered before it is not visited, one entered after it is.
//
// Item is a pointer or anything with the same shape: default-constructed means empty, and it tests
// false when empty.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Item>
class OrderedList {
public:
    /// Slots, holes included; operator[] gives an empty Item for a hole.
    size_t size() const { return _entries.size(); }
    const Item& operator[](size_t index) const { return _entries[index].item; }

    /// Enters item at its place by order (at the end when no entry has a higher order).
    void Insert(uint64_t order, Item item) {
        if (_entries.empty() || _entries.back().order <= order) {
            _entries.push_back({order, std::move(item)});
            return;
        }
        auto at = std::upper_bound(_entries.begin(), _entries.end(), order,
                                   [](uint64_t o, const Entry& e) { return o < e.order; });
        // A hole just before the place (one the same item left, often) takes it without moving anything.
        if (at != _entries.begin() && !std::prev(at)->item) {
            std::prev(at)->order = order;
            std::prev(at)->item = std::move(item);
            --_holes;
            return;
        }
        size_t index = static_cast<size_t>(at - _entries.begin());
        _entries.insert(at, {order, std::move(item)});
        if (_cursor != NotWalking && index <= _cursor) ++_cursor;
    }

    /// Empties the slot of the item entered with this order; false when there is none.
    bool Remove(uint64_t order) {
        auto at = std::lower_bound(_entries.begin(), _entries.end(), order,
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        for (; at != _entries.end() && at->order == order; ++at) {
            if (!at->item) continue;
            at->item = Item{};
            ++_holes;
            if (_cursor == NotWalking) CompactIfSparse();
            return true;
        }
        return false;
    }

    /// Calls visit(item) for each item in order, including items entered during the walk at places
    /// after the one being visited. Walks do not nest.
    template <class Visit>
    void Walk(Visit&& visit) {
        struct Done {
            OrderedList& list;
            ~Done() {
                list._cursor = NotWalking;
                list.CompactIfSparse();
            }
        } done{*this};
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor)
            if (Item item = _entries[_cursor].item) visit(item);
    }

    void Clear() {
        _entries.clear();
        _holes = 0;
    }

private:
    struct Entry {
        uint64_t order;
        Item item;
    };
    static constexpr size_t NotWalking = static_cast<size_t>(-1);

    void CompactIfSparse() {
        if (_holes * 2 <= _entries.size()) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.item; });
        _holes = 0;
    }

    std::vector<Entry> _entries;
    size_t _holes = 0;
    size_t _cursor = NotWalking;  // the index being visited during a walk
};

} // namespace engine
