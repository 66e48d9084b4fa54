// The priority of the thread that mixes the sound. Its buffers last 11.6 ms:
// on a busy machine a mixing thread at normal priority waits behind other
// programs for longer than that, and the sound crackles.
#pragma once

#include <string>

namespace engine {

/// What the mixing thread got.
enum class MixingPriority {
  Unknown,   // it has not mixed yet
  RealTime,  // round-robin or FIFO, from the desktop's RealtimeKit or our own request
  Raised,    // normal scheduling at nice kRaisedNice or lower
  Normal,    // the system allowed nothing better
  Browser,   // the browser mixes on its own audio thread, out of the page's reach
};

/// The nice level asked for when real-time is refused: the sound server's own.
inline constexpr int kRaisedNice = -11;

/// Called on the mixing thread: keeps real-time scheduling when it already
/// has it (SDL asks the desktop's RealtimeKit), else asks the kernel for the
/// lowest real-time priority (allowed to privileged users and members of a
/// real-time audio group; it resets on fork), else for nice kRaisedNice.
/// Linux only; in the browser it says Browser, elsewhere it changes nothing
/// and says Normal.
MixingPriority RaiseMixingThread();

/// "real-time", "raised (nice -11 or lower)", "normal", "the browser's", "not yet known".
std::string MixingPriorityName(MixingPriority priority);

}  // namespace engine
