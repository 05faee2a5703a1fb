#pragma once
// Chooser<T>: a weighted random pick. Each item is added with a chance; a pick of a number from 0
// to Total − 1 walks the items in the order added, so item i answers the numbers from the sum of
// the chances before it up to that sum plus its own chance.
#include <utility>
#include <vector>

#include "engine/app/Random.h"
#include "engine/base/Log.h"

namespace Sources {

template <class T>
class Chooser {
public:
    /// The sum of every chance added since the last Clear.
    int Total() const { return _total; }

    /// Forgets every item; Total becomes 0.
    void Clear() {
        _items.clear();
        _chances.clear();
        _total = 0;
    }
    /// Appends item with its chance (negative chances included); a chance of 0 adds nothing.
    void Add(T item, int chance) {
        if (chance == 0) return;
        _items.push_back(std::move(item));
        _chances.push_back(chance);
        _total += chance;
    }
    /// Appends every item of other behind the present ones, in its order; other is unchanged.
    void Add(const Chooser& other) {
        _items.insert(_items.end(), other._items.begin(), other._items.end());
        _chances.insert(_chances.end(), other._chances.begin(), other._chances.end());
        _total += other._total;
    }
    /// The item that answers choice (0 to Total − 1); outside that range logs an error and gives
    /// the default of T.
    T Choice(int choice) const {
        if (choice < 0 || choice >= _total) {
            engine::Log::Error("Choice index out of range. Choice: {} Total:{}", choice, _total);
            return T{};
        }
        for (size_t i = 0; i < _items.size(); ++i) {
            if (choice < _chances[i]) return _items[i];
            choice -= _chances[i];
        }
        // While 0 <= choice < Total the walk always answers; the first item stands in otherwise.
        return _items[0];
    }
    /// The item that answers a random number from 0 to Total − 1, drawn from the shared source.
    T ChoiceRandom() const { return Choice(engine::Random::Range(0, _total)); }

private:
    int _total = 0;
    std::vector<T> _items;
    std::vector<int> _chances;
};

} // namespace Sources
