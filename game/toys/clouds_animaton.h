// Clouds that drift along local x to XExtends, then start over at local x 0
// at a random height within YExtends. Runs only while enabled: the level's
// show and hide steps switch it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "game/toys/cloud.h"

namespace game {

class CloudsAnimaton : public engine::Component {
 public:
  enum class MoveMode : int { Right = 0, Left = 1 };

  std::vector<Cloud> Clouds;
  float YExtends = 0;  // new heights are drawn from -YExtends to YExtends
  float XExtends = 0;  // the local x every cloud drifts to; negated once at start in mode Left
  MoveMode Mode = MoveMode::Right;

  void Start() override;
  void Update() override;

  static void RegisterKind();

 private:
  std::vector<engine::Vector3> _targetPoss;  // entry i: the target of Clouds[i]
};

}  // namespace game

template <>
struct engine::EnumTraits<game::CloudsAnimaton::MoveMode> {
  static constexpr std::string_view names[] = {"Right", "Left"};
};
