#include "support/ogg_forge.h"

#include <stdexcept>

namespace test {
namespace {

/// The Ogg page checksum: CRC-32 with the polynomial 0x04c11db7, not
/// reflected, starting at 0, over the page with its checksum field zeroed.
uint32_t PageChecksum(const std::string& page) {
  uint32_t crc = 0;
  for (char c : page) {
    crc ^= static_cast<uint32_t>(static_cast<uint8_t>(c)) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

}  // namespace

std::string WithLastGranule(std::string ogg, uint64_t granule) {
  const size_t last = ogg.rfind("OggS");
  if (last == std::string::npos || last + 27 > ogg.size()) throw std::invalid_argument("no Ogg page");
  for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<char>(granule >> (8 * i) & 0xff);
  for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = 0;
  // The last page runs to the end of a file as the encoder wrote it.
  const uint32_t crc = PageChecksum(ogg.substr(last));
  for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = static_cast<char>(crc >> (8 * i) & 0xff);
  return ogg;
}

}  // namespace test
