// The game's characters as committed under content/skeletons: every file
// reads through the skeleton file reader, has the animations, slots and
// attachments the game asks for by name, draws only pictures the content
// build makes, and leaves alone the slots the game dresses. And the
// animator controllers of content/anim, each on the objects that
// docs/characters.md tells the scenes to build for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_file.h"

namespace fs = std::filesystem;

namespace {

// The source directory is compiled in, so the content is found whatever directory the tests run
// from.
const fs::path kSource = TOYPHONE_SOURCE_DIR;

// Reads the file byte for byte. One that can't be opened yields an empty string, not an error, so
// it is up to the caller's parser or checks to notice.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the file afresh on each call, so no test sees data that another one has touched. The file
// name goes along with the text as the second argument.
std::shared_ptr<engine::SkeletonData> Load(const std::string& name) {
  fs::path file = kSource / "content" / "skeletons" / (name + ".json");
  return engine::ReadSkeletonData(ReadText(file), file.filename().string());
}

/// What the game needs of one character: animations, and attachments by slot.
struct Character {
  // Also the stem of the file: "girl" is read from girl.json.
  std::string name;
  std::string firstIdle;  // the first animation whose name contains "idle"
  std::vector<std::string> animations;
  // Keyed by slot name; each value lists attachments that must be found in that slot, and the slot
  // may hold others besides.
  std::map<std::string, std::vector<std::string>> attachments;
  std::set<std::string> dressedSlots;  // set by the game; no animation keys their attachment
};

// Gives one attachment name per colour, such as "purple/tyfel". The dress breaks the pattern in
// one colour: the pink one is "pink/plate", while the others end in "platie".
std::vector<std::string> Outfit(const std::string& piece) {
  std::vector<std::string> names;
  for (const char* colour : {"purple", "blue", "brown", "light_blue", "red", "yellow", "orange", "pink", "green"}) {
    names.push_back(std::string(colour) + "/" + (piece == "platie" && std::string(colour) == "pink" ? "plate" : piece));
  }
  return names;
}

// The table that the character tests walk through. A new skeleton file needs an entry here, or the
// test of committed files fails; a renamed animation, slot or attachment has to be renamed here
// too.
std::vector<Character> Characters() {
  std::vector<Character> all = {
      {"player",
       "idle",
       {"idle",           "drum",          "idle_drum",      "guitar",     "idle_guitar",
        "synth",          "idle_synth",    "cymbals",        "idle_cymb",  "violin",
        "idle_violin",    "contrabas",     "idle_contrabas", "saxophone",  "idle_saxophone",
        "trumpet",        "idle_trumpet",  "buben",          "idle_buben", "full_dance_folk",
        "full_dance_pop", "full_dance_ska"},
       {{"instrument", {"drum", "electric_guitar", "keytar", "saxophone"}},
        {"instrument_front", {"violin"}},
        {"instrument_floor", {"contrabass"}},
        {"instrument_head", {"trumpet"}},
        {"item_l", {"stick_l", "cymbal_l", "tambourine_l"}},
        {"item_r", {"stick_r", "cymbal_r", "tambourine_r"}},
        {"item_front_r", {"bow_r"}}},
       {}},
      {"speaker", "", {"animation", "animation2"}, {}, {}},
      {"girl",
       "idle",
       {"idle", "happy"},
       {{"boot1", Outfit("tyfel")},
        {"boot2", Outfit("tyfel")},
        {"head_bow", Outfit("bantik")},
        {"dress", Outfit("platie")}},
       {"boot1", "boot2", "head_bow", "dress"}},
      {"cheerleader",
       "idlepompon",
       {"idlepompon", "nomer", "pose1_star", "pose3jump_left", "pose4", "pose2_jump_right"},
       {{"nomer", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}}},
       {"nomer"}},
      {"menu", "idle", {"idle"}, {{"rot2", {"rot2"}}}, {"rot", "rot2"}},
      {"ball_cloud", "", {"aidl"}, {}, {}},
  };
  // The animals share one set of needs, so they are added in a loop; one that needs more has to
  // move to the table above.
  for (const char* animal :
       {"cow", "sheep", "dog", "cat", "octopus", "elephant", "penguin", "lion", "whale", "owl", "parrot", "dragon"}) {
    all.push_back({animal, "idle", {"action", "idle"}, {}, {}});
  }
  return all;
}

