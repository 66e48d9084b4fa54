/*
 * Encodes a 440 Hz sine wave as a complete Ogg Vorbis file held in a string. The three Vorbis
 * headers go out first; then the samples pass in chunks through analysis, the bitrate stage and
 * the Ogg stream, whose pages are appended to the result. The encoder objects build on one
 * another, so they are cleared in the reverse order of their setup.
 */
#include "support/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace test {
namespace {

// The page points into the stream's own buffers, which later calls reuse, so its bytes are copied
// at once.
void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOgg(double seconds, int rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, 0.4f) != 0) throw std::invalid_argument("no Vorbis for that rate");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing here makes the audio start on a fresh page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  const long frames = std::lround(seconds * rate);
  constexpr long kChunk = 1024;
  // At 0.1 seconds and 22050 Hz, 2205 frames go in as 1024, 1024 and 157; a fourth pass with 0
  // drains the encoder.
  for (long done = 0;;) {
    const long now = std::min(kChunk, frames - done);
    if (now > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(now));
      for (long i = 0; i < now; ++i) buffer[0][i] = 0.3f * std::sin(2 * M_PI * 440 * (done + i) / rate);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(now));  // 0 marks the end
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
      }
    }
    // A page per chunk, so that even a short clip has several.
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
    if (now <= 0) break;
    done += now;
  }
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace test
