#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_kinds.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/resources.h"
#include "engine/platform/temp_folder.h"  // the platform tests' temporary folder

namespace {

class FileContext : public engine::BindContext {
 public:
  void Defer(std::function<void()> resolve) override { resolve(); }
  engine::SceneObject* FindObject(const std::string&) override { return nullptr; }
  std::string Where() const override { return "test"; }
};

}  // namespace

TEST(AnimKinds, AnAnimatorReadsItsControllerAndSpeedFromASceneFile) {
  test::TempFolder root;
  root.Write("anim/wiggle.json", R"({"default": "A", "states": {"A": {"tracks": [
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, 0]}]}]}}})");
  root.Write("anim/broken.json", "{ not json");
  engine::SetResourceRoot(root.Path());

  engine::RegisterAnimKinds();
  const engine::ComponentKind* kind = engine::KindRegistry::Instance().Find("Animator");
  ASSERT_NE(kind, nullptr);
  engine::Engine engine;
  auto& object = engine::CreateObject("Arrows");
  auto& animator = object.AddComponent<engine::Animator>();
  FileContext context;
  kind->FindField("controller")->read(animator, "anim/wiggle", context);
  kind->FindField("speed")->read(animator, 0.5, context);
  ASSERT_NE(animator.Controller(), nullptr);
  engine.RunFrame(0);
  engine.RunFrame(1);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 2);

  EXPECT_THROW(kind->FindField("controller")->read(animator, "anim/missing", context), std::runtime_error);
  EXPECT_EQ(engine::AssetLoader<engine::AnimatorController>::Load("anim/broken"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("broken.json: not valid JSON", engine::LogLevel::Error));
}
