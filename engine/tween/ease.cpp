#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Each family is written once as its "in" curve; "out" is the same curve
// mirrored in time and value, and "in-out" runs "in" on the first half and
// "out" on the second.
float In(int family, float t) {
  switch (family) {
    case 0: return t * t;
    case 1: return t * t * t;
    case 2: return t * t * t * t;
    case 3: return 1 - std::cos(t * kPi / 2);
    case 4: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case 5: {
      constexpr float c1 = 1.70158f;
      return (c1 + 1) * t * t * t - c1 * t * t;
    }
    case 6: return t <= 0 ? 0 : -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    default: return 1 - OutBounce(1 - t);
  }
}

}  // namespace

float Eased(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  int index = static_cast<int>(ease) - 1;
  if (index < 0 || index >= 24) return t;
  int family = index / 3;
  switch (index % 3) {
    case 0: return In(family, t);
    case 1: return 1 - In(family, 1 - t);
    default: return t < 0.5f ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2;
  }
}

}  // namespace engine
