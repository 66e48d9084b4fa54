/*
 * Claims a settings folder twice and checks that the second claim fails, says why and leaves a
 * request for the first. That request is delivered only when the first copy's Step is called, so
 * the tests call it by hand. Both claims come from one process, so a claim must hold against its
 * own process too.
 */
#include "engine/app/single_copy.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "support/temp_folder.h"

namespace {

TEST(SingleCopy, ASecondClaimOnTheFolderAsksTheFirstToComeForward) {
  test::TempFolder folder;
  std::string said;
  std::unique_ptr<engine::SingleCopy> first = engine::SingleCopy::Claim(folder.Path().string(), said);
  ASSERT_NE(first, nullptr);
  int cameForward = 0;
  first->SetComeForward([&] { ++cameForward; });
  first->Step();
  EXPECT_EQ(cameForward, 0) << "nobody asked yet";

  // Refused with null; the reason is put in `said`, and the request stays pending until the next
  // Step.
  EXPECT_EQ(engine::SingleCopy::Claim(folder.Path().string(), said), nullptr);
  EXPECT_EQ(said, "another copy is already playing; it was asked to come to the front");
  first->Step();
  EXPECT_EQ(cameForward, 1);
  first->Step();
  EXPECT_EQ(cameForward, 1) << "once a call";

  std::string other;
  EXPECT_NE(engine::SingleCopy::Claim((folder.Path() / "elsewhere").string(), other), nullptr)
      << "another settings folder is another game";
  // Letting go of the object gives up the claim, so the same folder can be claimed again.
  first.reset();
  EXPECT_NE(engine::SingleCopy::Claim(folder.Path().string(), said), nullptr) << "free once the first is gone";
}

// The program itself, started while a copy plays on its folder: it opens no
// window, says why on stderr and ends with status 0.
TEST(SingleCopy, TheProgramStartedTwiceEndsTheSecondWithStatusZero) {
  test::TempFolder folder;
  std::string said;
  std::unique_ptr<engine::SingleCopy> first = engine::SingleCopy::Claim(folder.Path().string(), said);
  ASSERT_NE(first, nullptr);
  int cameForward = 0;
  first->SetComeForward([&] { ++cameForward; });
  engine::AppOptions options;
  options.prefsDir = folder.Path();
  options.seconds = 0.5;
  // The reason goes to stderr, so the capture must begin before the program runs.
  testing::internal::CaptureStderr();
  engine::GameDescription game;
  game.programName = "toyphone";
  EXPECT_EQ(engine::RunApplication(options, game), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "toyphone: another copy is already playing; it was asked to come to the front\n");
  first->Step();
  EXPECT_EQ(cameForward, 1);
}

}  // namespace
