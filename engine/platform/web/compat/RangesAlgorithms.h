// The std::ranges algorithms that emscripten's libc++ 13 lacks, over whole ranges (no
// projections), included in every file of the browser build so that code written for a newer
// standard library builds there unchanged.
#pragma once
#include <algorithm>
#include <iterator>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {

// These wrappers pass a range's begin and end to the classic std algorithm, so they keep that
// algorithm's rules and results. On an empty range any_of is false, while all_of and none_of are
// true.
template <class R, class P> bool any_of(R&& r, P p) { return std::any_of(std::begin(r), std::end(r), p); }
template <class R, class P> bool all_of(R&& r, P p) { return std::all_of(std::begin(r), std::end(r), p); }
template <class R, class P> bool none_of(R&& r, P p) { return std::none_of(std::begin(r), std::end(r), p); }
template <class R, class T> auto count(R&& r, const T& v) { return std::count(std::begin(r), std::end(r), v); }
template <class R, class P> auto count_if(R&& r, P p) { return std::count_if(std::begin(r), std::end(r), p); }
// Returns an iterator into r, or its end when nothing matches, so r must outlive the result.
template <class R, class T> auto find(R&& r, const T& v) { return std::find(std::begin(r), std::end(r), v); }
template <class R, class P> auto find_if(R&& r, P p) { return std::find_if(std::begin(r), std::end(r), p); }
// out needs room for each result, or must be an inserter. The return value is the output iterator
// alone, where the standard's version returns a pair of input and output positions; copy does the
// same.
template <class R, class O, class F> auto transform(R&& r, O out, F f) { return std::transform(std::begin(r), std::end(r), out, f); }
template <class R, class O> auto copy(R&& r, O out) { return std::copy(std::begin(r), std::end(r), out); }
// Needs random-access iterators, and returns nothing where the standard's version returns the end.
template <class R, class C = std::less<>> void sort(R&& r, C c = {}) { std::sort(std::begin(r), std::end(r), c); }
template <class R, class C = std::less<>> void stable_sort(R&& r, C c = {}) { std::stable_sort(std::begin(r), std::end(r), c); }
// Among equal smallest elements the first one wins; an empty range gives its end.
template <class R, class C = std::less<>> auto min_element(R&& r, C c = {}) { return std::min_element(std::begin(r), std::end(r), c); }
template <class R, class C = std::less<>> auto max_element(R&& r, C c = {}) { return std::max_element(std::begin(r), std::end(r), c); }
template <class R> void reverse(R&& r) { std::reverse(std::begin(r), std::end(r)); }
template <class R, class T> void fill(R&& r, const T& v) { std::fill(std::begin(r), std::end(r), v); }
// Passing both ends makes a difference in length count as unequal: {1, 2} against {1, 2, 3} is
// false.
template <class A, class B, class P = std::equal_to<>> bool equal(A&& a, B&& b, P p = {}) {
    return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), p);
}

} // namespace std::ranges
#endif
