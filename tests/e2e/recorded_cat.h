// The family's recorded cat, end to end: the script lines that record it
// through the grown-up's gate, what the stored recording measures, and the
// checks that a restarted game speaks with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/toyphone_run.h"
#include "engine/audio/loudness.h"

namespace e2e {

/// Script lines that open the recording mode through the gate from the
/// settings panel (it opens by 10.5 s), have the game say the cat, and
/// record it from 12.5 s to 16.5 s, keeping the take at 18.5 s.
std::vector<std::string> RecordTheCat();

struct StoredLine {
  double seconds = 0;
  engine::Loudness loudness;
};

/// The run's stored recording of the English cat; nullopt (and a failure)
/// when it can't be read.
std::optional<StoredLine> StoredCat(const ToyphoneRun& run);

/// Starts the game again, presses the cat and then the cow, and checks that
/// the cat speaks with its recording of `seconds`, its call following by
/// that length, and the cow with its built line.
void ExpectTheRecordedCat(ToyphoneRun& run, double seconds);

}  // namespace e2e
