// The audio subsystem, stepped in the frame's Audio phase: it ends sources
// and one-shots whose clips have run out by game time, hands volume changes
// to the device, and keeps the journal of what was heard.
#pragma once

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_journal.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class AudioSystem : public System {
 public:
  /// `device` must outlive the engine: sources still stop on it when the
  /// engine shuts down.
  explicit AudioSystem(AudioDevice& device) : _device(device) {}

  void Step() override;

  AudioDevice& Device() const { return _device; }

  /// Starts, stops (only of a source that was playing: Stop, a new clip,
  /// Play again, disabling or destroying it) and one-shots. A clip that ends
  /// by itself writes nothing: its start and length tell when.
  const AudioJournal& Journal() const { return _journal; }
  AudioJournal& Journal() { return _journal; }
  void WriteJournalTsv(std::ostream& out) const { _journal.WriteTsv(out); }

  /// Every enabled source on an active object, in the order they became so.
  const std::vector<AudioSource*>& ActiveSources() const { return _sources; }
  /// One-shots whose clips have not ended by game time.
  size_t OneShotsPlaying() const;

  /// See PlayClipAtPoint.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, Vector3 position, float volume);

  /// A muted start (--mute) holds every volume channel of the game silent
  /// while the device stays open, until the player sets that channel again.
  /// Channels are the game's names for its volumes.
  void HoldSilent() { _heldSilent = true; }
  bool HeldSilent(std::string_view channel) const;
  void ReleaseSilence(std::string_view channel);

 private:
  friend class AudioSource;

  struct OneShot {
    Voice voice;
    double end = 0;
    std::shared_ptr<AudioClip> clip;  // the device's copy lives while it sounds
  };

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Started(AudioSource& source);
  void Stopped(AudioSource& source, bool audible);
  void Note(AudioEvent event, std::string source, const AudioClip& clip, float volume);

  AudioDevice& _device;
  AudioJournal _journal;
  uint64_t _steps = 0;  // Step calls so far
  std::vector<AudioSource*> _sources;
  std::vector<OneShot> _oneShots;
  bool _heldSilent = false;
  std::set<std::string, std::less<>> _released;  // channels set again since a muted start
};

/// Puts an AudioSystem on `engine`'s Audio phase, playing on `device`
/// (which must outlive the engine). Install it before loading scenes: a
/// source finds the system when it is enabled.
AudioSystem& InstallAudio(Engine& engine, AudioDevice& device);

/// Plays `clip` once at `position` on a temporary voice of its own that ends
/// with the clip, at `volume` (0..1 at the device), beside whatever sources
/// play. Without a clip it logs a line; without an audio system it is silent.
void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1);

/// The current engine's AudioSystem::HeldSilent; false without one.
bool HeldSilent(std::string_view channel);
/// The current engine's AudioSystem::ReleaseSilence, if it has one.
void ReleaseSilence(std::string_view channel);
/// Whether the current engine's sound can be heard (AudioDevice::HasOutput).
bool HasSoundOutput();

}  // namespace engine
