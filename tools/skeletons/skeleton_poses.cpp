// Poses a character from its skeleton file at a few times of one animation
// and saves each pose as a PNG through the software renderer, so a changed
// animation can be looked at without running the game:
//
//   skeleton_poses content/skeletons/girl.json happy out/girl 0 0.3 0.5
//     [--skin NAME] [--set SLOT=ATTACHMENT]... [--zoom 1.5] [--resources DIR]
//
// writes out/girl_happy_0.00.png, … (720 x 1280, the ground line near the
// bottom, 100 × zoom pixels to the unit). Pictures come from the resource
// root (the build's resources unless --resources or $TOYPHONE_RESOURCES say).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/input.h"
#include "engine/platform/resources.h"
#include "engine/render/picture_loader.h"
#include "engine/render/software_backend.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_file.h"

namespace {

struct Request {
  std::filesystem::path file;
  std::string animation;  // "-" for the setup pose
  std::string output;     // path prefix of the PNGs
  std::vector<float> times;
  std::string skin;
  std::vector<std::pair<std::string, std::string>> attachments;  // slot, attachment
  float zoom = 1.5f;
};

int Usage(const std::string& problem) {
  std::fprintf(stderr,
               "skeleton_poses: %s\nusage: skeleton_poses FILE.json ANIMATION|- OUT_PREFIX TIME... "
               "[--skin NAME] [--set SLOT=ATTACHMENT] [--zoom Z] [--resources DIR]\n",
               problem.c_str());
  return 2;
}

bool ParseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

/// Fills `request` from the arguments; "" when they make sense, else the problem.
std::string Parse(int argc, char** argv, Request& request) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--skin") {
      request.skin = value();
    } else if (arg == "--set") {
      std::string pair = value();
      size_t eq = pair.find('=');
      if (eq == std::string::npos) return "--set wants SLOT=ATTACHMENT, got '" + pair + "'";
      request.attachments.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    } else if (arg == "--zoom") {
      if (!ParseFloat(value(), request.zoom) || request.zoom <= 0) return "--zoom wants a positive number";
    } else if (arg == "--resources") {
      engine::SetResourceRoot(value());
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() < 4) return "a file, an animation, an output prefix and at least one time are needed";
  request.file = positional[0];
  request.animation = positional[1];
  request.output = positional[2];
  for (size_t i = 3; i < positional.size(); ++i) {
    float t = 0;
    if (!ParseFloat(positional[i], t) || t < 0) return "'" + positional[i] + "' is not a time in seconds";
    request.times.push_back(t);
  }
  return {};
}

/// The pose at `time` drawn on a light background, skeleton space mapped to
/// view pixels with the origin (the ground between the feet) low in the middle.
void Draw(engine::Skeleton& skeleton, float zoom, engine::SoftwareBackend& backend) {
  std::vector<engine::DrawQuad> quads;
  skeleton.UpdateWorldTransforms();
  skeleton.AppendQuads(quads);
  const float scale = 100 * zoom;
  const engine::Vector2 origin{engine::kViewWidth / 2, engine::kViewHeight * 0.85f};
  engine::DrawList list;
  // The ground line, so jumps and squashes can be judged.
  engine::DrawQuad ground;
  ground.corners = {engine::Vector2{0, origin.y},
                    {engine::kViewWidth, origin.y},
                    {engine::kViewWidth, origin.y + 2},
                    {0, origin.y + 2}};
  ground.color = {0.55f, 0.6f, 0.7f, 1};
  list.Add(ground);
  for (engine::DrawQuad quad : quads) {
    for (auto& corner : quad.corners) corner = {origin.x + corner.x * scale, origin.y - corner.y * scale};
    list.Add(std::move(quad));
  }
  backend.BeginFrame();
  backend.Clear({0.87f, 0.91f, 0.95f, 1});
  backend.Draw(list);
  backend.EndFrame();
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  if (std::string problem = Parse(argc, argv, request); !problem.empty()) return Usage(problem);

  std::ifstream in(request.file, std::ios::binary);
  if (!in) return Usage("can't read " + request.file.string());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::SetSpriteLoader(&engine::AssetLoader<engine::Sprite>::Load);
  std::shared_ptr<engine::SkeletonData> data;
  try {
    data = engine::ReadSkeletonData(text, request.file.filename().string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skeleton_poses: %s\n", e.what());
    return 1;
  }
  const engine::AnimationData* animation = nullptr;
  if (request.animation != "-") {
    animation = data->FindAnimation(request.animation);
    if (!animation) return Usage("no animation '" + request.animation + "' in " + request.file.string());
  }

  engine::SoftwareBackend backend;
  for (float time : request.times) {
    engine::Skeleton skeleton(data);
    try {
      if (!request.skin.empty()) skeleton.SetSkin(request.skin);
      for (const auto& [slot, attachment] : request.attachments) skeleton.SetAttachment(slot, attachment);
    } catch (const std::exception& e) {
      return Usage(e.what());
    }
    if (animation) animation->Apply(skeleton, time);
    Draw(skeleton, request.zoom, backend);
    std::string name =
        fmt::format("{}_{}_{:.2f}.png", request.output, request.animation == "-" ? "setup" : request.animation, time);
    if (!backend.SavePng(name)) return 1;
    std::printf("%s\n", name.c_str());
  }
  return 0;
}
