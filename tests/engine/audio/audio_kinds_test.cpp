/*
 * Sets the fields of an audio source from JSON through its registered kind, as a scene file would,
 * and checks what the source then does. ReadFields looks up a field by key and hands it the value
 * with a NoObjects context. In the first test the lifecycle is held while the fields go in, so the
 * source comes on with its clip already set.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/audio_kinds.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/kind.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"

namespace {

// Resolves deferred work at once, and finds no object by any name, so it suits only fields that
// refer to no scene object.
class NoObjects : public engine::BindContext {
 public:
  void Defer(std::function<void()> resolve) override { resolve(); }
  engine::SceneObject* FindObject(const std::string&) override { return nullptr; }
  std::string Where() const override { return "test"; }
};

// An unknown key ends this helper at the assertion, but not the calling test, which goes on with
// the fields read so far.
void ReadFields(engine::Component& component, const nlohmann::json& fields) {
  NoObjects context;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const engine::Field* field = component.Kind()->FindField(it.key());
    ASSERT_TRUE(field) << it.key();
    field->read(component, it.value(), context);
  }
}

TEST(AudioKinds, ASceneFileSetsTheFieldsBeforeTheSourceComesOn) {
  auto folder = test::ClipFolder();
  std::filesystem::create_directories(folder / "music");
  ASSERT_TRUE(engine::SaveWav(*test::MakeClip("music/Menu", 22050), folder / "music/Menu.wav"));
  test::AudioWorld world;
  engine::RegisterAudioKinds();
  const engine::ComponentKind* kind = engine::KindRegistry::Instance().Find("AudioSource");
  ASSERT_TRUE(kind);

  auto& menu = engine::CreateObject("Menu");
  // Without the hold, AddComponent would bring the source on before ReadFields had given it a
  // clip, and playOnAwake would have nothing to start.
  world.engine.HoldLifecycle();
  auto& source = static_cast<engine::AudioSource&>(menu.AddComponent(kind->make()));
  ReadFields(source, {{"clip", "music/Menu"}, {"volume", 0.5}, {"loop", true}, {"playOnAwake", true}});
  world.engine.ReleaseLifecycle();

  ASSERT_TRUE(source.Clip());
  EXPECT_EQ(source.Clip()->Name(), "music/Menu");
  EXPECT_EQ(source.Volume(), 0.5f);
  EXPECT_TRUE(source.Loop());
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(menu.SendMessage("Stop"));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(menu.SendMessage("Play"));
  EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioKinds, AMissingClipInASceneFileLeavesTheSourceSilentWithOneLine) {
  test::ClipFolder();
  test::AudioWorld world;
  engine::RegisterAudioKinds();
  auto& source = engine::CreateObject("Menu").AddComponent<engine::AudioSource>();
  engine::Log::Clear();
  ReadFields(source, {{"clip", "music/Nothing"}});
  EXPECT_FALSE(source.Clip());
  auto& other = engine::CreateObject("Game").AddComponent<engine::AudioSource>();
  ReadFields(other, {{"clip", "music/Nothing"}});
  EXPECT_EQ(engine::Log::Entries().size(), 1u) << "one line for the clip, however many name it";
}

}  // namespace
