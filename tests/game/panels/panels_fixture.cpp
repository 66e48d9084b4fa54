/*
 * Builds a small game in code for the panel tests and gives them the tools to run and observe it.
 * The constructor registers clips of known length, then builds the levels and the controller with
 * all it refers to, and runs one frame. The clips come first because both build steps load some by
 * path. Afterwards ShowPanel and RunUntil move the game along, and the query functions read the
 * audio journal, the skeletons and the sprites. Pointers to the objects built are kept in members,
 * from where the tests reach them.
 */
#include "panels_fixture.h"

#include <cmath>
#include <map>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_kinds.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_kinds.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/skeleton/skeleton_file.h"
#include "engine/skeleton/skeleton_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/panels/panel_kinds.h"
#include "game/screens/scene_switcher.h"
#include "game/screens/screen_kinds.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/animal_sound_controller.h"
#include "game/sound_families/instrument_sound_controller.h"
#include "game/toys/ball_pool.h"
#include "game/toys/rain_bow_tap.h"
#include "support/wav_writer.h"

namespace test {
namespace {

using Animations = std::vector<std::pair<std::string, float>>;
using Slots = std::map<std::string, std::vector<std::string>>;

/// Skeleton data with one bone, the slots and their attachments (small
/// rectangles) and animations of the given lengths that move nothing.
std::shared_ptr<engine::SkeletonData> MakeSkeleton(const std::string& name, const Animations& animations,
                                                   const Slots& slots = {}) {
  // The braces matter: nlohmann::json reads a list of pairs that start with a string as an object,
  // so the additional level makes bones an array holding one object.
  nlohmann::json j{{"bones", {{{"name", "root"}}}}};
  // Created explicitly so that a skeleton without slots gets an empty array and not a missing
  // value.
  j["slots"] = nlohmann::json::array();
  j["skins"]["default"] = nlohmann::json::object();
  for (const auto& [slot, attachments] : slots) {
    j["slots"].push_back({{"name", slot}, {"bone", "root"}});
    for (const std::string& a : attachments) {
      // Attachments are filed under their slot first and then by name, so both boots can have one
      // called "red/tyfel".
      j["skins"]["default"][slot][a] = {{"type", "rect"}, {"width", 0.1}, {"height", 0.1}};
    }
  }
  j["animations"] = nlohmann::json::array();
  for (const auto& [animation, seconds] : animations) {
    j["animations"].push_back({{"name", animation}, {"duration", seconds}});
  }
  return engine::ReadSkeletonData(j.dump(), name + ".json");
}

// Gives each of the nine colours a pair of boots, a bow and a dress. The attachment names are the
// strings the outfit checks compare with.
Slots Wardrobe() {
  Slots slots{{"boot1", {}}, {"boot2", {}}, {"head_bow", {}}, {"dress", {}}};
  for (const char* colour : {"purple", "blue", "brown", "light_blue", "red", "yellow", "orange", "pink", "green"}) {
    const std::string c = colour;
    for (const char* boot : {"boot1", "boot2"}) slots[boot].push_back(c + "/tyfel");
    slots["head_bow"].push_back(c + "/bantik");
    // Pink's dress departs from the pattern, and the expected outfits use the same spelling;
    // changing one alone breaks the pink and rainbow checks.
    slots["dress"].push_back(c == "pink" ? "pink/plate" : c + "/platie");
  }
  return slots;
}

// An animator with two states, of which the trigger PlayAnim selects Wiggle. Tests look only at
// the state's name or at whether the animator is enabled.
std::shared_ptr<engine::AnimatorController> Wiggle() {
  // A track with a single key at scale 1, so playing either state changes nothing visible.
  const nlohmann::json still = {{"path", ""}, {"property", "scale"}, {"keys", {{{"time", 0}, {"value", {1, 1, 1}}}}}};
  return engine::AnimatorController::Parse(
      {{"default", "Idle"},
       {"triggers", {{"PlayAnim", "Wiggle"}}},
       {"states",
        {{"Idle", {{"length", 1}, {"tracks", {still}}}}, {"Wiggle", {{"length", 0.5}, {"tracks", {still}}}}}}},
      "wiggle");
}

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, const std::string& tag = "Untagged") {
  engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
  child.SetTag(tag);
  return child;
}

// White, so that only alpha varies. Objects that the game is to fade in start with 0.
engine::SpriteRenderer& AddSprite(engine::SceneObject& object, float alpha) {
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.SetColor({1, 1, 1, alpha});
  return sprite;
}

engine::ParticleSystem& AddParticles(engine::SceneObject& object) {
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  // Particles must not start by themselves, or IsPlaying would be true before the game has done
  // anything.
  particles.playOnAwake = false;
  return particles;
}

engine::AudioSource& AddSource(engine::SceneObject& object) {
  auto& source = object.AddComponent<engine::AudioSource>();
  // A source that started on its own would leave a Start entry in the journal that no press has
  // caused.
  source.SetPlayOnAwake(false);
  return source;
}

void AddRect(engine::SceneObject& object, engine::Vector2 at) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta({700, 700});
}

