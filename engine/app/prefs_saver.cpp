/*
 * Checks the open preferences on each step and flushes unsaved changes when the pointer is up or
 * the wait is over.
 */
#include "engine/app/prefs_saver.h"

#include "engine/platform/prefs.h"

namespace engine {

void PrefsSaver::Step() {
  Prefs* prefs = Prefs::Opened();
  if (!prefs || !prefs->Unsaved()) {
    _waitingSince.reset();
    _failed = false;
    return;
  }
  const double now = GameTime();
  if (!_waitingSince) _waitingSince = now;
  const bool due = now - *_waitingSince >= kLongestWait;
  if (!due && (_failed || _pointerDown())) return;
  prefs->Flush();
  _failed = prefs->Unsaved();
  // After a failed write the wait restarts from now, and _failed blocks further tries until
  // kLongestWait has passed.
  _waitingSince = _failed ? std::optional<double>(now) : std::nullopt;
}

PrefsSaver& InstallPrefsSaver(Engine& engine, std::function<bool()> pointerDown) {
  return engine.AddSystem(Phase::Render, std::make_unique<PrefsSaver>(std::move(pointerDown)));
}

}  // namespace engine
