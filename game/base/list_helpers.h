// Small operations on lists and vectors, drawing from the engine's random
// source; none of them needs a scene object.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace game {

class ListHelpers {
 public:
  /// Shuffles in place: k is drawn from 0..n-1 before n is lowered, so an
  /// element may stay where it is.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      size_t k = static_cast<size_t>(engine::GlobalRandom().Range(0, static_cast<int>(n)));
      --n;
      std::swap(list[k], list[n]);
    }
  }
  /// A random element. An empty list logs "Empty" and gives a default value.
  template <class T>
  static T Some(const std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Warning("Empty");
      return T{};
    }
    return list[static_cast<size_t>(engine::GlobalRandom().Range(0, static_cast<int>(list.size())))];
  }
  /// The elements of the first list, in order and with repeats, that the second lacks.
  template <class T>
  static std::vector<T> Distinct(const std::vector<T>& firstList, const std::vector<T>& secondList) {
    std::vector<T> result;
    for (const T& item : firstList) {
      if (std::find(secondList.begin(), secondList.end(), item) == secondList.end()) result.push_back(item);
    }
    return result;
  }

  /// The component-wise product of `target` and `mask`.
  static engine::Vector3 Mask(engine::Vector3 target, engine::Vector3 mask) {
    return engine::Vector3::Scale(target, mask);
  }
  static engine::Vector3 Mask(engine::Vector3 target, float x, float y, float z) { return Mask(target, {x, y, z}); }
};

}  // namespace game
