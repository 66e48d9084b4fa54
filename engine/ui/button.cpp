#include "engine/ui/button.h"

#include "engine/core/engine.h"

namespace engine {

void Button::Click() {
  if (!Interactable()) return;
  for (const Binding& binding : std::vector<Binding>(_onClick)) CallBinding(binding, binding.argument, *this);
  Guard([&] { _clicked.Raise(); }, [&] { return Describe() + " OnClick"; });
}

void Button::OnPointerUp(Vector2, bool overThis) {
  if (overThis) Click();
}

}  // namespace engine
