#pragma once
// ExtensionArray: list operations shared by the game — random reads and picks (from the shared
// random source), picks from either end or a position, a shuffle, a swap and a search. Reads and
// picks on an empty list answer the default of T (-1 for an index) and never fail.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/app/Random.h"
#include "engine/base/Errors.h"

namespace Sources {

class ExtensionArray {
public:
    ExtensionArray() = delete;

    /// A random index from 0 to the count − 1; -1 for an empty list (nothing is drawn then).
    template <class T>
    static int GetRandomIndex(const std::vector<T>& source) {
        if (source.empty()) return -1;
        return engine::Random::Range(0, static_cast<int>(source.size()));
    }
    /// The item at a random index; the default of T for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& source) {
        int index = GetRandomIndex(source);
        return index < 0 ? T{} : source[static_cast<size_t>(index)];
    }
    /// Removes the item at a random index and returns it; the default of T for an empty list.
    template <class T>
    static T PickRandom(std::vector<T>& source) {
        return Pick(source, GetRandomIndex(source));
    }
    /// Removes count items starting at index and returns them in list order. The range must lie
    /// inside the list; otherwise throws engine::ArgumentError and leaves the list unchanged.
    template <class T>
    static std::vector<T> PickRange(std::vector<T>& source, int index, int count) {
        if (index < 0 || count < 0 || static_cast<size_t>(index) + static_cast<size_t>(count) > source.size())
            throw engine::ArgumentError("PickRange: items " + std::to_string(index) + " to " +
                                        std::to_string(static_cast<long long>(index) + count - 1) +
                                        " are not all inside a list of " + std::to_string(source.size()));
        auto first = source.begin() + index;
        auto last = first + count;
        std::vector<T> picked(std::make_move_iterator(first), std::make_move_iterator(last));
        source.erase(first, last);
        return picked;
    }
    /// The item at index 0; the default of T for an empty list.
    template <class T>
    static T First(const std::vector<T>& source) {
        return source.empty() ? T{} : source.front();
    }
    /// The item at the last index; the default of T for an empty list.
    template <class T>
    static T Last(const std::vector<T>& source) {
        return source.empty() ? T{} : source.back();
    }
    /// Removes the first item and returns it; the default of T for an empty list.
    template <class T>
    static T PickFirst(std::vector<T>& source) {
        return Pick(source, 0);
    }
    /// Removes the last item and returns it; the default of T for an empty list.
    template <class T>
    static T PickLast(std::vector<T>& source) {
        return Pick(source, static_cast<int>(source.size()) - 1);
    }
    /// Removes the item at index and returns it; an index outside the list removes nothing and
    /// gives the default of T.
    template <class T>
    static T Pick(std::vector<T>& source, int index) {
        if (index < 0 || static_cast<size_t>(index) >= source.size()) return T{};
        T item = std::move(source[static_cast<size_t>(index)]);
        source.erase(source.begin() + index);
        return item;
    }
    /// A new list holding the same items in the same order (pointers and handles still name the
    /// same objects).
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& source) {
        return source;
    }
    /// Reorders the list in place at random (Fisher–Yates from the end: count − 1 draws).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
    /// Swaps two items; does nothing unless the indices differ and both lie inside the list.
    template <class T>
    static void SwitchPlaces(std::vector<T>& list, int indexOne, int indexTwo) {
        int count = static_cast<int>(list.size());
        if (indexOne == indexTwo || indexOne < 0 || indexTwo < 0 || indexOne >= count || indexTwo >= count) return;
        std::swap(list[static_cast<size_t>(indexOne)], list[static_cast<size_t>(indexTwo)]);
    }
    /// The first index whose item equals obj (==, so null pointers match each other); -1 if none.
    template <class T>
    static int IndexOf(const std::vector<T>& array, const std::type_identity_t<T>& obj) {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i] == obj) return static_cast<int>(i);
        return -1;
    }
};

} // namespace Sources
