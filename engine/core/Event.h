#pragma once
// Event<Args...>: a list of callbacks raised synchronously in subscription order.
//
// A raise walks the list as it was when the raise began: subscribing or unsubscribing during a raise
// (the subscriber itself or others) changes the list for the next raise only, so nobody is skipped,
// called twice, or called through a dangling entry. The list is copied on change, never on raise, so
// raising allocates nothing.
//
// Unsubscribe needs a callback "equal" to the subscribed one: the same token, the same free function,
// or the same object with the same member function. As with multicast delegates, removing takes out
// the last matching entry.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

/// Identifies one subscription; returned by Subscribe.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    /// Adds a callback; the returned token removes exactly this entry.
    Subscription Subscribe(Callback callback) { return Add(Key{}, std::move(callback)); }
    /// Adds a free function; unsubscribing the same function removes it. (Lambdas go through the
    /// callback overload and are removed by their token.)
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    Subscription Subscribe(F function) {
        return Add(KeyOf(function), Callback(function));
    }
    /// Adds a member function of an object; unsubscribing the same pair removes it.
    template <class T>
    Subscription Subscribe(T* object, void (T::*method)(Args...)) {
        return Add(KeyOf(object, method), [object, method](Args... args) { (object->*method)(args...); });
    }

    void Unsubscribe(Subscription token) {
        RemoveLast([&](const Entry& e) { return e.id == token.id; });
    }
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    void Unsubscribe(F function) {
        Key key = KeyOf(function);
        RemoveLast([&](const Entry& e) { return e.key == key; });
    }
    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        Key key = KeyOf(object, method);
        RemoveLast([&](const Entry& e) { return e.key == key; });
    }

    /// Calls every callback subscribed when the raise begins, in subscription order.
    void Raise(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> list = _entries;
        if (!list) return;
        for (const Entry& entry : *list) entry.callback(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    /// Removes every subscriber.
    void Clear() { _entries.reset(); }
    size_t Count() const { return _entries ? _entries->size() : 0; }

private:
    struct Key {
        const void* object = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        bool bound = false;
        bool operator==(const Key& o) const {
            return bound && o.bound && object == o.object && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Entry {
        uint64_t id;
        Key key;
        Callback callback;
    };

    static Key KeyOf(void (*function)(Args...)) {
        Key key;
        key.bound = true;
        std::memcpy(key.method, &function, sizeof function);
        return key;
    }
    template <class T, class M>
    static Key KeyOf(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key;
        key.bound = true;
        key.object = object;
        std::memcpy(key.method, &method, sizeof method);
        return key;
    }

    Subscription Add(Key key, Callback callback) {
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries) : std::make_shared<std::vector<Entry>>();
        uint64_t id = ++_nextId;
        next->push_back(Entry{id, key, std::move(callback)});
        _entries = std::move(next);
        return Subscription{id};
    }

    template <class Match>
    void RemoveLast(Match match) {
        if (!_entries) return;
        for (size_t i = _entries->size(); i-- > 0;) {
            if (!match((*_entries)[i])) continue;
            auto next = std::make_shared<std::vector<Entry>>(*_entries);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            _entries = std::move(next);
            return;
        }
    }

    std::shared_ptr<const std::vector<Entry>> _entries;
    uint64_t _nextId = 0;
};

} // namespace engine
