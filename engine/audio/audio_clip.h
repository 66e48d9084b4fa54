// A sound decoded once into memory: 16-bit mono or stereo samples at the
// clip's own rate, named by its resource path without extension
// ("Voices/ENG/05"). Its length comes from its samples, so it is known
// without a sound card. Where the start must not wait for decoding (the
// browser, whose sound can't play before the first touch anyway), loaded
// clips are decoded when something first asks for their samples or length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// kind_builder.h resolves object references and needs the whole SceneObject.
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"

namespace engine {

class AudioClip {
 public:
  /// `samples` are interleaved when `channels` is 2; channels must be 1 or 2
  /// and `sampleRate` positive.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

  /// The clip at a resource path without extension, trying .ogg then .wav
  /// under the clip root (see clip_files.h). While someone holds a clip, a
  /// second Load of its path gives the same clip without decoding again.
  /// A missing or undecodable clip gives nullptr and one log line.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  /// Decodes `file` (".ogg" or WAV) into a clip called `name`, without the
  /// cache; nullptr and one log line when it can't.
  static std::shared_ptr<AudioClip> Decode(const std::filesystem::path& file, std::string name);
  /// From now on (true), Load only finds the file and the clip decodes it
  /// when its samples, length or format are first asked for; a clip that
  /// then can't be decoded is silent and empty, with one log line. Set back
  /// (false), every clip still held is decoded now, and Load decodes again.
  static void DecodeWhenNeeded(bool later);

  /// Whether the samples are in memory (always, unless loaded to be decoded when needed).
  bool Decoded() const { return _file.empty(); }

  const std::string& Name() const { return _name; }
  /// Seconds, from the frame count and the sample rate.
  float Length() const { return static_cast<float>(static_cast<double>(Frames()) / Ready()._sampleRate); }
  int SampleRate() const { return Ready()._sampleRate; }
  int Channels() const { return Ready()._channels; }
  size_t Frames() const {
    const AudioClip& ready = Ready();  // before the channels are read: decoding may change them
    return ready._samples.size() / static_cast<size_t>(ready._channels);
  }
  const std::vector<int16_t>& Samples() const { return Ready()._samples; }
  /// The bytes of samples that every clip alive in the process holds,
  /// copies included: what the decoded sound costs the heap at this moment,
  /// whichever clips the game has cached.
  static size_t BytesHeld();

  /// The output device's copy in its own format, made on first play and
  /// dropped with the clip.
  mutable std::shared_ptr<void> deviceCopy;

 private:
  /// This clip, its file decoded first when it was loaded to be decoded when needed.
  const AudioClip& Ready() const {
    if (!_file.empty()) DecodeNow();
    return *this;
  }
  void DecodeNow() const;

  // What decoding fills in, from a const accessor.
  std::string _name;
  mutable int _sampleRate;
  mutable int _channels;
  mutable std::vector<int16_t> _samples;
  mutable std::filesystem::path _file;  // still to decode; empty once decoded

  /// Counts its bytes in BytesHeld() while it lives; a copy counts them
  /// again, an assignment moves the count with the samples.
  class Counted {
   public:
    explicit Counted(size_t bytes);
    Counted(const Counted& other) : Counted(other._bytes) {}
    Counted& operator=(const Counted& other);
    ~Counted();

   private:
    size_t _bytes;
  };
  mutable Counted _counted{_samples.capacity() * sizeof(int16_t)};
};

/// Scene files name clips by resource path: "clip": "music/Menu".
template <>
struct AssetLoader<AudioClip> {
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath) { return AudioClip::Load(resourcePath); }
};

}  // namespace engine
