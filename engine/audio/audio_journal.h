// The record of what was heard: every clip started or stopped on a source
// and every one-shot, at game time. Tests read it; the --audio-log option
// writes it as a table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine {

enum class AudioEvent { Start, Stop, OneShot };

struct AudioJournalEntry {
  double time = 0;  // game time
  AudioEvent event = AudioEvent::Start;
  std::string source;  // the source object's path; "@(x, y, z)" for a one-shot
  std::string clip;    // resource path without extension
  float volume = 0;    // as the device got it, 0..1

  bool operator==(const AudioJournalEntry&) const = default;
};

class AudioJournal {
 public:
  void Add(AudioJournalEntry entry);
  /// Changes the volume of the entry at `index` (of Entries()), if any.
  void SetVolume(size_t index, float volume) {
    if (index < _entries.size()) _entries[index].volume = volume;
  }
  const std::vector<AudioJournalEntry>& Entries() const { return _entries; }
  void Clear() { _entries.clear(); }

  /// Tab-separated with the header "time event source clip volume"; time and
  /// volume with 3 decimals, events "start", "stop", "oneshot". Tabs and
  /// line breaks inside names become spaces, so every entry stays one line.
  void WriteTsv(std::ostream& out) const;

 private:
  std::vector<AudioJournalEntry> _entries;
};

}  // namespace engine
