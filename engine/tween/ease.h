// Easing curves: how a tween's progress (0..1 of its time) maps to the
// fraction of the way from its start value to its end value.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The eased fraction for progress t; exactly 0 at t <= 0 and exactly 1 at
/// t >= 1, so every tween lands on its end value. Back and elastic curves
/// overshoot [0, 1] in between.
float Eased(Ease ease, float t);

template <>
struct EnumTraits<Ease> {
  static constexpr std::string_view names[] = {
      "Linear",       "InQuad",    "OutQuad",    "InOutQuad",   "InCubic",   "OutCubic",  "InOutCubic",
      "InQuart",      "OutQuart",  "InOutQuart", "InSine",      "OutSine",   "InOutSine", "InExpo",
      "OutExpo",      "InOutExpo", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic",
      "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce",
  };
};

}  // namespace engine
