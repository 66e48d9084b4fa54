// A multicast event: handlers run in subscription order, a handler
// subscribed twice runs twice, and unsubscribing removes one subscription of
// an equal handler (the same object and the same operation).
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Function = void (*)(Args...);

  template <class T>
  void Subscribe(T* object, void (T::*method)(Args...)) {
    _handlers.push_back({object, KeyOf(method), [object, method](Args... a) { (object->*method)(a...); }});
  }
  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    Remove(object, KeyOf(method));
  }
  void Subscribe(Function fn) { _handlers.push_back({nullptr, KeyOf(fn), fn}); }
  void Unsubscribe(Function fn) { Remove(nullptr, KeyOf(fn)); }
  /// A handler with an identity of the caller's choosing (for lambdas).
  void Subscribe(const void* owner, std::function<void(Args...)> fn) {
    _handlers.push_back({owner, {}, std::move(fn)});
  }
  void UnsubscribeOwner(const void* owner) { Remove(owner, {}); }

  /// Runs every handler in order. Handlers added or removed while it runs
  /// take effect from the next Raise, as with an invocation list.
  void Raise(Args... args) const {
    if (_handlers.empty()) return;
    std::vector<Handler> snapshot = _handlers;
    for (const Handler& h : snapshot) h.fn(args...);
  }
  bool HasHandlers() const { return !_handlers.empty(); }
  size_t Count() const { return _handlers.size(); }
  void Clear() { _handlers.clear(); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    const void* owner;
    Key key;
    std::function<void(Args...)> fn;
  };

  template <class M>
  static Key KeyOf(M member) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key key{};
    std::memcpy(key.data(), &member, sizeof(M));
    return key;
  }

  // Removes the last equal subscription, as a delegate's removal does.
  void Remove(const void* owner, const Key& key) {
    for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
      if (it->owner == owner && it->key == key) {
        _handlers.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Handler> _handlers;
};

}  // namespace engine
