// A UI button: a press on it followed by a release over the same button
// clicks it, calling the scene's onClick bindings in order and then the
// OnClick event.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  /// The scene's onClick bindings.
  std::vector<Binding>& Bindings() { return _onClick; }
  /// For code; raised on each click after the bindings.
  Event<>& OnClick() { return _clicked; }
  /// Clicks now, when interactable.
  void Click();

  void OnPointerUp(Vector2 view, bool overThis) override;

 private:
  friend void RegisterUiKinds();

  std::vector<Binding> _onClick;
  Event<> _clicked;
};

}  // namespace engine
