// Weak handles to engine objects that may be destroyed first: a Ref tests
// false once its object is gone and throws MissingObject when used dead.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when a destroyed object is used through a Ref.
class MissingObject : public std::runtime_error {
 public:
  explicit MissingObject(const std::string& what) : std::runtime_error(what) {}
};

/// Shared between an object and every Ref to it; outlives the object.
struct Liveness {
  bool alive = true;
  std::string description;  // set when the object dies, for the error message
};

/// Base of everything a Ref can point to.
class Tracked {
 public:
  Tracked() : _life(std::make_shared<Liveness>()) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { MarkDead(); }

  const std::shared_ptr<Liveness>& Life() const { return _life; }
  bool IsAlive() const { return _life->alive; }
  /// What the object is, for messages: "object 'Menu/PlayButton'".
  virtual std::string Describe() const { return "object"; }

 protected:
  /// Called once when the object dies; Refs test false from here on.
  void MarkDead() {
    if (_life->alive) {
      _life->alive = false;
      _life->description = Describe();
    }
  }

 private:
  std::shared_ptr<Liveness> _life;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _ptr(object), _life(object ? LifeOf(object) : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _ptr(other.Raw()), _life(other.LifeRaw()) {}

  explicit operator bool() const { return _life && _life->alive; }
  bool IsNull() const { return _ptr == nullptr; }

  /// The object; throws MissingObject when it was destroyed or the Ref is empty.
  T* Get() const {
    if (!_life) throw MissingObject("a reference that was never set is used");
    if (!_life->alive) throw MissingObject(_life->description + " was destroyed but is still used");
    return _ptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  /// The object if it is alive, else nullptr.
  T* TryGet() const { return *this ? _ptr : nullptr; }

  bool operator==(const Ref& o) const { return _ptr == o._ptr; }
  bool operator==(const T* p) const { return _ptr == p; }

  T* Raw() const { return _ptr; }
  const std::shared_ptr<Liveness>& LifeRaw() const { return _life; }

 private:
  template <class U>
  static std::shared_ptr<Liveness> LifeOf(U* object) {
    if constexpr (std::is_base_of_v<Tracked, U>) {
      return object->Life();
    } else {
      return object->OwnerLife();  // parts of an object (its Transform) die with it
    }
  }

  T* _ptr = nullptr;
  std::shared_ptr<Liveness> _life;
};

}  // namespace engine
