// Feeds bytes to the skeleton loader as a skeleton file's text, then plays
// what it read as a character does: every skin, every animation on two
// tracks (set, then queued), poses and draws over a few frames. A bad file
// must be refused with one line; a good one must pose without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_file.h"

namespace {

// Any picture path finds a small picture, so sprite attachments take their
// size from it as they do in the game.
std::shared_ptr<engine::Sprite> AnyPicture(const std::string& path) {
  if (path.rfind("pictures/", 0) != 0) return nullptr;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = std::make_shared<engine::Texture>();
  sprite->texture->width = sprite->texture->height = sprite->width = sprite->height = 2;
  sprite->texture->pixels.assign(4, 0xffffffffu);
  return sprite;
}

void Play(const std::shared_ptr<engine::SkeletonData>& data) {
  engine::Skeleton skeleton(data);
  engine::AnimationState state(data);
  std::vector<engine::DrawQuad> quads;
  auto frames = [&](int count, float seconds) {
    for (int i = 0; i < count; ++i) {
      state.Update(seconds);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransforms();
      state.DispatchEvents();
      quads.clear();
      skeleton.AppendQuads(quads);
    }
  };
  for (const engine::Skin& skin : data->skins) skeleton.SetSkin(skin.name);
  for (size_t i = 0; i < data->animations.size(); ++i) {
    const std::string& name = data->animations[i].name;
    state.SetAnimation(0, name, i % 2 == 0);
    state.AddAnimation(1, name, true, i % 3 == 0 ? 0.0f : 0.1f);
    frames(3, 0.2f);
  }
  state.ClearTracks();
  frames(1, 1.0f / 60);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  engine::SetSpriteLoader(&AnyPicture);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<engine::SkeletonData> skeleton;
  try {
    skeleton = engine::ReadSkeletonData(text, "fuzz.json");
  } catch (const std::runtime_error& e) {
    if (std::string_view(e.what()).find('\n') != std::string_view::npos) {
      std::fprintf(stderr, "skeleton: the error is not one line: %s\n", e.what());
      std::abort();
    }
  }
  if (skeleton) Play(skeleton);
  engine::Log::Clear();
  return 0;
}
