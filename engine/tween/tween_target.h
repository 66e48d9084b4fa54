// What a tween works on: an identity for finding a target's tweens and the
// target's liveness, so a tween whose target died ends quietly.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class TweenTarget {
 public:
  TweenTarget(const Tracked& target) : _key(&target), _life(target.Life()) {}
  /// A null pointer gives a target that is already dead.
  TweenTarget(const Tracked* target) : _key(target), _life(target ? target->Life() : nullptr) {}
  /// A transform lives and dies with its object.
  TweenTarget(const Transform& target) : _key(&target), _life(target.OwnerLife()) {}
  TweenTarget(const Transform* target) : _key(target), _life(target ? target->OwnerLife() : nullptr) {}
  template <class T>
  TweenTarget(const Ref<T>& target) : _key(KeyOf(target.Raw())), _life(target.LifeRaw()) {}

  const void* Key() const { return _key; }
  bool Alive() const { return _life && _life->alive; }

 private:
  // Keys of Tracked objects are their Tracked part, so a component reached
  // through any of its types is the same target.
  template <class T>
  static const void* KeyOf(const T* raw) {
    if constexpr (std::is_base_of_v<Tracked, T>) {
      return static_cast<const Tracked*>(raw);
    } else {
      return raw;
    }
  }

  const void* _key;
  std::shared_ptr<Liveness> _life;
};

}  // namespace engine
