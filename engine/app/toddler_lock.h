// The toddler lock's way out and its sign. While the lock is on, keys and
// the window's close button stay in the game (the window loop grabs them);
// a grown-up ends the program by holding Escape alone for three seconds or
// by typing the word "quit", as a small note in the top-left corner says.
// The gestures live here, on the engine's keys and clock, so headless runs
// can test them.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/draw_list.h"

namespace engine {

class InputRouter;
class RenderSystem;

class ToddlerLock : public System {
 public:
  static constexpr double kHoldSeconds = 3;
  static constexpr std::string_view kWord = "quit";
  static constexpr std::string_view kHint = "hold Esc or type quit";

  /// Listens to the router's keys; with a render system, shows the hint on
  /// its screen layer. Both must live as long as the lock (the engine owns all three).
  ToddlerLock(InputRouter& router, RenderSystem* render);

  /// Ends the program (Engine::Quit) once Escape has been the only key held
  /// for kHoldSeconds of game time; typing the word ends it at once.
  void Step() override;

 private:
  void OnKey(const KeyEvent& key);
  void DrawHint(DrawList& list) const;
  void Leave(const std::string& how);

  std::set<std::string, std::less<>> _held;  // folded key names
  std::optional<double> _escapeAloneSince;
  std::string _typed;  // the last letters typed, at most as many as the word has
  std::shared_ptr<Texture> _hint;
};

/// Adds the lock to the engine at Phase::Input, after the input router
/// (which must be installed), with its hint on the render system if there is one.
ToddlerLock& InstallToddlerLock(Engine& engine);

}  // namespace engine
