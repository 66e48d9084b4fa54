// The music panel: twelve notes of one octave, played at every press however
// fast, each making its note symbol jump and the character look happy.
#pragma once

#include "game/panels/panel_context.h"
#include "game/screens/panel_registry.h"

namespace game {

struct Notes;

class MusicPanelHandler : public PanelHandler {
 public:
  /// `notes` is the dispatcher's field.
  MusicPanelHandler(PanelContext& context, Notes& notes) : PanelHandler(kMusicPanel, context), _notes(notes) {}

  /// Note `index` (0 to 11), without asking the touch throttle (only the
  /// speakers' pulse asks it); any other index is logged and does nothing.
  void Press(int index) override;
  /// Nothing: a note rings out whatever comes next.
  void Reset() override {}

 private:
  Notes& _notes;
};

}  // namespace game
