/*
 * Provides the folder that fuzzed scenes load from, with a small animator file, skeleton, sound
 * and picture for them to refer to. The first call of SceneRoot creates the folder and writes
 * these assets; later calls return the same folder. WriteFuzzScene then replaces only the scene
 * file, so the assets are written once per process.
 */
#include "fuzz/support/scene_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"

namespace fuzz {
namespace {

// Idle is the default state and the trigger Go leads to Wiggle. Idle leaves out the length that
// Wiggle gives, and the tracks have both pairs and single numbers as values.
constexpr std::string_view kWiggle = R"({"default": "Idle", "triggers": {"Go": "Wiggle"}, "states": {
  "Idle": {"tracks": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [2, 2]}]}]},
  "Wiggle": {"length": 0.5, "tracks": [
    {"path": "Child", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 30}]},
    {"path": "", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]}}})";

// Covers sprite, circle, rect and ellipse attachments, and both a rotate and an attachment
// timeline. The skin "blue" redefines only "round" on the face, so "flat", which the animation
// switches to at 0.5, is found in the default skin alone.
constexpr std::string_view kDotMan = R"({
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 1}],
  "slots": [{"name": "body", "bone": "root", "attachment": "dot"}, {"name": "face", "bone": "head", "attachment": "round"}],
  "skins": {"default": {"body": {"dot": {"type": "sprite", "path": "pictures/dot"}},
                        "face": {"round": {"type": "circle", "radius": 0.3}, "flat": {"type": "rect", "width": 0.5, "height": 0.1}}},
            "blue": {"face": {"round": {"type": "ellipse", "width": 0.6, "height": 0.4, "color": "#0000ff"}}}},
  "animations": [{"name": "idle", "duration": 1, "timelines": [
    {"type": "rotate", "bone": "head", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 20}]},
    {"type": "attachment", "slot": "face", "keys": [{"time": 0.5, "value": "flat"}]}]}]})";

[[noreturn]] void CantPrepare(const char* what) {
  std::fprintf(stderr, "fuzz: can't prepare %s\n", what);
  std::abort();
}

void WriteText(const FuzzFolder& root, const char* relative, std::string_view text) {
  root.Write(relative, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void WriteAssets(const FuzzFolder& root) {
  WriteText(root, "anim/wiggle.json", kWiggle);
  WriteText(root, "skeletons/dot_man.json", kDotMan);
  // FuzzFolder::Write makes parent folders itself, but the sound and the picture are saved by
  // other writers straight to a path, so their folders are made here.
  std::filesystem::create_directories(root.Path() / "sounds");
  // 800 samples at 8000 a second on one channel make a clip of 0.1 s.
  if (!engine::SaveWav(engine::AudioClip("sounds/beep", 8000, 1, std::vector<int16_t>(800, 1000)),
                       root.Path() / "sounds/beep.wav")) {
    CantPrepare("sounds/beep.wav");
  }
  std::filesystem::create_directories(root.Path() / "pictures");
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  if (!dot) CantPrepare("pictures/dot.png");
  SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 255, 128, 0, 255));
  // The result is kept so that the surface is freed before the check; IMG_SavePNG returns 0 on
  // success.
  int saved = IMG_SavePNG(dot, (root.Path() / "pictures/dot.png").c_str());
  SDL_FreeSurface(dot);
  if (saved != 0) CantPrepare("pictures/dot.png");
}

}  // namespace

const FuzzFolder& SceneRoot() {
  static const FuzzFolder root("scene");
  // Function statics are initialized once, in order, so the folder exists before the assets go in.
  // WriteAssets returns nothing; the comma expression gives the static a value to hold.
  static const bool written = (WriteAssets(root), true);
  (void)written;
  return root;
}

// Going through SceneRoot puts the assets in place before the first scene is written.
void WriteFuzzScene(const uint8_t* bytes, size_t size) { SceneRoot().Write("scenes/Fuzz.json", bytes, size); }

}  // namespace fuzz
