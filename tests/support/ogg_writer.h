// Small Ogg Vorbis files of exact lengths made in the test, as the content
// build makes the game's: several pages, like any clip longer than a blip.
#pragma once

#include <string>

namespace test {

/// The bytes of a mono Ogg Vorbis tone of `seconds` at `rate`, a page for
/// about every 1024 samples.
std::string EncodeOgg(double seconds, int rate = 22050);

}  // namespace test
