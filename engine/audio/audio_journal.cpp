/*
 * Collects audio events in the order they are added and writes them out as a tab-separated table
 * under a header row.
 */
#include "engine/audio/audio_journal.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {
namespace {

const char* EventName(AudioEvent event) {
  switch (event) {
    case AudioEvent::Start: return "start";
    case AudioEvent::Stop: return "stop";
    case AudioEvent::OneShot: return "oneshot";
  }
  return "?";
}

// A tab or line break inside a name would split its row, so each becomes a space: "a\tb" is
// written as "a b".
std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

void AudioJournal::Add(AudioJournalEntry entry) { _entries.push_back(std::move(entry)); }

void AudioJournal::WriteTsv(std::ostream& out) const {
  out << "time\tevent\tsource\tclip\tvolume\n";
  for (const AudioJournalEntry& e : _entries) {
    out << fmt::format("{:.3f}\t{}\t{}\t{}\t{:.3f}\n", e.time, EventName(e.event), OneLine(e.source), OneLine(e.clip),
                       e.volume);
  }
}

}  // namespace engine
