#pragma once
// Event<Args...>: a list of callbacks raised synchronously in subscription order.
//
// A raise walks the list as it was when the raise began: subscribing or unsubscribing during a raise
// (the subscriber itself or others) changes the list for the next raise only, so nobody is skipped,
// called twice, or called through a dangling entry. The list is copied on change, never on raise, so
// raising allocates nothing.
//
// A subscriber that can die gives its owner (a component or game object, or a handle to one): once
// the owner is destroyed no raise calls that entry, and the next raise drops it. A member function
// of an object is owned by that object without saying so.
//
//   button->onClick.Subscribe(this, &DropButton::Drop);
//   spline->curveChanged.Subscribe(this, [this] { _dirty = true; });
//
// Unsubscribe needs a callback "equal" to the subscribed one: the same token, the same free function,
// or the same object with the same member function. As with multicast delegates, removing takes out
// the last matching entry.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/base/ObjectTable.h"

namespace engine {

/// Identifies one subscription; returned by Subscribe.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Something that has an object identity: an object, a handle to one, or a pointer to either.
template <class T>
concept HasObjectId = requires(const T& o) {
    { o.Id() } -> std::same_as<ObjectId>;
};
template <class T>
concept EventOwner = HasObjectId<T> || (std::is_pointer_v<T> && HasObjectId<std::remove_pointer_t<T>>);

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    /// Adds a callback; the returned token removes exactly this entry.
    Subscription Subscribe(Callback callback) { return Add(Key{}, std::move(callback), std::nullopt); }
    /// Adds a callback that lives as long as its owner (a component or game object, or a handle to
    /// one); the returned token removes exactly this entry.
    template <EventOwner Owner>
    Subscription Subscribe(const Owner& owner, Callback callback) {
        return Add(Key{}, std::move(callback), IdOf(owner));
    }
    /// Adds a free function; unsubscribing the same function removes it. (Lambdas go through the
    /// callback overload and are removed by their token.)
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    Subscription Subscribe(F function) {
        return Add(KeyOf(function), Callback(function), std::nullopt);
    }
    /// Adds a member function of an object; unsubscribing the same pair removes it. When the object
    /// is a component or game object, it owns the entry.
    template <class T>
    Subscription Subscribe(T* object, void (T::*method)(Args...)) {
        std::optional<ObjectId> owner;
        if constexpr (HasObjectId<T>) owner = IdOf(object);
        return Add(KeyOf(object, method), [object, method](Args... args) { (object->*method)(args...); }, owner);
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

    /// Calls every callback subscribed when the raise begins, in subscription order, skipping those
    /// whose owner is gone.
    void Raise(Args... args) {
        DropGone();
        std::shared_ptr<const std::vector<Entry>> list = _entries;
        if (!list) return;
        for (const Entry& entry : *list)
            if (!entry.Gone()) entry.callback(args...);
    }
    void operator()(Args... args) { Raise(args...); }

    /// Removes every subscriber.
    void Clear() { _entries.reset(); }
    /// The entries held, including any whose owner died since the last raise.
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
        std::optional<ObjectId> owner;
        bool Gone() const { return owner && !ObjectTable::Instance().Get(*owner); }
    };

    template <class Owner>
    static ObjectId IdOf(const Owner& owner) {
        if constexpr (std::is_pointer_v<Owner>) return owner ? owner->Id() : ObjectId{};
        else return owner.Id();
    }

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

    Subscription Add(Key key, Callback callback, std::optional<ObjectId> owner) {
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries) : std::make_shared<std::vector<Entry>>();
        uint64_t id = ++_nextId;
        next->push_back(Entry{id, key, std::move(callback), owner});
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

    /// Takes out the entries whose owner is gone, in place, when no raise is walking the list (this
    /// event is its only holder): that allocates nothing.
    void DropGone() {
        if (_entries && _entries.use_count() == 1) std::erase_if(*_entries, [](const Entry& e) { return e.Gone(); });
    }

    std::shared_ptr<std::vector<Entry>> _entries;
    uint64_t _nextId = 0;
};

} // namespace engine
