#pragma once
// SizeAssert<T>: remembers a width and height pair and tells whether another pair equals it.
#include <utility>

namespace Sources {

template <class T>
class SizeAssert {
public:
    /// Stores the pair.
    void Set(T width, T height) {
        _width = std::move(width);
        _height = std::move(height);
    }
    /// True when both stored values equal the given ones (==); the width is compared first.
    bool Is(const T& width, const T& height) const { return _width == width && _height == height; }

private:
    T _width{};
    T _height{};
};

} // namespace Sources
