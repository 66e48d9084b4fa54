/*
 * Checks that ConvertPcm refuses a buffer too large for one conversion, returning nothing and
 * leaving the reason in SDL's error text.
 */
#include "engine/audio/pcm_convert.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConvertPcm, SamplesTooManyToConvertAtOnceAreRefusedWithTheReason) {
  // Never read: the size is refused first.
  const uint8_t sample[2] = {};
  SDL_ClearError();
  // 2^31 bytes is one more than a signed 32-bit int can hold.
  auto converted = engine::ConvertPcm(sample, size_t{1} << 31, {AUDIO_S16SYS, 1, 22050}, {AUDIO_S16SYS, 2, 48000});
  EXPECT_FALSE(converted);
  EXPECT_NE(std::string(SDL_GetError()).find("more than can be converted at once"), std::string::npos)
      << SDL_GetError();
}

}  // namespace
