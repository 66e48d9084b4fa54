// What a game hands the engine's program: its name, its component kinds and
// first scene, its sorting layers, its invariants, and the objects of its
// scenes that keyboard play and the monkey press. The engine names no object
// of any game; everything it presses by name comes from here.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app/options.h"
#include "engine/app/terminal_text.h"

namespace engine {

/// One object a key presses.
struct KeyTarget {
  std::string object;       // the name of the object tapped
  bool underPanel = false;  // found only under a panel of the game (KeyMap::panelTag, panelNames)
};

/// What keyboard play presses: key names as FoldKeyName gives them ("Q",
/// "7", "LEFT"; a keypad digit counts as its digit) to their targets.
struct KeyMap {
  std::map<std::string, KeyTarget> keys;
  std::string panelTag;                 // objects with this tag are panels
  std::vector<std::string> panelNames;  // and so are objects with these names
};

/// The scene objects the monkey treats apart from the rest.
struct MonkeyTargets {
  struct Named {
    std::string name;
    int weight = 1;  // how often, against the others' weights
  };
  std::string quit;                     // leaves the program: never pressed, nor anything near it, without the lock
  std::vector<std::string> gated;       // behind the grown-up's gate: held long, often, under the lock
  std::vector<std::string> byNameOnly;  // left out of the random presses on what is shown
  std::vector<Named> named;             // pressed by name
  std::vector<std::string> arrows;      // pressed again and again in a run
  std::vector<std::string> sliders;     // dragged
  // The scene at whose start memory is measured (its first frame, when the
  // scene before it is gone and it is all loaded: the steadiest moment the
  // game has); empty: every second, whatever is shown.
  std::string memoryScene;
};

struct GameDescription {
  std::string programName = "game";        // begins every message to the person at the keyboard
  std::string about;                       // --help: what the game is, a line
  std::string moreHelp;                    // --help: the game's closing lines
  std::function<void()> registerKinds;     // registers the game's component kinds
  std::string firstScene;                  // the scene the program opens on
  std::vector<std::string> sortingLayers;  // back to front; empty: "Default" only
  // The game's invariants, checked after every frame of a monkey run: ""
  // while they hold, else one line saying what broke. May be empty.
  std::function<std::string()> checkInvariants;
  // The picture of the toddler lock's note to grown-ups in the game's
  // language now ("pictures/ui/lock_note_en"). May be empty: an English note.
  std::function<std::string()> lockNote;
  // The language of the terminal's lines, as the game picks one for a first
  // run: "ru" for Russian, else English. May be empty: English.
  std::function<std::string()> terminalLanguage;
  // The game's own terminal lines (`about`, `moreHelp`) in Russian.
  std::vector<TranslatedLine> russianLines;
  // The picture of the grown-up's gate's second step ("touch 1, 2, 3") in
  // the game's language now. May be empty: an English note.
  std::function<std::string()> gateNote;
  // Takes what the command line asks of the game for this run (--play-limit,
  // --rest-after), once the engine and its systems are there and before the
  // first scene loads. May be empty.
  std::function<void(const AppOptions&)> takeOptions;
  KeyMap keys;
  MonkeyTargets monkey;
  // Commands run instead of the game, once the settings folder is chosen
  // (--import-voices DIR, --export-voices DIR): they report on stdout and
  // return the exit status. May be empty: the option is refused.
  std::function<int(const std::filesystem::path&)> importVoices;
  std::function<int(const std::filesystem::path&)> exportVoices;
};

}  // namespace engine
