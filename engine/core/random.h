// The engine's seeded random numbers, identical for the same seed on every
// machine (no library distributions whose results vary between vendors).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  /// A float in [0, 1].
  float Value();
  /// An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// A float in [min, max].
  float Range(float min, float max);

 private:
  uint64_t _state[2];
};

}  // namespace engine
