/*
 * Checks that the ready-made tweens for transforms and volume reach their end values and can be
 * found by the component they move.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "tween_fixture.h"

using engine::Vector3;
using test::TweenTest;

TEST_F(TweenTest, TransformShortcutsEndOnTheirValuesAndTargetTheTransform) {
  engine::SceneObject& parent = engine::CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({0, 2, 0});
  engine::SceneObject& child = parent.GetScene().CreateObject("Child", &parent);
  engine::Transform& t = child.GetTransform();
  t.SetLocalPosition({1, 1, 0});

  engine::ScaleTo(t, {2, 2, 1}, 0.5f);
  // MoveY works in world space: the parent stands at y = 2, so the child's local y has to end at 3
  // for the world position to read 5.
  engine::MoveY(t, 5, 0.5f);
  RunUntil(0.5, 0.25f);
  EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 1}));
  EXPECT_EQ(t.Position(), (Vector3{1, 5, 0}));

  engine::LocalMoveTo(t, {-1, 0, 3}, 1);
  engine.RunFrame(0.25f);
  // Only the local move is still running, so one tween is counted.
  EXPECT_EQ(engine::CompleteTweens(t, true), 1);
  EXPECT_EQ(t.LocalPosition(), (Vector3{-1, 0, 3}));
}

TEST_F(TweenTest, VolumeFadesOnTheSource) {
  auto& source = engine::CreateObject("Music").AddComponent<engine::AudioSource>();
  source.SetVolume(1);
  engine::FadeVolume(source, 0.25f, 0.6f);
  RunUntil(0.6, 0.2f);
  EXPECT_EQ(source.Volume(), 0.25f);
}
