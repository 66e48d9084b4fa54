/*
 * Checks how skeleton JSON becomes data, from good text, from spoiled text and through the asset
 * loader. The reader throws a std::runtime_error that names the file and the element; the loader
 * on top of it turns a bad or missing file into null and a warning. Spoiled inputs are made by
 * editing a parsed copy of the doll and writing it out again, so they pass through the same parser
 * as a real file. The loader test needs its resource folder set up before the first load, and the
 * sprite test needs its sprite loader set before the read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "doll.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_file.h"

using engine::Log;
using nlohmann::json;

namespace {

TEST(SkeletonFile, ReadsBonesSlotsSkinsAndAnimationsInFileOrder) {
  auto doll = test::Doll();
  EXPECT_EQ(doll->name, "doll");
  ASSERT_EQ(doll->bones.size(), 4u);
  // A parent is kept as an index into the bones, which works because parents are read before their
  // children.
  EXPECT_EQ(doll->bones[2].parent, doll->FindBoneIndex("body"));
  EXPECT_FLOAT_EQ(doll->bones[2].x, 0.5f);
  EXPECT_EQ(doll->slots[3].name, "nomer");
  EXPECT_EQ(doll->slots[1].color, (engine::Color{1, 0.5f, 1, 1}));
  ASSERT_EQ(doll->skins.size(), 2u);
  EXPECT_EQ(doll->skins[0].name, "default");
  std::vector<std::string> names;
  for (const auto& a : doll->animations) names.push_back(a.name);
  EXPECT_EQ(names, (std::vector<std::string>{"idle", "happy", "wave", "blink", "tint"}));
  // The longest timeline decides: the arm's last key is at 2 s, the eyes' at 1.75 s.
  EXPECT_FLOAT_EQ(doll->FindAnimation("idle")->duration, 2) << "the last key, without a duration";
  // Here the file's own duration wins over the last key, which is at 0.25 s.
  EXPECT_FLOAT_EQ(doll->FindAnimation("wave")->duration, 0.5f);
  EXPECT_EQ(doll->FindAnimation("dance"), nullptr);
}

// One way to break the doll: a label for test failures, the edit that breaks it, and the text the
// error has to start with.
struct BadCase {
  const char* what;
  std::function<void(json&)> spoil;
  const char* message;
};

TEST(SkeletonFile, ABadFileIsRejectedNamingTheFileAndTheElement) {
  const BadCase cases[] = {
      {"unknown bone in a timeline",
       [](json& j) {
         // A copy of the good timeline goes in first, so the bad one is number 2. This shows that
         // the message counts timelines from 0 and points at the right one.
         auto& lines = j["animations"][1]["timelines"];
         lines.push_back(lines[0]);
         lines.push_back({{"type", "rotate"}, {"bone", "arm9"}, {"keys", json::array()}});
       },
       "doll.json: animation 'happy' timeline 2: unknown bone 'arm9'"},
      {"child before parent", [](json& j) { std::swap(j["bones"][1], j["bones"][2]); },
       "doll.json: bone 'arm': unknown parent 'body' (parents come before their children)"},
      {"misspelt key", [](json& j) { j["bones"][1]["rotaton"] = 5; }, "doll.json: bone 'body': unknown key 'rotaton'"},
      {"a text for a number", [](json& j) { j["bones"][1]["y"] = "high"; },
       "doll.json: bone 'body': \"y\": expected a number, got \"high\""},
      {"slot on no bone", [](json& j) { j["slots"][0]["bone"] = "tail"; },
       "doll.json: slot 'body': unknown bone 'tail'"},
      {"skin of no slot", [](json& j) { j["skins"]["red"]["hat"] = json::object(); },
       "doll.json: skin 'red' slot 'hat': unknown slot 'hat'"},
      {"unknown shape", [](json& j) { j["skins"]["default"]["body"]["torso"]["type"] = "star"; },
       "doll.json: skin 'default' slot 'body' attachment 'torso': unknown type 'star'"},
      {"concave polygon",
       [](json& j) { j["skins"]["default"]["nomer"]["2"]["points"] = json::parse("[[0,0],[1,0],[0.2,0.2],[0,1]]"); },
       "doll.json: skin 'default' slot 'nomer' attachment '2': \"points\" must outline a convex polygon"},
      {"setup attachment no skin has", [](json& j) { j["slots"][2]["attachment"] = "wide"; },
       "doll.json: slot 'eyes': no skin has its attachment 'wide'"},
      {"keys out of time order", [](json& j) { j["animations"][0]["timelines"][0]["keys"][2]["time"] = 0.5; },
       "doll.json: animation 'idle' timeline 0 key 2: its time comes before the key before it"},
      {"unknown curve", [](json& j) { j["animations"][1]["timelines"][0]["keys"][0]["curve"] = "bouncy"; },
       "doll.json: animation 'happy' timeline 0 key 0: \"curve\" must be \"linear\" or \"stepped\""},
      {"attachment key of no skin", [](json& j) { j["animations"][3]["timelines"][0]["keys"][0]["value"] = "shut"; },
       "doll.json: animation 'blink' timeline 0 key 0: no skin has the attachment 'shut' for slot 'eyes'"},
      {"two animations of a name", [](json& j) { j["animations"][2]["name"] = "idle"; },
       "doll.json: animation 'idle': a second animation of that name"},
  };
  for (const BadCase& c : cases) {
    // Parsed afresh for each case, so that one case's damage does not spill into the next.
    json j = json::parse(test::kDollJson);
    c.spoil(j);
    try {
      engine::ReadSkeletonData(j.dump(), "doll.json");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      // Finding the message at position 0 makes this a prefix test: the error may say more after
      // it, but has to begin with the file and the element.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
    }
  }
  // Text cut off in the middle is no valid JSON at all, and it ends in the same exception type as
  // a bad element.
  EXPECT_THROW(engine::ReadSkeletonData("{\"bones\": [", "doll.json"), std::runtime_error);
}

// A resource folder for one test, deleted with all its files when the object goes. The process id
// in its name keeps test processes that run side by side out of each other's files.
class ResourceRoot {
 public:
  ResourceRoot() : _root(std::filesystem::temp_directory_path() / ("skeleton_test_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(_root / "skeletons");
    // The last argument lets this replace a value the environment already has.
    setenv("TOYPHONE_RESOURCES", _root.c_str(), 1);
  }
  ~ResourceRoot() { std::filesystem::remove_all(_root); }
  void Write(const std::string& name, const std::string& text) const {
    // The unnamed stream closes at the end of the statement, so the text is on disk before a load
    // can look for it.
    std::ofstream(_root / "skeletons" / (name + ".json")) << text;
  }

 private:
  std::filesystem::path _root;
};

TEST(SkeletonFile, TheLoaderSharesLoadedDataAndLogsABadFile) {
  // Has to exist before the first load, as it points the loader at the temporary folder.
  ResourceRoot root;
  root.Write("doll", test::kDollJson);
  root.Write("broken", R"({"bones": [{"name": "root", "parent": "sky"}]})");
  using Loader = engine::AssetLoader<engine::SkeletonData>;

  auto doll = Loader::Load("skeletons/doll");
  ASSERT_NE(doll, nullptr);
  // The same pointer comes back, so characters that load one path share one set of data.
  EXPECT_EQ(Loader::Load("skeletons/doll"), doll);
  EXPECT_EQ(Loader::Load("skeletons/broken"), nullptr);
  EXPECT_TRUE(Log::Contains("broken.json: bone 'root': unknown parent 'sky'", engine::LogLevel::Warning));
  // Drops the warning about the broken file, so that the count below shows a missing file to be
  // logged exactly once.
  Log::Clear();
  EXPECT_EQ(Loader::Load("skeletons/nobody"), nullptr);
  EXPECT_TRUE(Log::Contains("no skeleton 'skeletons/nobody'", engine::LogLevel::Warning));
  EXPECT_EQ(Log::Entries().size(), 1u);
}

// Stands in for the real sprite loader. It knows one picture, a 200 x 100 region that begins 100
// pixels into a 400 x 200 texture, and answers null for any other path, as for a missing picture.
std::shared_ptr<engine::Sprite> FakePicture(const std::string& path) {
  if (path != "pictures/doll/torso") return nullptr;
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 400;
  texture->height = 200;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = texture;
  sprite->x = 100;
  sprite->width = 200;
  sprite->height = 100;
  sprite->pivot = {0.5f, 0};
  return sprite;
}

TEST(SkeletonFile, SpriteAttachmentsTakeTheirPictureFromTheSpriteLoader) {
  Log::Clear();
  json j = json::parse(test::kDollJson);
  j["skins"]["default"]["body"] = {{"torso", {{"type", "sprite"}, {"path", "pictures/doll/torso"}}},
                                   {"cape", {{"type", "sprite"}, {"path", "pictures/doll/cape"}, {"width", 1}}}};
  // The loader is a global setting and is asked while the text is being read. It is taken away
  // again before the first assertion, so a failed ASSERT cannot leave it behind for other tests.
  engine::SetSpriteLoader(&FakePicture);
  auto doll = engine::ReadSkeletonData(j.dump(), "doll.json");
  engine::SetSpriteLoader(nullptr);

  auto torso = doll->FindAttachment("body", "torso");
  ASSERT_NE(torso->texture, nullptr);
  const auto& quad = torso->quads.at(0);
  EXPECT_EQ(quad.corners[0], (engine::Vector2{-1, 0})) << "200 x 100 pixels at 100 a unit, pivot at the bottom";
  EXPECT_EQ(quad.corners[2], (engine::Vector2{1, 1}));
  // The region runs from pixel 100 to 300 of 400, so u goes from 0.25 to 0.75. Corner 0 is the
  // lower left, and v grows downwards: 100 / 200 = 0.5 at the bottom and 0 at the top.
  EXPECT_EQ(quad.uvs[0], (engine::Vector2{0.25f, 0.5f}));
  EXPECT_EQ(quad.uvs[2], (engine::Vector2{0.75f, 0}));

  auto cape = doll->FindAttachment("body", "cape");
  EXPECT_EQ(cape->texture, nullptr) << "no picture: a plain quad";
  // The corner (0.5, 0.25) belongs to a centred quad of 1 by 0.5. The width comes from the file;
  // the file gives no height, so 0.5 is what the reader falls back to.
  EXPECT_EQ(cape->quads.at(0).corners[2], (engine::Vector2{0.5f, 0.25f}));
  EXPECT_EQ(Log::Entries().size(), 0u) << "the sprite loader tells of a missing picture";
}

}  // namespace