// The animal level's items and the animals each holds; items 0 and 2 are shared.
const std::vector<std::vector<std::string>> kAnimalItems = {{"Cow", "Sheep", "Dog", "Cat"},
                                                            {"Octopus"},
                                                            {"Elephant", "Lion"},
                                                            {"Penguin"},
                                                            {"Whale"},
                                                            {"Owl"},
                                                            {"Parrot"},
                                                            {"Dragon"}};

}  // namespace

// Gives 1.5, 2 or 2.5 s: value 3 gives 1.5, value 4 gives 2. Neighbouring voices differ, so a wait
// taken from the wrong neighbour shows up, and each voice outlasts the one-second gap between
// presses.
double VoiceLength(game::Voices voice) { return 1.5 + 0.5 * (static_cast<int>(voice) % 3); }

// File numbers start at 01 while the enumeration starts at 0, so value 0 gives "Voices/ENG/01" and
// value 9 gives "Voices/ENG/10".
std::string VoicePath(game::Voices voice) { return fmt::format("Voices/ENG/{:02}", static_cast<int>(voice) + 1); }

PanelsTest::PanelsTest() {
  auto clip = [&](const std::string& path, double seconds) { Clip(path, seconds); };
  // The loop ends with Trumpet; a voice with a higher value would have no clip here.
  for (int v = 0; v <= static_cast<int>(game::Voices::Trumpet); ++v) {
    clip(VoicePath(static_cast<game::Voices>(v)), VoiceLength(static_cast<game::Voices>(v)));
  }
  // The enumerators' names are also the clips' names, so a new instrument gets its clip without a
  // change here; the same goes for the animals below.
  for (std::string_view name : engine::EnumNames<game::Instrument>()) {
    clip("instrument sound/" + std::string(name), kInstrumentTune);
  }
  for (std::string_view name : engine::EnumNames<game::AnimalSound>()) {
    clip("AnimalSound/" + std::string(name), kAnimalSound);
  }
  for (int n = 1; n <= 12; ++n) clip(fmt::format("notu sound/{:02}", n), kNoteLength);
  const std::pair<const char*, double> music[] = {
      {"Nota1_instrument_folk", kDanceTunes[0]}, {"Nota2_instrument_pop", kDanceTunes[1]},
      {"Nota3_instrument_ska", kDanceTunes[2]},  {"Nota1_color", kColorTunes[0]},
      {"Nota2_color", kColorTunes[1]},           {"Nota1_suvru", kCheerTunes[0]},
      {"Nota2_suvru", kCheerTunes[1]},           {"PopBalloon", 0.5}};
  for (const auto& [name, seconds] : music) clip(std::string("music/") + name, seconds);
  for (const game::PanelRow* row : game::kPanels) clip(std::string(row->clip), LevelMusicLength(*row));
  clip("knopki/Knopki_menu", 0.5);
  clip("knopki/Play", 0.5);
  for (const char* name : {"crowd", "pompon", "jump1", "jump2"}) clip(std::string("cheer/") + name, 0.5);

  engine::SceneObject& camera = engine::CreateObject("Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();

  // Components receive their fields only after AddComponent, so the whole scene is put together
  // between holding and releasing the lifecycle.
  engine.HoldLifecycle();
  BuildController(BuildLevels());
  engine.ReleaseLifecycle();
  // The levels dress their characters and hide everything in the first frame.
  engine.RunFrame(kFrame);
}

// Makes one level for each row of kPanels, in that order, then adds the special parts of the
// colour, number and animal levels. BuildController makes the panels in the same order, so a level
// and its panel have the same index.
std::vector<game::Level> PanelsTest::BuildLevels() {
  engine::Scene& scene = engine.Scenes().ActiveScene();
  Animations musician;
  const char* const mains[] = {"drum",      "guitar",    "synth",   "cymbals", "violin",
                               "contrabas", "saxophone", "trumpet", "buben"};
  for (const char* name : mains) {
    // The idle name is derived from the main one, as in "drum" and "idle_drum", except for the
    // cymbals, whose idle animation has a shortened name.
    const std::string idle = std::string(name) == "cymbals" ? "idle_cymb" : std::string("idle_") + name;
    musician.insert(musician.end(), {{name, kMainAnimation}, {idle, 2}});
  }
  // The plain "idle" has to come after the instruments' own: StopAll is expected to choose the
  // first animation with "idle" in its name, and the test for it names idle_drum.
  musician.insert(musician.end(), {{"idle", 2}, {"full_dance_folk", 2}, {"full_dance_pop", 2}, {"full_dance_ska", 2}});
  // The number panel's character has one slot, with an attachment for each digit from 0 to 9.
  Slots shirt{{"nomer", {}}};
  for (int d = 0; d <= 9; ++d) shirt["nomer"].push_back(std::to_string(d));
  // What each panel's level holds here: its character's skeleton (the
  // animal level has none of its own), the animation it idles in and how
  // many items; a panel not named here has an item for each button and,
  // when its row names a character, one that is happy and idles.
  struct LevelParts {
    std::shared_ptr<engine::SkeletonData> character;
    const char* idle;
    int items;
  };
  // Item counts follow from what is tested: ten on the colour panel are nine colours and the
  // rainbow, and eight on the animal panel hold its twelve animals.
  const std::map<std::string_view, LevelParts> parts = {
      {kInstrumentPanel.name, {MakeSkeleton("musician", musician), "idle", 1}},
      {kColorPanel.name, {MakeSkeleton("girl", {{"happy", kMainAnimation}, {"idle", 2}}, Wardrobe()), "idle", 10}},
      {kNumberPanel.name,
       {MakeSkeleton("cheerleader",
                     {{"idlepompon", 2},
                      {"nomer", kPose},
                      {"pose1_star", kPose},
                      {"pose3jump_left", kPose},
                      {"pose4", kPose},
                      {"pose2_jump_right", kPose}},
                     shirt),
        "idlepompon", 1}},
      {kMusicPanel.name, {MakeSkeleton("singer", {{"happy", kMainAnimation}, {"idle", 2}}, Wardrobe()), "idle", 1}},
      {kAnimalPanel.name, {nullptr, nullptr, 8}},
  };
  std::vector<game::Level> list;
  // One set of skeleton data serves all the animals; each of them gets a component of its own.
  auto animal = MakeSkeleton("animal", {{"idle", 2}, {"action", kMainAnimation}});

  for (const game::PanelRow* row : game::kPanels) {
    // The case of a panel without an entry in parts or a character in its row: one item for each
    // of twelve buttons and nothing else.
    LevelParts part{nullptr, nullptr, 12};
    if (const auto named = parts.find(row->name); named != parts.end()) {
      part = named->second;
    } else if (!row->character.empty()) {
      part = {MakeSkeleton("character", {{"happy", kMainAnimation}, {"idle", 2}}, Wardrobe()), "idle", 12};
    }
    // As on the game's stage: the level's object holds its items' root and its character.
    engine::SceneObject& stage = scene.CreateObject(std::string(row->level));
    engine::SceneObject& root = Child(stage, "Level");
    levelRoots.push_back(&root);
    // Items are named by their index, which is how Item and the code below find them. Their
    // scenery starts out transparent.
    for (int k = 0; k < part.items; ++k) AddSprite(Child(Child(root, std::to_string(k)), "Scenery"), 0);
    game::Level level;
    // The level refers to the items' root and not to the stage above it. The character is a
    // sibling of that root and so is no part of what the root holds.
    level.LevelObject = &root.GetTransform();
    level.BackAudioClip = engine::AudioClip::Load(std::string(row->clip));
    level.AudioSource = &AddSource(scene.CreateObject(std::string(row->music)));
    if (part.character) {
      level.Animation = &Child(stage, std::string(row->character))
                             .AddComponent<engine::SkeletalAnimation>(part.character, part.idle, true);
    }
    list.push_back(std::move(level));
  }

  // Relies on the colour level having ten items; with fewer, Find would have no "9" to return.
  engine::SceneObject& rainbow = *LevelRoot(kColorPanel).Find("9");
  // The arc, the sparkles and the dancer carry the "Ignore" tag while the cloud and the tap area
  // do not. After a tune the tests expect the arc to be gone and the cloud to have stayed.
  rainbowArc = &AddSprite(Child(rainbow, "Arc", "Ignore"), 0);
  rainbowSparkles = &AddParticles(Child(rainbow, "Sparkles", "Ignore"));
  rainbowAnimator = &Child(rainbow, "Dancer", "Ignore").AddComponent<engine::Animator>();
  rainbowAnimator->SetController(Wiggle());
  rainbowAnimator->SetEnabled(false);
  rainbowCloud = &AddSprite(Child(rainbow, "Cloud"), 0);
  engine::SceneObject& tap = Child(rainbow, "Tap");
  rainbowCollider = &tap.AddComponent<engine::BoxCollider2D>();
  // Together with the disabled animator, the resting sparkles and the transparent arc, this makes
  // the rainbow start in the state that RainbowAway describes.
  rainbowCollider->SetEnabled(false);
  // On the same object as the collider, through which the tests get hold of it.
  tap.AddComponent<game::RainBowTap>();

  engine::SceneObject& stands = *LevelRoot(kNumberPanel).Find("0");
  for (int s = 0; s < 2; ++s) {  // on the item itself
    engine::AudioSource& crowd = AddSource(stands);
    crowd.SetClip(engine::AudioClip::Load("cheer/crowd"));
    crowd.SetLoop(true);
    itemSounds.push_back(&crowd);
  }

  for (size_t k = 0; k < kAnimalItems.size(); ++k) {
    engine::SceneObject& item = *LevelRoot(kAnimalPanel).Find(std::to_string(k));
    // An item with several animals, such as 0 with cow, sheep, dog and cat, has them tagged
    // "Ignore"; the octopus, alone in item 1, is untagged.
    const bool shared = kAnimalItems[k].size() > 1;
    for (const std::string& name : kAnimalItems[k]) {
      Child(item, name, shared ? "Ignore" : "Untagged").AddComponent<engine::SkeletalAnimation>(animal, "idle", true);
    }
  }
  // Tagged, so that the level's own show steps leave it to the whale.
  whaleSpray = &AddParticles(Child(*LevelRoot(kAnimalPanel).Find("4"), "Spray", "Ignore"));
  return list;
}

// Builds the panels, the controller object and everything its components refer to: studio lights,
// speaker boxes, notes, arrows, cheer sounds and the ball pool. The list is taken by value and
// moved into LevelsSettings.
void PanelsTest::BuildController(std::vector<game::Level> list) {
  engine::Scene& scene = engine.Scenes().ActiveScene();
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& container = Child(canvas, "GamePanels");
  AddRect(container, {0, 0});
  for (const game::PanelRow* row : game::kPanels) {
    engine::SceneObject& panel = Child(container, std::string(row->name), "Panel");
    // The size is read before the panel is added, so the panels stand at 0, one spacing, two
    // spacings and so on.
    AddRect(panel, {game::SwipeScript::kSpacing * static_cast<float>(panels.size()), 0});
    panels.push_back(&panel);
  }

  // Levels, carousel and dispatcher all sit on this one object, so destroying it takes the
  // dispatcher along.
  controller = &scene.CreateObject("GameController");
  levels = &controller->AddComponent<game::LevelsSettings>();
  levels->Levels = std::move(list);
  carousel = &controller->AddComponent<game::SwipeScript>();
  carousel->GamePanels = &container;
  carousel->CurrentPanel = panels[0]->GetComponent<engine::RectTransform>();
  dispatcher = &controller->AddComponent<game::GameButtonsController>();

  engine::SceneObject& stage = scene.CreateObject("Stage");
  game::RockStudio& studio = dispatcher->Studio;
  studio.TopLight = &AddSprite(Child(stage, "TopLight"), 0);
  studio.FloorLight = &AddSprite(Child(stage, "FloorLight"), 0);
  engine::SceneObject& show = Child(stage, "Show");
  studio.Animator = &show.AddComponent<engine::Animator>();
  studio.Animator->SetController(Wiggle());
  studio.Animator->SetEnabled(false);
  // Both sprites of the show start opaque. After a dance the beam must have faded and this one
  // must not, which needs them to look alike before.
  keptLight = &AddSprite(Child(show, "svet_myzuka_2"), 1);
  showBeam = &AddSprite(Child(show, "Beam"), 1);
  sparkles = &AddParticles(Child(stage, "Sparkles"));
  floorSparks = &AddParticles(Child(stage, "FloorSparks"));
  // Two separate systems, so a test can tell them apart: the upper one belongs to the instruments
  // and the floor one to the dances.
  studio.TopParticleSystems = {sparkles};
  studio.FloorParticleSystems = {floorSparks};

  auto boxes = MakeSkeleton("box", {{"animation", 1}, {"animation2", 1}});
  for (const char* name : {"BoxLeft", "BoxRight"}) {
    // No animation is named, so Playing returns an empty name until the game sets one.
    dispatcher->SoundBoxes.emplace_back(&scene.CreateObject(name).AddComponent<engine::SkeletalAnimation>(boxes));
  }

  engine::SceneObject& notes = scene.CreateObject("Notes");
  for (int n = 0; n < 12; ++n) {
    engine::SceneObject& symbol = Child(notes, "Note" + std::to_string(n));
    // The notes stand in a row half a unit apart, from x = -3 for the first to 2.5 for the
    // twelfth.
    symbol.GetTransform().SetPosition({-3 + 0.5f * n, 2, 0});
    dispatcher->NotesPanel.Note.emplace_back(&symbol.GetTransform());
  }
  for (const char* name : {"SpeakerLeft", "SpeakerRight"}) {
    engine::SceneObject& speaker = scene.CreateObject(name);
    speaker.GetTransform().SetLocalScale({2, 2, 1});
    speakers.push_back(&speaker);
    puffs.push_back(&AddParticles(Child(speaker, "Puff")));
    dispatcher->NotesPanel.NoteParticleSystems.emplace_back(puffs.back());
  }

  for (const char* name : {"ArrowLeft", "ArrowRight"}) {
    auto& arrow = scene.CreateObject(name).AddComponent<engine::Animator>();
    // The prompt's effect on the arrows is read from the name of this controller's state.
    arrow.SetController(Wiggle());
    dispatcher->Swipes.emplace_back(&arrow);
  }

  game::CharLiderSounds& cheers = dispatcher->Sounds;
  cheers.SupportersClip = engine::AudioClip::Load("cheer/crowd");
  cheers.Pompon = engine::AudioClip::Load("cheer/pompon");
  cheers.JumpClips = {engine::AudioClip::Load("cheer/jump1"), engine::AudioClip::Load("cheer/jump2")};
  for (int s = 0; s < 3; ++s) {
    cheerSources.push_back(&AddSource(scene.CreateObject("Cheer" + std::to_string(s))));
    cheers.AudioSources.emplace_back(cheerSources.back());
  }

  pool = &scene.CreateObject("Pool").AddComponent<game::BallPool>();
  pool->Count = 16;
  pool->GenerateTime = 0.5f;
  pool->SidesX = {-1, 1};
  // The balls have no gravity, so they are not pulled down.
  pool->BallTemplate =
      game::ObjectTemplate(nlohmann::json{{"name", "Ball"},
                                          {"components",
                                           {{{"kind", "CircleCollider2D"}, {"fields", {{"radius", 0.3}}}},
                                            {{"kind", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
                                            {{"kind", "Ball"}, {"fields", {{"Time", 0.1}}}}}}});
  dispatcher->Pool = pool;
}

// Runs after every test and turns each logged error into a failure with its text. A test that
// clears the log drops the errors up to that point from this check.
void PanelsTest::TearDown() {
  // Every road of a press runs without a failure on the way.
  for (const engine::LogEntry& entry : engine::Log::Entries()) {
    if (entry.level == engine::LogLevel::Error) ADD_FAILURE() << entry.text;
  }
}

// Puts the panel up directly, without an arrow click, which would cost a test the one-second wait.
// The frame at the end lets the game act on it; the first idle prompt, for one, starts there.
void PanelsTest::ShowPanel(const Panel& panel) {
  carousel->CurrentPanel = panels[static_cast<size_t>(game::IndexOf(panel))]->GetComponent<engine::RectTransform>();
  carousel->InitGamePanels();
  game::SceneSwitcher::IsPlay = true;
  engine.RunFrame(kFrame);
}

// Runs whole frames and stops at the first one that reaches the time, so it may end up to a frame
// late, and does nothing for a time already past. The small tolerance avoids an additional frame
// when the added-up steps fall just short through rounding.
void PanelsTest::RunUntil(double time) {
  while (Now() < time - 1e-9) engine.RunFrame(kFrame);
}

// The one place that reads the journal; the queries below differ only in the event, the time and
// the test on the clip's name. Entries at the time since itself are included, with a tolerance for
// rounding, so a sound started by a press at t counts as heard since t.
std::vector<engine::AudioJournalEntry> PanelsTest::Heard(engine::AudioEvent event, double since,
                                                         const std::function<bool(const std::string&)>& clip) const {
  std::vector<engine::AudioJournalEntry> heard;
  for (const auto& entry : engine.FindSystem<engine::AudioSystem>()->Journal().Entries()) {
    if (entry.event == event && entry.time >= since - 1e-9 && clip(entry.clip)) heard.push_back(entry);
  }
  return heard;
}

// Matches the full path over the whole test and not from a given time. Comparing the result with a
// single t therefore also shows that the clip started only once.
std::vector<double> PanelsTest::Starts(const std::string& clip) const {
  std::vector<double> times;
  for (const auto& entry : Heard(engine::AudioEvent::Start, 0, [&](const std::string& c) { return c == clip; })) {
    times.push_back(entry.time);
  }
  return times;
}

// Takes any clip whose path begins with the prefix, in journal order and with repeats; an empty
// prefix takes them all.
std::vector<std::string> PanelsTest::ClipsSince(double since, const std::string& prefix,
                                                engine::AudioEvent event) const {
  std::vector<std::string> clips;
  for (const auto& entry : Heard(event, since, [&](const std::string& c) { return c.starts_with(prefix); })) {
    clips.push_back(entry.clip);
  }
  return clips;
}

// Either phrase counts as a prompt, so the times of both come back in one list.
std::vector<double> PanelsTest::PromptsSince(double since) const {
  const std::string phrases[] = {VoicePath(game::Voices::LetsPlaySomeMore), VoicePath(game::Voices::HowFun)};
  std::vector<double> times;
  for (const auto& entry : Heard(engine::AudioEvent::Start, since,
                                 [&](const std::string& c) { return c == phrases[0] || c == phrases[1]; })) {
    times.push_back(entry.time);
  }
  return times;
}

// A track with nothing on it gives an empty string, which is how the tests see that a speaker box
// is still.
std::string PanelsTest::Playing(engine::SkeletalAnimation& skeleton, int track) {
  const engine::TrackEntry* entry = skeleton.AnimationState().GetCurrent(track);
  return entry ? entry->Animation().name : "";
}

// The slot has to exist in the skeleton, as the result of FindSlot is used unchecked. A slot that
// wears nothing gives an empty string.
std::string PanelsTest::Wearing(engine::SkeletalAnimation& skeleton, const std::string& slot) {
  const engine::Attachment* attachment = skeleton.Skeleton().FindSlot(slot)->GetAttachment();
  return attachment ? attachment->name : "";
}

float PanelsTest::Alpha(const engine::SpriteRenderer& sprite) { return sprite.Color().a; }

// The index must be below the number of items built for the panel, since the found object is
// dereferenced at once.
engine::SceneObject& PanelsTest::Item(const Panel& panel, int index) const {
  return *LevelRoot(panel).Find(std::to_string(index));
}

engine::SkeletalAnimation& PanelsTest::Animal(const std::string& name) const {
  for (auto* animal : LevelRoot(kAnimalPanel).GetComponentsInChildren<engine::SkeletalAnimation>(true)) {
    if (animal->Object().Name() == name) return *animal;
  }
  // A misspelled name ends the test with this message and not with a null reference.
  throw std::runtime_error("no animal " + name);
}

size_t PanelsTest::BallsInPlay() const {
  size_t n = 0;
  // The pool's map has an entry for each ball with its in-use flag, which adds 1 or 0, so idle
  // balls are not counted.
  for (const auto& [ball, inUse] : pool->BallInUse) n += inUse;
  return n;
}

}  // namespace test
