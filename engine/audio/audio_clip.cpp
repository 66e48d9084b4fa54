#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cassert>
#include <unordered_map>
#include <utility>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/clip_files.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

// Clips are let go on the mixing thread too.
std::atomic<size_t> bytesHeld{0};
bool decodeWhenNeeded = false;
// Every clip loaded and still held, by file: a second Load of a file gives the
// same clip. Weak, so a clip nobody plays any more gives its memory back; by
// file, so a clip held from another resource root is never handed out.
std::unordered_map<std::string, std::weak_ptr<AudioClip>> loaded;

}  // namespace

AudioClip::Counted::Counted(size_t bytes) : _bytes(bytes) { bytesHeld += bytes; }

AudioClip::Counted& AudioClip::Counted::operator=(const Counted& other) {
  bytesHeld += other._bytes;
  bytesHeld -= _bytes;
  _bytes = other._bytes;
  return *this;
}

AudioClip::Counted::~Counted() { bytesHeld -= _bytes; }

size_t AudioClip::BytesHeld() { return bytesHeld; }

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {
  assert((channels == 1 || channels == 2) && sampleRate > 0);
  // A release build keeps going with a clip that is at least well formed.
  if (_channels != 1 && _channels != 2) _channels = 1;
  // Length() divides by this rate and Frames() by the channel count, so neither may stay zero.
  if (_sampleRate <= 0) _sampleRate = 22050;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::filesystem::path& file, std::string name) {
  DecodedAudio decoded = DecodeAudioFile(file);
  if (!decoded.Ok()) {
    Log::Warning("audio: can't decode '" + file.string() + "': " + decoded.error);
    return nullptr;
  }
  if (!decoded.warning.empty()) Log::Warning("audio: '" + file.string() + "': " + decoded.warning);
  return std::make_shared<AudioClip>(std::move(name), decoded.sampleRate, decoded.channels, std::move(decoded.samples));
}

void AudioClip::DecodeWhenNeeded(bool later) {
  decodeWhenNeeded = later;
  if (later) return;
  for (const auto& [file, held] : loaded) {
    if (auto clip = held.lock()) clip->Ready();
  }
}

void AudioClip::DecodeNow() const {
  const std::filesystem::path file = std::exchange(_file, {});
  if (auto decoded = Decode(file, _name)) {
    _sampleRate = decoded->_sampleRate;
    _channels = decoded->_channels;
    _samples = std::move(decoded->_samples);
    _counted = Counted(_samples.capacity() * sizeof(int16_t));
  }
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  auto file = FindClipFile(resourcePath);
  if (!file) {
    Log::Warning("audio: no clip '" + resourcePath + "' (.ogg or .wav) under '" + ResourceRoot().string() + "'");
    return nullptr;
  }
  if (auto it = loaded.find(file->string()); it != loaded.end()) {
    if (auto clip = it->second.lock()) return clip;
  }
  std::shared_ptr<AudioClip> clip;
  if (decodeWhenNeeded) {
    // Silent and empty until decoded: what a clip that then can't be is.
    clip = std::make_shared<AudioClip>(resourcePath, 22050, 1, std::vector<int16_t>{});
    clip->_file = *file;
  } else {
    clip = Decode(*file, resourcePath);
  }
  if (clip) loaded[file->string()] = clip;
  return clip;
}

}  // namespace engine
