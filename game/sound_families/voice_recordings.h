// The family's own recordings of the voice lines, kept beside the settings
// as voices/LANG/NN.wav: LANG the language the game spoke when the line was
// recorded, NN the line's number in content/voices.tsv (voices/ENG/34.wav
// is the English cat). A recorded line plays instead of the built one for
// its key and language. They are written as the settings are (durably, and
// only by the copy of the game that holds the settings folder), and never
// leave the device unless a grown-up exports them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_take.h"
#include "game/base/local.h"
#include "game/sound_families/voices_controller.h"

namespace game {

/// A line of one language: what a recording is of.
struct RecordedLine {
  game::Local language = game::Local::ENG;
  Voices key = Voices::Purple;

  /// "ENG/34": the recording's place under the voices folder, without extension.
  std::string Name() const;
  /// The line named by a file's place under a voices folder ("ENG/34.wav"),
  /// or why that name names none.
  static std::pair<std::optional<RecordedLine>, std::string> FromFileName(const std::filesystem::path& relative);
};

class VoiceRecordings {
 public:
  /// A stored recording bigger than this is not one of ours.
  static constexpr std::uintmax_t kLargestFile = 4 << 20;

  /// The voices folder beside the settings file; empty where the settings
  /// have no folder.
  static std::filesystem::path Folder();
  static std::filesystem::path FileOf(const RecordedLine& line);

  /// The recording of `line`, or nullptr when there is none. A recording
  /// that can't be played gives nullptr and one log line, and stays as it is.
  static std::shared_ptr<engine::AudioClip> Find(const RecordedLine& line);

  /// Stores a finished take as the recording of `line`, replacing the old
  /// one; "" on success, else why not in a line, the old recording kept.
  /// What stands at the recording's place and is not a plain file is never
  /// written over.
  static std::string Keep(const RecordedLine& line, const engine::VoiceTake& take);
  /// Removes the recording of `line`: the built line plays again.
  static void Erase(const RecordedLine& line);
  /// Removes every recording of every language.
  static void EraseAll();

  /// A finished take as a clip, to hear it back or store it.
  static std::shared_ptr<engine::AudioClip> ClipOf(const engine::VoiceTake& take, std::string name);
  /// The clip name a recording plays under in the audio log ("voices/ENG/34").
  static std::string ClipName(const RecordedLine& line);
};

}  // namespace game
