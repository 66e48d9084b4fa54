/*
 * Checks decoding of pictures from bytes and loading of them by resource path. Pictures are made
 * in memory with SDL, encoded, and then used as they are or damaged at chosen offsets, so no
 * picture files need to be kept with the tests. The decoding tests clear the log before each bad
 * input, because they count its lines as well as expecting a null sprite. The loading tests write
 * the same bytes into a temporary resource folder with a small manifest, which the fixture builds
 * and removes around each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/picture_loader.h"

namespace {

using Bytes = std::vector<uint8_t>;

/// A 4 x 2 picture: the top row red, the bottom row half-transparent green.
SDL_Surface* TestPicture() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  // The pitch is in bytes and may include padding, so the second row is found through it and not
  // through the width.
  int stride = surface->pitch / 4;
  for (int x = 0; x < 4; ++x) {
    pixels[x] = 0xFFFF0000;
    pixels[stride + x] = 0x8000FF00;
  }
  return surface;
}

/// The picture encoded by `save` (IMG_SavePNG_RW or IMG_SaveJPG_RW) in memory.
template <class Save>
Bytes Encode(SDL_Surface* surface, Save save) {
  // The encoding has to fit in these 64 KiB. Even the 600 x 600 picture used further down does, as
  // it is one flat colour and compresses well.
  Bytes bytes(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  // `save` must leave the stream open, which the callers ask for with their 0 argument: its
  // position is still needed to learn how many bytes were written.
  save(surface, rw);
  bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  // The surface passed in is used up here, so callers can hand over a fresh one and must not touch
  // it afterwards.
  SDL_FreeSurface(surface);
  return bytes;
}

Bytes Png() {
  return Encode(TestPicture(), [](SDL_Surface* s, SDL_RWops* rw) { IMG_SavePNG_RW(s, rw, 0); });
}

TEST(DecodeImage, DecodesAPngWithItsAlphaAndThePivotGiven) {
  auto sprite = engine::DecodeImage(Png(), {0.5f, 0});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 4);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_EQ(sprite->texture->pixels[0], 0xFFFF0000u);
  // Texel 4 is the first of the second row, as rows of 4 follow each other without padding. Its
  // colour stays at full strength beside the alpha of 0x80.
  EXPECT_EQ(sprite->texture->pixels[4], 0x8000FF00u);
  EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0));
  EXPECT_FLOAT_EQ(sprite->Size().x, 0.04f);
}

TEST(DecodeImage, DecodesAJpeg) {
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(red, nullptr, 0xFFFF0000);
  auto sprite = engine::DecodeImage(Encode(red, [](SDL_Surface* s, SDL_RWops* rw) { IMG_SaveJPG_RW(s, rw, 0, 95); }));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 16);
  // JPEG is lossy, so the red is checked within a range where the PNG test asks for exact values.
  EXPECT_GT((sprite->texture->pixels[0] >> 16) & 0xFF, 240u);
  EXPECT_LT((sprite->texture->pixels[0] >> 8) & 0xFF, 16u);
}

TEST(DecodeImage, BrokenBytesGiveNothingAndOneLogLine) {
  Bytes png = Png();
  // The 40 bytes hold the signature and the whole header chunk (8 + 25 = 33) and stop 7 bytes into
  // the next chunk.
  for (const Bytes& broken : {Bytes{}, Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
                              Bytes(png.begin(), png.begin() + 40)}) {
    engine::Log::Clear();
    EXPECT_EQ(engine::DecodeImage(broken), nullptr) << broken.size() << " bytes";
    EXPECT_EQ(engine::Log::Entries().size(), 1u) << broken.size() << " bytes";
    EXPECT_TRUE(engine::Log::Contains("could not decode a picture"));
  }
}

// Where each chunk's length field is in a PNG: 8 bytes of signature, then
// length, type, data and checksum, chunk after chunk.
std::vector<size_t> ChunkStarts(const Bytes& png) {
  std::vector<size_t> starts;
  // A chunk takes 12 bytes besides its data, so the walk stops once fewer are left. The length is
  // big-endian. In a fresh PNG the first start is 8 and, after the 13 data bytes of the header,
  // the second is 8 + 12 + 13 = 33.
  for (size_t at = 8; at + 12 <= png.size();) {
    starts.push_back(at);
    at += 12 + (size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3]);
  }
  return starts;
}

TEST(DecodeImage, AChunkLengthPastTheEndEndsWithNoPictureAndOneLogLine) {
  // With a bKGD chunk after the header, as the game's pictures have: a
  // length of 131078 there once kept libpng reading for ever.
  Bytes png = Png();
  const uint8_t background[] = {0, 0, 0, 6, 'b', 'K', 'G', 'D', 0, 0, 0, 0, 0, 0, 0xf9, 0x43, 0xbb, 0x7f};
  // Offset 33 is just behind the header chunk, the first place where another chunk may stand.
  png.insert(png.begin() + 33, std::begin(background), std::end(background));
  ASSERT_NE(engine::DecodeImage(png), nullptr) << "the picture as made";
  for (size_t start : ChunkStarts(png)) {
    // 131078 is 0x00020006, the inserted chunk's own length of 6 with one bit more. The largest
    // value would wrap in 32-bit sums: start + 12 + 0xffffffff comes out as start + 11, which
    // looks as if it fitted.
    for (uint32_t length : {uint32_t{131078}, static_cast<uint32_t>(png.size()), uint32_t{0x7fffffff}, ~uint32_t{0}}) {
      Bytes damaged = png;
      for (int i = 0; i < 4; ++i) damaged[start + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
      engine::Log::Clear();
      EXPECT_EQ(engine::DecodeImage(damaged), nullptr) << "chunk at " << start << ", length " << length;
      EXPECT_EQ(engine::Log::Entries().size(), 1u) << "chunk at " << start << ", length " << length;
      EXPECT_TRUE(engine::Log::Contains("runs past the end")) << "chunk at " << start << ", length " << length;
    }
  }
}

TEST(DecodeImage, AChunkEndingAFewBytesPastTheFileEndsWithNoPictureAndOneLogLine) {
  // The end chunk, which a walk that forgot the 4-byte checksum would take
  // whole: its data claimed 1 to 4 bytes long, or its checksum cut short.
  const Bytes png = Png();
  const size_t end = ChunkStarts(png).back();
  for (uint8_t past = 1; past <= 4; ++past) {
    Bytes claimed = png;
    // The end chunk has no data, so its length is zero and this lowest byte alone sets the claim.
    // With `past` = 1 it asks for 13 bytes where 12 are left.
    claimed[end + 3] = past;
    const Bytes cut(png.begin(), png.end() - past);
    for (const Bytes& damaged : {claimed, cut}) {
      engine::Log::Clear();
      EXPECT_EQ(engine::DecodeImage(damaged), nullptr) << int{past} << " bytes past";
      EXPECT_EQ(engine::Log::Entries().size(), 1u) << int{past} << " bytes past";
    }
  }
}

TEST(DecodeImage, OnlyPngAndJpegOfAShowableSizeAreDecoded) {
  Bytes hugePng = Png();
  // Width and height are the header's first two fields, at 16 to 19 and 20 to 23. The header's
  // checksum is left as it was, so the size has to be refused before the checksum is what fails.
  for (size_t i = 16; i < 24; ++i) hugePng[i] = i % 4 < 2 ? 0 : 0xff;  // 65535 x 65535
  Bytes hugeJpeg{0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 0x08, 0xff, 0xff, 0xff, 0xff, 0x03, 0, 0, 0, 0, 0, 0};
  Bytes bitmap{'B', 'M', 0x4e, 0x47, 0x3c, 0x73, 0x76, 0x67, 0x08, 0, 0, 0, 0, 0, 0x0d, 0x49, 0x48, 0x44, 0x30};
  const std::pair<const char*, Bytes> cases[] = {
      {"too big", hugePng}, {"too big", hugeJpeg}, {"not a PNG or JPEG", bitmap}};
  for (const auto& [message, bytes] : cases) {
    engine::Log::Clear();
    EXPECT_EQ(engine::DecodeImage(bytes), nullptr) << message;
    EXPECT_EQ(engine::Log::Entries().size(), 1u) << message;
    EXPECT_TRUE(engine::Log::Contains(message)) << message;
  }
}

class PictureFiles : public ::testing::Test {
 protected:
  PictureFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "toyphone-pictures-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a string that
    // can be changed.
    _root = mkdtemp(pattern.data());
    std::filesystem::create_directories(_root / "pictures" / "ui");
    Bytes png = Png();
    // Both files hold the same picture, but only the knob gets a manifest row. Each stream is a
    // temporary that closes at the end of its statement, so the files are complete before a test
    // loads them.
    std::ofstream(_root / "pictures" / "ui" / "knob.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(_root / "pictures" / "ui" / "plain.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(_root / "pictures" / "pictures.tsv")
        << "# comment\npath\twidth\theight\tpivot_x\tpivot_y\tsource\twhat\n"
        << "ui/knob\t4\t2\t0.25\t1.5\tui/knob.svg\ta knob\n";
    setenv("TOYPHONE_RESOURCES", _root.c_str(), 1);
  }
  ~PictureFiles() override { std::filesystem::remove_all(_root); }

  std::filesystem::path _root;
};

TEST_F(PictureFiles, LoadsByResourcePathWithTheManifestsPivot) {
  auto knob = engine::AssetLoader<engine::Sprite>::Load("pictures/ui/knob");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->pivot, engine::Vector2(0.25f, 1.5f));
  EXPECT_EQ(knob->texture->name, "pictures/ui/knob");
  auto plain = engine::AssetLoader<engine::Sprite>::Load("pictures/ui/plain");
  ASSERT_NE(plain, nullptr);
  // Without a manifest row the pivot falls back to the middle.
  EXPECT_EQ(plain->pivot, engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(engine::AssetLoader<engine::Sprite>::Load("pictures/ui/knob"), knob) << "shared while in use";
}

TEST_F(PictureFiles, AHugePictureFileIsRefusedBeforeItIsRead) {
  engine::SetResourceRoot(_root);
  const std::filesystem::path file = _root / "pictures" / "ui" / "huge.png";
  Bytes png = Png();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Sparse: 1 GiB that costs no disk, and would cost 1 GiB of memory read whole.
  std::filesystem::resize_file(file, uintmax_t{1} << 30);
  engine::Log::Clear();
  EXPECT_EQ(engine::AssetLoader<engine::Sprite>::Load("pictures/ui/huge"), nullptr);
  EXPECT_EQ(engine::Log::Entries().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("is too big (1073741824 bytes"));
  engine::SetResourceRoot({});
}

TEST_F(PictureFiles, ABackdropThatCantBeDecodedIsToldOnceARun) {
  engine::SetResourceRoot(_root);
  // Big enough to be decoded when first drawn, its data damaged inside.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  Bytes png = Encode(surface, [](SDL_Surface* s, SDL_RWops* rw) { IMG_SavePNG_RW(s, rw, 0); });
  // The search text leaves out the literal's closing zero byte, which isn't part of the chunk's
  // type.
  const auto data = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(data, png.end());
  // The match starts at the 4-byte type, so index 8 is the fifth byte of the compressed data.
  // Lengths and header stay right, and only decoding the data can find the damage.
  data[8] ^= 0x5a;
  std::ofstream(_root / "pictures" / "ui" / "backdrop.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  engine::Log::Clear();
  for (int visit = 0; visit < 3; ++visit) {
    // A visit loads it, draws it (or nothing), and lets it go with its scene.
    if (auto backdrop = engine::AssetLoader<engine::Sprite>::Load("pictures/ui/backdrop")) {
      EXPECT_FALSE(backdrop->texture->HasPixels()) << "visit " << visit;
    }
  }
  int told = 0;
  // Only lines naming this picture are counted, so three visits must add up to one line even
  // though no visit keeps the sprite for the next.
  for (const engine::LogEntry& e : engine::Log::Entries()) told += e.text.find("backdrop") != std::string::npos;
  EXPECT_EQ(told, 1);
  engine::SetResourceRoot({});
}

TEST_F(PictureFiles, AMissingPictureIsNullWithALogLine) {
  engine::Log::Clear();
  EXPECT_EQ(engine::AssetLoader<engine::Sprite>::Load("pictures/ui/nothing"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("pictures/ui/nothing"));
}

}  // namespace
