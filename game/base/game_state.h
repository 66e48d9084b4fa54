// What the game keeps between scenes (the language, the volume events, the
// sound families, the timed actions' host, the touch throttle, ...), owned by
// the running engine: made on first use, ended with the engine. Two engines
// one after another in a process (a test program, the web build) never see
// each other's state. The design's static members forward to it.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace game {

class GameState : public engine::System {
 public:
  /// The current engine's game state, installed in it on first use.
  static GameState& Current();

  /// The engine's one T, default-made on first use; it ends with the engine.
  template <class T>
  T& Get() {
    auto it = _slots.find(typeid(T));
    if (it == _slots.end()) it = _slots.emplace(typeid(T), std::make_unique<Holder<T>>()).first;
    return static_cast<Holder<T>*>(it->second.get())->value;
  }

  void Step() override {}

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder : Slot {
    T value{};
  };

  std::unordered_map<std::type_index, std::unique_ptr<Slot>> _slots;
};

/// A static event of the game's design whose handlers are kept in the game
/// state, so each engine starts with none. It reads like the event itself.
template <class... Args>
class StateEvent {
 public:
  using Event = engine::Event<Args...>;

  /// This event's handlers in the current engine.
  Event& Get() const { return GameState::Current().Get<Events>()[this]; }
  operator Event&() const { return Get(); }

  template <class... A>
  void Subscribe(A&&... a) const {
    Get().Subscribe(std::forward<A>(a)...);
  }
  template <class... A>
  void Unsubscribe(A&&... a) const {
    Get().Unsubscribe(std::forward<A>(a)...);
  }
  void UnsubscribeOwner(const void* owner) const { Get().UnsubscribeOwner(owner); }
  void Raise(Args... args) const { Get().Raise(args...); }
  bool HasHandlers() const { return Get().HasHandlers(); }
  size_t Count() const { return Get().Count(); }

 private:
  using Events = std::unordered_map<const StateEvent*, Event>;
};

/// A static field of the game's design whose value is kept in the game
/// state: it starts as `initial` in each engine.
template <class T>
class StateValue {
 public:
  explicit StateValue(T initial = T{}) : _initial(std::move(initial)) {}

  operator T() const { return Get(); }
  const StateValue& operator=(T value) const {
    Get() = std::move(value);
    return *this;
  }

 private:
  using Values = std::unordered_map<const StateValue*, T>;
  T& Get() const { return GameState::Current().Get<Values>().try_emplace(this, _initial).first->second; }

  const T _initial;
};

}  // namespace game
