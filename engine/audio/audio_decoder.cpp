#include "engine/audio/audio_decoder.h"

#include <cstring>
#include <memory>

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include "engine/audio/pcm_convert.h"

namespace engine {
namespace {

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwFile = std::unique_ptr<SDL_RWops, RwCloser>;

DecodedAudio Failure(std::string why) {
  DecodedAudio failed;
  failed.error = std::move(why);
  return failed;
}

/// Native 16-bit samples of `channels` channels, mixed down to stereo when
/// there are more.
DecodedAudio FromPcm(const uint8_t* bytes, size_t size, PcmFormat format) {
  PcmFormat target{AUDIO_S16SYS, format.channels > 2 ? 2 : format.channels, format.rate};
  auto converted = ConvertPcm(bytes, size, format, target);
  if (!converted) return Failure(std::string("unsupported sample format: ") + SDL_GetError());
  DecodedAudio decoded;
  decoded.sampleRate = target.rate;
  decoded.channels = target.channels;
  // Whole frames only: a truncated file may end inside one.
  size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(target.channels);
  if (converted->size() < frameBytes) return Failure("no whole sample in it (cut short?)");
  decoded.samples.resize(converted->size() / frameBytes * target.channels);
  std::memcpy(decoded.samples.data(), converted->data(), decoded.samples.size() * sizeof(int16_t));
  return decoded;
}

/// What is wrong with the layout of a RIFF WAVE file's chunks, or "" when
/// each lies inside the file. SDL allocates what a chunk claims before it
/// reads it, so a damaged length would ask for gigabytes.
std::string WavChunkDamage(SDL_RWops* rw) {
  const Sint64 size = SDL_RWsize(rw);
  Uint8 header[12];
  if (size < 12 || SDL_RWread(rw, header, 1, 12) != 12) return "too short for a WAV file";
  for (Sint64 at = 12; at + 8 <= size;) {
    Uint8 chunk[8];
    if (SDL_RWseek(rw, at, RW_SEEK_SET) < 0 || SDL_RWread(rw, chunk, 1, 8) != 8) return "unreadable";
    const Sint64 length = Sint64{chunk[4]} | Sint64{chunk[5]} << 8 | Sint64{chunk[6]} << 16 | Sint64{chunk[7]} << 24;
    if (length > size - at - 8) {
      return "a chunk of " + std::to_string(length) + " bytes at byte " + std::to_string(at) +
             " runs past the end (cut short?)";
    }
    at += 8 + length + (length & 1);  // chunks are padded to an even length
  }
  return SDL_RWseek(rw, 0, RW_SEEK_SET) < 0 ? "unreadable" : "";
}

DecodedAudio DecodeWav(SDL_RWops* rw) {
  if (std::string damage = WavChunkDamage(rw); !damage.empty()) return Failure(damage);
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 0, &format, &buffer, &length)) return Failure(SDL_GetError());
  DecodedAudio decoded = FromPcm(buffer, length, {format.format, format.channels, format.freq});
  SDL_FreeWAV(buffer);
  return decoded;
}

// Vorbis reads through SDL's files, so packaged resources (Android's assets) work too.
size_t ReadRw(void* into, size_t size, size_t count, void* rw) {
  return SDL_RWread(static_cast<SDL_RWops*>(rw), into, size, count);
}
int SeekRw(void* rw, ogg_int64_t offset, int whence) {
  return SDL_RWseek(static_cast<SDL_RWops*>(rw), offset, whence) < 0 ? -1 : 0;
}
long TellRw(void* rw) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(rw))); }

DecodedAudio DecodeVorbis(SDL_RWops* rw) {
  OggVorbis_File vorbis;
  ov_callbacks callbacks{ReadRw, SeekRw, nullptr, TellRw};
  if (ov_open_callbacks(rw, &vorbis, nullptr, 0, callbacks) < 0) return Failure("not an Ogg Vorbis stream");
  const vorbis_info* info = ov_info(&vorbis, -1);
  if (!info || info->channels < 1 || info->rate < 1) {
    ov_clear(&vorbis);
    return Failure("an Ogg Vorbis stream without channels");
  }
  const int channels = info->channels;
  const long rate = info->rate;
  std::vector<uint8_t> pcm;
  if (ogg_int64_t frames = ov_pcm_total(&vorbis, -1); frames > 0) {
    pcm.reserve(static_cast<size_t>(frames) * sizeof(int16_t) * static_cast<size_t>(channels));
  }
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  char chunk[8192];
  std::string error;
  for (;;) {
    int section = 0;
    long got = ov_read(&vorbis, chunk, sizeof chunk, bigEndian, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the stream; the rest still plays
    if (got < 0) {
      error = "damaged Ogg Vorbis data";
      break;
    }
    const vorbis_info* now = ov_info(&vorbis, section);
    if (!now || now->channels != channels || now->rate != rate) {
      error = "chained streams of different formats";
      break;
    }
    pcm.insert(pcm.end(), chunk, chunk + got);
  }
  ov_clear(&vorbis);
  if (!error.empty()) return Failure(error);
  return FromPcm(pcm.data(), pcm.size(), {AUDIO_S16SYS, channels, static_cast<int>(rate)});
}

}  // namespace

DecodedAudio DecodeAudioFile(const std::filesystem::path& file) {
  RwFile rw(SDL_RWFromFile(file.string().c_str(), "rb"));
  if (!rw) return Failure(SDL_GetError());
  return file.extension() == ".ogg" ? DecodeVorbis(rw.get()) : DecodeWav(rw.get());
}

std::vector<float> DecodedAudio::Mono() const {
  if (channels <= 0) return {};
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  std::vector<float> mono(frames, 0.0f);
  for (size_t i = 0; i < frames; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[i * channels + c] / 32768.0f;
    mono[i] = sum / static_cast<float>(channels);
  }
  return mono;
}

}  // namespace engine
