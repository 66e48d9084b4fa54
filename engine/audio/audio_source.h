// A component that plays one clip at a time on its object. Whether it plays
// follows game time (a clip that doesn't loop ends once its length has
// passed), so tests and headless runs know what is heard without a sound
// card.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  /// A different clip (or none) stops what the source plays; the same clip
  /// changes nothing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  /// The volume as set, even outside 0..1; the device gets it clamped.
  float Volume() const { return _volume; }
  void SetVolume(float volume) { _volume = volume; }

  bool Loop() const { return _loop; }
  /// Looping turned off while playing lets the current pass finish.
  void SetLoop(bool loop);

  /// Whether the source starts by itself each time it becomes active and
  /// enabled, when it has a clip. On unless set otherwise.
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

  /// Starts the clip from its beginning, cutting off what was playing. With
  /// no clip, or while disabled or inactive, nothing plays and a line is logged.
  void Play();
  /// Stops at once; does nothing when nothing plays.
  void Stop();
  /// From Play until Stop; without Loop, only until game time reaches the
  /// start plus the clip's length.
  bool IsPlaying() const;
  /// Seconds into the clip (within the current pass when looping); 0 when
  /// not playing.
  float Time() const;

  void OnEnable() override;
  /// A source stops when disabled, deactivated or destroyed.
  void OnDisable() override;

 private:
  friend class AudioSystem;

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1;
  bool _loop = false;
  bool _playOnAwake = true;
  bool _playing = false;  // from Play until Stop or until the system sees it end
  double _startTime = 0;
  AudioSystem* _system = nullptr;  // found when enabled; none in a silent engine
  Voice _voice;
  float _deviceVolume = 0;  // what the device was last told
  bool _voiceLoops = false;
  size_t _startEntry = 0;   // its journal entry for the last start
  uint64_t _startStep = 0;  // the audio system's steps before it
  bool _toldNoClip = false;
};

}  // namespace engine