/// The pictures the content build renders: "pictures/<path>" for every row
/// of content/art/pictures.tsv.
std::set<std::string> Pictures() {
  // A file that can't be opened leaves the set empty, which the caller has to check for.
  std::set<std::string> paths;
  std::ifstream in(kSource / "content" / "art" / "pictures.tsv");
  std::string line;
  while (std::getline(in, line)) {
    // Skips blank lines, comments and the header row. rfind with position 0 looks only at the
    // start of the line, so it is a plain prefix test.
    if (line.empty() || line[0] == '#' || line.rfind("path\t", 0) == 0) continue;
    // Only the first column counts. In a row without a tab, find gives npos and substr takes the
    // whole line.
    paths.insert("pictures/" + line.substr(0, line.find('\t')));
  }
  return paths;
}

// Works in one direction: a file that no character claims fails, as does anything in the directory
// without the .json extension. A listed character whose file is missing is left to the tests that
// load each one by name.
TEST(Characters, EveryCommittedFileIsACharacterOfTheGame) {
  std::set<std::string> expected;
  for (const Character& c : Characters()) expected.insert(c.name);
  for (const auto& entry : fs::directory_iterator(kSource / "content" / "skeletons")) {
    EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
    EXPECT_TRUE(expected.count(entry.path().stem().string())) << entry.path() << " is no character the game knows";
  }
}

TEST(Characters, HaveTheAnimationsSlotsAndAttachmentsTheGameNames) {
  for (const Character& c : Characters()) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<engine::SkeletonData> data;
    // An assertion, since nothing below can run without the data. It ends the whole test, so
    // characters after an unreadable one go unchecked in that run.
    ASSERT_NO_THROW(data = Load(c.name));
    for (const std::string& animation : c.animations) {
      EXPECT_NE(data->FindAnimation(animation), nullptr) << "no animation " << animation;
    }
    for (const auto& [slot, names] : c.attachments) {
      // Stops here because looking for attachments in a slot that doesn't exist would only repeat
      // the same failure for every name.
      ASSERT_GE(data->FindSlotIndex(slot), 0) << "no slot " << slot;
      for (const std::string& name : names) {
        EXPECT_NE(data->FindAttachment(slot, name), nullptr) << "slot " << slot << " has no " << name;
      }
    }
    // Searches in the order the data holds the animations, so that order matters: in "player",
    // "idle" has to come before "idle_drum", which contains the same word.
    const engine::AnimationData* idle = nullptr;
    for (const auto& animation : data->animations) {
      if (animation.name.find("idle") != std::string::npos) {
        idle = &animation;
        break;
      }
    }
    // Without a match the name compared is empty, so a character that gains an idle animation its
    // entry doesn't mention fails as well. "aidl" of "ball_cloud" doesn't contain "idle" and so
    // doesn't count.
    EXPECT_EQ(idle ? idle->name : "", c.firstIdle) << "the game idles a character with its first \"idle\" animation";
  }
}

TEST(Characters, BonesAreBetweenTenAndThirty) {
  for (const Character& c : Characters()) {
    size_t bones = Load(c.name)->bones.size();
    EXPECT_GE(bones, 10u) << c.name;
    EXPECT_LE(bones, 30u) << c.name;
  }
}

TEST(Characters, DrawOnlyPicturesThatTheContentBuildMakes) {
  const std::set<std::string> pictures = Pictures();
  // An unreadable or empty list would otherwise show up as a failure for each picture of each
  // character.
  ASSERT_FALSE(pictures.empty());
  for (const Character& c : Characters()) {
    auto data = Load(c.name);
    for (const engine::Skin& skin : data->skins) {
      for (size_t slot = 0; slot < skin.slots.size(); ++slot) {
        for (const auto& [name, attachment] : skin.slots[slot]) {
          // An attachment without a picture has nothing to look up.
          if (attachment->picture.empty()) continue;
          // A skin's slots run parallel to the skeleton's, so the same index gives the slot's name
          // for the message.
          EXPECT_TRUE(pictures.count(attachment->picture))
              << c.name << " " << data->slots[slot].name << "/" << name << ": " << attachment->picture;
        }
      }
    }
  }
}

