#include "engine/audio/audio_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include "engine/audio/pcm_convert.h"
#include "engine/platform/bounded_file.h"

namespace engine {
namespace {

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwFile = std::unique_ptr<SDL_RWops, RwCloser>;

// Bigger than ten minutes of 48 kHz stereo WAV; a bigger file is no clip
// of the game's, and reading it whole would cost its size in memory.
constexpr std::uintmax_t kMaxClipBytes = 128u << 20;
// The game's longest clip (a level's music) lasts well under a minute.
constexpr double kMaxClipSeconds = 600;
constexpr long kLowestRate = 8000;
constexpr long kHighestRate = 192000;

/// What is wrong with the rate and the length (in frames) a clip's header
/// claims, or "" when a clip may have them: a rate of 1 Hz would make a
/// few bytes last hours, and a forged length would reserve terabytes.
std::string ClaimDamage(long rate, double frames) {
  if (rate < kLowestRate || rate > kHighestRate) {
    return "a rate of " + std::to_string(rate) + " Hz (a clip has " + std::to_string(kLowestRate) + " to " +
           std::to_string(kHighestRate) + ")";
  }
  if (frames / static_cast<double>(rate) > kMaxClipSeconds) {
    return "it claims " + std::to_string(static_cast<long long>(frames / static_cast<double>(rate))) +
           " s, longer than a clip may last (" + std::to_string(static_cast<int>(kMaxClipSeconds)) + " s)";
  }
  return "";
}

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
  const double frameBytes = std::max(1, SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels);
  std::string damage = ClaimDamage(format.freq, length / frameBytes);
  DecodedAudio decoded =
      damage.empty() ? FromPcm(buffer, length, {format.format, format.channels, format.freq}) : Failure(damage);
  SDL_FreeWAV(buffer);
  return decoded;
}

/// Where the Ogg pages in `bytes` end: the first byte that doesn't start a
/// whole page, or the size.
size_t OggPagesEnd(const std::vector<uint8_t>& bytes) {
  constexpr size_t kHeader = 27;  // up to the segment table, whose length is its last byte
  size_t at = 0;
  while (at + kHeader <= bytes.size() && std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
    const size_t segments = bytes[at + kHeader - 1];
    if (at + kHeader + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[at + kHeader + i];
    if (at + kHeader + segments + body > bytes.size()) break;
    at += kHeader + segments + body;
  }
  return at;
}

/// Cuts zero bytes after the last whole page: libvorbisfile looks for the
/// last page by reading back through them, which takes time quadratic in
/// their length (a 64 MB zero tail, seconds). Returns how many were cut.
size_t CutZeroTail(std::vector<uint8_t>& bytes) {
  const size_t end = OggPagesEnd(bytes);
  if (end == 0 || std::any_of(bytes.begin() + static_cast<ptrdiff_t>(end), bytes.end(), [](uint8_t b) { return b; })) {
    return 0;
  }
  const size_t cut = bytes.size() - end;
  bytes.resize(end);
  return cut;
}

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
  // The length its last page claims, which the pages' own data is held to below.
  const ogg_int64_t claimed = ov_pcm_total(&vorbis, -1);
  if (std::string damage = ClaimDamage(rate, static_cast<double>(std::max<ogg_int64_t>(claimed, 0))); !damage.empty()) {
    ov_clear(&vorbis);
    return Failure(damage);
  }
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
  const size_t mostBytes = static_cast<size_t>(kMaxClipSeconds * static_cast<double>(rate)) * frameBytes;
  std::vector<uint8_t> pcm;
  if (claimed > 0) pcm.reserve(static_cast<size_t>(claimed) * frameBytes);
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
    if (pcm.size() + static_cast<size_t>(got) > mostBytes) {
      error = "its pages hold more than " + std::to_string(static_cast<int>(kMaxClipSeconds)) + " s of sound";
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
  FileBytes read = ReadBoundedFile(file, kMaxClipBytes);
  if (!read.Ok()) return Failure("it " + read.error);
  const bool ogg = file.extension() == ".ogg";
  const size_t cut = ogg ? CutZeroTail(read.bytes) : 0;
  // Decoders read through SDL's files, so a clip in memory and a packaged
  // resource read the same way.
  RwFile rw(SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size())));
  if (!rw) return Failure(SDL_GetError());
  try {
    DecodedAudio decoded = ogg ? DecodeVorbis(rw.get()) : DecodeWav(rw.get());
    if (decoded.Ok() && cut > 0)
      decoded.warning = std::to_string(cut) + " zero bytes after its last page were left out";
    return decoded;
  } catch (const std::bad_alloc&) {
    return Failure("not enough memory to decode it");
  }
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
