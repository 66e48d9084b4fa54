// What a panel handler may use of the button dispatcher: the level the
// carousel shows, the reset, the one pending follow-up and the idle prompt.
// The dispatcher is its one implementation, and the handlers are parts of
// the dispatcher: they live and die with it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace game {

struct Level;
struct PanelRow;

class PanelContext {
 public:
  using Action = std::function<void()>;

  /// The level of the panel the carousel shows. During a slide that is
  /// still the old panel's level while the new one is already current, so a
  /// note played as its panel slides away cheers its own character. Throws
  /// std::runtime_error while no panel is shown.
  virtual Level& ShownLevel() = 0;
  /// Ends the reaction in progress (the dispatcher's StopAll), asking every
  /// handler's Reset.
  virtual void StopAll() = 0;
  /// Runs `action` after `delay` seconds of game time as the pending
  /// follow-up, which the next reset or a rainbow tap cancels; one
  /// scheduled before it is no longer pending but still runs.
  virtual void FollowUp(float delay, Action action) = 0;
  /// The idle prompt waits until the dispatcher's WaitTime after a sound of
  /// `length` seconds started now has ended.
  virtual void PostponePrompt(float length) = 0;
  /// The dispatcher as log lines name it.
  virtual std::string Describe() const = 0;
  /// The dispatcher's lifetime, which its handlers share.
  virtual const std::shared_ptr<engine::Liveness>& OwnerLife() const = 0;

 protected:
  ~PanelContext() = default;
};

/// The base of the panel handlers: the panel's row and the context they are
/// given. An engine::Ref to a handler, held by a follow-up or an animation
/// event, tests false once the dispatcher is destroyed.
class PanelHandler {
 public:
  PanelHandler(const PanelRow& row, PanelContext& context) : _context(context), _row(row) {}
  PanelHandler(const PanelHandler&) = delete;
  PanelHandler& operator=(const PanelHandler&) = delete;

  /// The panel this handler serves.
  const PanelRow& Row() const { return _row; }
  /// Game button `index` of its panel.
  virtual void Press(int index) = 0;
  /// Stops what the panel's reaction still has going; every reset (the
  /// context's StopAll) asks each handler in turn, whichever panel is shown.
  virtual void Reset() = 0;

  const std::shared_ptr<engine::Liveness>& OwnerLife() const { return _context.OwnerLife(); }

 protected:
  ~PanelHandler() = default;

  PanelContext& _context;

 private:
  const PanelRow& _row;
};

}  // namespace game