// The game chooses the attachment in these slots, and an animation that keys it would put its own
// in place of that choice. Only attachment timelines are looked at; a colour timeline on a dressed
// slot passes.
TEST(Characters, AnimationsLeaveTheDressedSlotsAlone) {
  for (const Character& c : Characters()) {
    auto data = Load(c.name);
    for (const auto& animation : data->animations) {
      for (const engine::Timeline& line : animation.timelines) {
        if (line.kind != engine::TimelineKind::Attachment) continue;
        EXPECT_FALSE(c.dressedSlots.count(data->slots[line.target].name))
            << c.name << " " << animation.name << " keys " << data->slots[line.target].name;
      }
    }
  }
}

TEST(Characters, TheDigitsPopOnTheirOwnTrackWithoutFightingThePoses) {
  auto data = Load("cheerleader");
  const int digit = data->FindBoneIndex("nomer");
  for (const auto& animation : data->animations) {
    for (const engine::Timeline& line : animation.timelines) {
      // Attachment and colour timelines target slots, the other kinds bones. The kind has to be
      // checked before the target is compared, as a slot's index may happen to equal the digit
      // bone's.
      bool bone = line.kind != engine::TimelineKind::Attachment && line.kind != engine::TimelineKind::Color;
      // Both directions are needed: "nomer" may touch nothing but the digit bone, and the poses
      // may touch any bone except it. Then the two can play at once without writing to the same
      // bone.
      if (animation.name == "nomer") {
        EXPECT_TRUE(bone && line.target == digit) << "\"nomer\" plays over the poses: it moves only the digit";
      } else if (bone) {
        EXPECT_NE(line.target, digit) << animation.name << " moves the digit";
      }
    }
  }
}

// What one controller needs around it: the test builds an object with these children and runs the
// controller on it.
struct Controller {
  std::string name;
  std::vector<std::string> sprites;  // children with a sprite renderer, by path from the animator's object
  std::string trigger;               // "" for none
};

TEST(AnimatorControllers, RunOnTheObjectsTheDocsDescribe) {
  const Controller controllers[] = {
      {"arrow_wiggle", {}, "PlayAnim"},
      {"balloon_float", {"Balloon"}, ""},
      {"stage_show", {"beam_pink", "beam_blue", "beam_green", "beam_yellow", "svet_myzuka_2"}, ""},
      {"sway", {}, ""},
      {"rainbow_glow", {}, ""},
  };
  // Counts the files so that a new controller can't be added without an entry above. The loop
  // below then loads each entry by name, which catches a renamed file.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(kSource / "content" / "anim"))
    files += entry.path().extension() == ".json";
  EXPECT_EQ(files, std::size(controllers)) << "a controller the docs don't describe";
  for (const Controller& c : controllers) {
    SCOPED_TRACE(c.name);
    // Each controller starts with an empty log and its own engine, so a warning found at the end
    // belongs to the controller named in the trace.
    engine::Log::Clear();
    engine::Engine engine;
    engine::InstallAnimators(engine);
    engine::SceneObject& object = engine::CreateObject("Holder");
    for (const std::string& child : c.sprites) {
      // The children have to exist under the names the tracks use, and carry a sprite renderer for
      // the tracks to animate.
      object.GetScene().CreateObject(child, &object).AddComponent<engine::SpriteRenderer>();
    }
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(engine::AnimatorController::LoadFile(kSource / "content" / "anim" / (c.name + ".json")));
    ASSERT_NE(animator.Controller(), nullptr);
    // One second of game time in the starting state, enough frames for its tracks to be applied.
    for (int frame = 0; frame < 30; ++frame) engine.RunFrame(1 / 30.0f);
    if (!c.trigger.empty()) {
      animator.SetTrigger(c.trigger);
      // Looks 0.2 seconds after the trigger. The state has to have the object scaled away from 1
      // at that moment, so retiming the clip can fail this check.
      for (int frame = 0; frame < 6; ++frame) engine.RunFrame(1 / 30.0f);
      EXPECT_NE(object.GetTransform().LocalScale().x, 1) << "the trigger's state moves the object";
    }
    EXPECT_FALSE(engine::Log::Contains("", engine::LogLevel::Warning)) << "a track found nothing to animate";
  }
}

}  // namespace
