/*
 * Expands a 64-bit seed into two state words and steps them for 32-bit draws, which Value and both
 * Range overloads scale to their intervals.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
  _state[0] = SplitMix(seed);
  _state[1] = SplitMix(seed);
}

uint32_t Random::NextU32() {
  // xorshift128+
  uint64_t s1 = _state[0];
  const uint64_t s0 = _state[1];
  _state[0] = s0;
  s1 ^= s1 << 23;
  _state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((_state[1] + s0) >> 32);
}

float Random::Value() { return static_cast<float>(NextU32()) / 4294967295.0f; }

int Random::Range(int minInclusive, int maxExclusive) {
  // Returns before drawing, so an empty range doesn't advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracted in 64 bits because the difference can exceed an int. The high half of draw * span
  // lies in [0, span): draw 0x80000000 with span 10 gives 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>((static_cast<uint64_t>(NextU32()) * span) >> 32);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
