/*
 * Slides a strip of panels sideways as an endless carousel and switches the level along with it.
 * InitGamePanels must run first to collect the panels. An arrow press picks the next panel, moves
 * the other panels round when it passes an end, and slides the container; the completion callback
 * then records the new current panel and tidies the strip. Index runs ahead of CurrentPanel while
 * a slide is under way.
 */
#include "game/screens/swipe_script.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "game/base/touch_throttle.h"
#include "game/screens/levels_settings.h"

namespace game {

void SwipeScript::Start() { doSwipe = true; }

engine::RectTransform& SwipeScript::Container() const {
  auto* container = GamePanels->GetComponent<engine::RectTransform>();
  if (!container) throw std::runtime_error("'" + GamePanels->Path() + "' has no rect transform to slide");
  return *container;
}

engine::Transform& SwipeScript::PanelTransform(int index) const {
  // at() throws for an index outside the strip, -1 included, as the cast makes it huge.
  return _panels.at(static_cast<size_t>(index))->GetTransform();
}

void SwipeScript::InitGamePanels() {
  // Emptied first, so that a repeated call doesn't list the panels twice.
  _panels.clear();
  for (engine::RectTransform* panel : GamePanels->GetComponentsInChildren<engine::RectTransform>()) {
    if (panel->Object().CompareTag("Panel")) _panels.emplace_back(panel);
  }
  for (size_t i = 0; i < _panels.size(); ++i) {
    if (_panels[i]->Object().Name() == CurrentPanel->Object().Name()) SetDefaultBg(static_cast<int>(i));
  }
}

int SwipeScript::GetCurrentIndex() const {
  for (size_t i = 0; i < _panels.size(); ++i) {
    if (_panels[i]->Object().Name() == CurrentPanel->Object().Name()) return static_cast<int>(i);
  }
  return -1;
}

void SwipeScript::SetDefaultBg(int index) {
  Object().SendMessage("StopAll");
  LevelsSettings& levels = *LevelsSettings::Instance();
  // The panel's place in the strip serves as the level's index, so both must be in the same order.
  // An index without a level leaves the earlier level current, and DefaultObject then goes to that
  // one.
  levels.SetCurent(index);
  if (Level* level = levels.Curent()) level->DefaultObject();
}

// Prepares a step past either end by lining up the other panels beyond panel `index`, which stays
// put because it is still on show. Returns the place it must take after the slide. With five
// panels, spacing S and panel 4 at 4S, panels 0 to 3 go to 5S to 8S and the result is 9S. With
// panel 0 at 0, panels 1 to 4 go to -4S to -S and the result is -5S. A middle index moves nothing.
engine::Vector3 SwipeScript::SetNewPanelsPositions(int index) {
  const int n = static_cast<int>(_panels.size());
  if (n == 0 || (index != n - 1 && index != 0)) return {};
  const engine::Vector3 at = PanelTransform(index).LocalPosition();
  if (index == n - 1) {
    for (int k = 0; k <= n - 2; ++k) PanelTransform(k).SetLocalPosition({at.x + kSpacing * (k + 1), at.y, at.z});
    return {at.x + kSpacing * n, at.y, at.z};
  }
  for (int k = n - 1; k >= 1; --k) PanelTransform(k).SetLocalPosition({at.x - kSpacing * (n - k), at.y, at.z});
  return {at.x - kSpacing * n, at.y, at.z};
}

void SwipeScript::OnSwipeButtonClick(int side) {
  if (!TouchThrottle::Current().IsTouchable()) return;
  LevelsSettings::Instance()->DressAll(false);
  engine::Vector3 tempPos;
  int tempIndex = -1;
  if (!doSwipe) return;
  const int n = static_cast<int>(_panels.size());
  Index = GetCurrentIndex();
  if (Index < 0) {
    engine::Log::Error(Describe() + ": the current panel is not in the strip; the arrows do nothing");
    return;
  }
  // Presses are ignored from here until the slide completes. Set only after the index check, so a
  // failed lookup doesn't leave the carousel locked.
  doSwipe = false;

  float x = 0;
  if (side == -1 && Index != 0) {
    --Index;
    x = PanelTransform(Index).LocalPosition().x;
  } else if (side == -1) {
    tempIndex = 0;
    tempPos = SetNewPanelsPositions(0);
    // Read after the panels have moved, since the slide must aim at the last panel's new place
    // just left of the first.
    x = PanelTransform(n - 1).LocalPosition().x;
    Index = n - 1;
  } else if (side == 1 && Index == n - 1) {
    tempIndex = n - 1;
    tempPos = SetNewPanelsPositions(n - 1);
    x = PanelTransform(0).LocalPosition().x;
    Index = 0;
  } else if (side == 1) {
    ++Index;
    x = PanelTransform(Index).LocalPosition().x;
  }
  SetDefaultBg(Index);

  // The strip moves against the panel's own offset: a panel at x = 300 comes to the middle when
  // the strip is at -300.
  engine::AnchoredX(Container(), -x, kSlideSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<SwipeScript>(this), side, tempIndex, tempPos, n] {
        self->doSwipe = true;
        self->CurrentPanel = self->_panels.at(static_cast<size_t>(self->Index));
        // tempIndex is still -1 after a step inside the strip, so only a wrap moves the end panel,
        // now out of view, to rejoin the others.
        if ((tempIndex == n - 1 && side == 1) || (tempIndex == 0 && side == -1)) {
          self->PanelTransform(tempIndex).SetLocalPosition(tempPos);
        }
        // Repeated wraps in one direction carry the strip ever further out, where floats grow
        // coarser. This comes last so that the panel just moved is shifted with the rest.
        if (std::fabs(self->CurrentPanel->GetTransform().LocalPosition().x) > kFarthest) self->Recentre();
      });
}

void SwipeScript::Recentre() {
  // Read before the loop, which moves the current panel too. At an offset of 9000 each panel goes
  // back by 9000 and the strip forward by 9000, so nothing shifts on the screen.
  const float offset = CurrentPanel->GetTransform().LocalPosition().x;
  for (const auto& panel : _panels) {
    engine::Transform& transform = panel->GetTransform();
    engine::Vector3 at = transform.LocalPosition();
    transform.SetLocalPosition({at.x - offset, at.y, at.z});
  }
  engine::RectTransform& container = Container();
  engine::Vector2 strip = container.AnchoredPosition();
  container.SetAnchoredPosition({strip.x + offset, strip.y});
}

void SwipeScript::RegisterKind() {
  engine::KindBuilder<SwipeScript>("SwipeScript")
      .Field("GamePanels", &SwipeScript::GamePanels)
      .Field("CurrentPanel", &SwipeScript::CurrentPanel)
      .Operation("InitGamePanels", &SwipeScript::InitGamePanels)
      .Operation("OnSwipeButtonClick", &SwipeScript::OnSwipeButtonClick)
      .Register();
}

}  // namespace game
