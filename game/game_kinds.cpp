/*
 * Gathers what the engine needs to know of the game into one GameDescription, and registers the
 * component kinds by calling each group's own function. A new kind has to be reached from
 * RegisterGameKinds() to be registered with the others.
 */
#include "game/game_kinds.h"

#include "game/checks/invariants.h"
#include "game/corner/corner_settings.h"
#include "game/corner/parent_corner.h"
#include "game/corner/wind_down.h"
#include "game/description/help.h"
#include "game/description/key_map.h"
#include "game/description/monkey_targets.h"
#include "game/panels/panel_kinds.h"
#include "game/recording/recording_mode.h"
#include "game/recording/voice_sharing.h"
#include "game/screens/screen_kinds.h"
#include "game/settings/lock_note.h"
#include "game/settings/settings_kinds.h"
#include "game/sound_families/volume_change_listener.h"

namespace game {

void RegisterGameKinds() {
  VolumeChangeListener::RegisterKind();
  RegisterSettingsKinds();
  RecordingEntry::RegisterKinds();
  RegisterScreenAndToyKinds();
  RegisterPanelKinds();
  WindDown::RegisterKind();
  ParentCorner::RegisterKind();
}

std::vector<std::string> SortingLayers() { return {"Background", "Default", "Character", "Foreground", "Effects"}; }

// Entries written with parentheses are built here, when the description is made; those given by
// name, such as TerminalLanguage and TakeOptions, are handed over as functions for the engine to
// call later. Designated initializers must follow the order in which GameDescription declares its
// fields.
engine::GameDescription Description() {
  return {.programName = "toyphone",
          .about = kAbout,
          .moreHelp = kMoreHelp,
          .registerKinds = RegisterGameKinds,
          .firstScene = "First",
          .sortingLayers = SortingLayers(),
          .checkInvariants = InvariantChecker(),
          .lockNote = LockNotePicture,
          .terminalLanguage = TerminalLanguage,
          .russianLines = RussianHelp(),
          .gateNote = GateNotePicture,
          .takeOptions = CornerSettings::TakeOptions,
          .keys = PhoneKeys(),
          .monkey = PhoneMonkeyTargets(),
          .importVoices = ImportVoices,
          .exportVoices = ExportVoices};
}

}  // namespace game
