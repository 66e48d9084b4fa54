/*
 * Writes scene files into a temporary resource folder, builds them and compares the objects, or
 * the error message, with what the text asked for. One component with a field of each supported
 * type is registered under string names, and the good scene fills all of them. Broken files go
 * straight to the source function, so their exception can be read, while the cases about loading
 * go through the scene manager and read the log. The last case mutates the good scene at random
 * and accepts either a build or a one-line error that starts with the file's name.
 */
#include "engine/io/scene_file.h"

#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/io/bytes_asset.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/resources.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace demo {

enum class Mood { Happy, Sleepy };

struct Cloud {
  float speed = 0;
  std::string name;
  engine::Ref<engine::SceneObject> over;
};

struct Token {
  std::string text;
};

class Marker : public engine::Component {};

// Stands in for the UI's RectTransform, which an object's "rect" goes to.
class Rect : public engine::Component {
 public:
  engine::Vector2 size;
};

// A field of every type a scene file can hold.
class Everything : public engine::Component {
 public:
  // Refuses by throwing, which lets a case check that a setter's own words end up in the located
  // message.
  void SetVolume(float v) {
    if (v < 0) throw std::invalid_argument("a volume is never below 0");
    volume = v;
  }
  // Notes whether the plain reference was already bound when this setter ran. The default nlohmann
  // object sorts its keys, so "follow" comes ahead of "target" when such a document is walked,
  // though the text lists it later.
  void SetFollow(engine::Ref<engine::SceneObject> o) {
    followed = o;
    targetBeforeFollow = static_cast<bool>(target);
  }
  // Volume starts at 0 and is changed only by its setter, so this is true only when both
  // references and the setters were done before Awake.
  void Awake() override { boundBeforeAwake = target && followed && volume > 0; }

  int count = 0;
  float speed = 0;
  bool on = false;
  std::string text;
  engine::Vector2 flat;
  engine::Vector3 deep, shallow;
  engine::Color tint, hexTint;
  Mood mood = Mood::Happy;
  std::vector<int> numbers;
  std::vector<bool> flags;
  Cloud cloud;
  std::vector<Cloud> clouds;
  engine::Ref<engine::SceneObject> target, nothing;
  engine::Ref<Marker> marker;
  engine::Ref<engine::Transform> anchor;
  std::shared_ptr<Token> token;
  std::shared_ptr<engine::BytesAsset> picture;
  float volume = 0;
  engine::Ref<engine::SceneObject> followed;
  bool targetBeforeFollow = false;
  bool boundBeforeAwake = false;
};

}  // namespace demo

// The names carry no values, so only their position ties them to the enumerators: "Sleepy" at
// index 1 is Mood::Sleepy, whose value is 1. Reorder the two lists together.
template <>
struct engine::EnumTraits<demo::Mood> {
  static constexpr std::string_view names[] = {"Happy", "Sleepy"};
};

// Lists the keys a Cloud may have in a scene file. A key outside this list, such as "hieght" in
// the table of broken files, is an error and not ignored.
template <>
struct engine::RecordFields<demo::Cloud> {
  static void Describe(FieldList<demo::Cloud>& f) {
    f.Field("speed", &demo::Cloud::speed).Field("name", &demo::Cloud::name).Field("over", &demo::Cloud::over);
  }
};

template <>
struct engine::AssetLoader<demo::Token> {
  // The scene file gives the path without its extension, and ".txt" is tried here. A null result
  // is no error for the build: the field just stays empty.
  static std::shared_ptr<demo::Token> Load(const std::string& path) {
    auto file = engine::ResourcePath(path, {".txt"});
    return file ? std::make_shared<demo::Token>(demo::Token{test::ReadFile(*file)}) : nullptr;
  }
};

namespace {

using demo::Everything;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// SetUp calls this before each case, so when several cases share a process the same kinds are
// registered again under the same names.
void RegisterDemoKinds() {
  engine::KindBuilder<demo::Marker>("Marker").Register();
  engine::KindBuilder<demo::Rect>("RectTransform").Field("size", &demo::Rect::size).Register();
  // The quoted names are the keys under "fields". "follow" and "Volume" go through member
  // functions, the others are written into the members directly.
  engine::KindBuilder<Everything>("Everything")
      .Field("count", &Everything::count)
      .Field("speed", &Everything::speed)
      .Field("on", &Everything::on)
      .Field("text", &Everything::text)
      .Field("flat", &Everything::flat)
      .Field("deep", &Everything::deep)
      .Field("shallow", &Everything::shallow)
      .Field("tint", &Everything::tint)
      .Field("hexTint", &Everything::hexTint)
      .Field("mood", &Everything::mood)
      .Field("numbers", &Everything::numbers)
      .Field("flags", &Everything::flags)
      .Field("cloud", &Everything::cloud)
      .Field("clouds", &Everything::clouds)
      .Field("target", &Everything::target)
      .Field("nothing", &Everything::nothing)
      .Field("marker", &Everything::marker)
      .Field("anchor", &Everything::anchor)
      .Field("token", &Everything::token)
      .Field("picture", &Everything::picture)
      .Setter("follow", &Everything::SetFollow)
      .Property("Volume", &Everything::SetVolume)
      .Register();
}

// Serves twice: as the scene whose values the first case checks one by one, and as the seed of the
// mutated files. A change here needs the matching change in those checks, and the text has to stay
// buildable. References are paths from a root, such as "Canvas/Phone", and a component reference
// names the object that carries it.
const char* kGoodScene = R"({
  "comment": "every kind of value a scene file holds",
  "objects": [
    {
      "name": "Canvas",
      "children": [
        {
          "name": "Phone",
          "tag": "Player",
          "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 3]},
          "rect": {"size": [720, 1280]},
          "components": [{"kind": "Marker"}]
        },
        {"name": "Hidden", "active": false, "components": [{"kind": "Marker", "enabled": false}]}
      ]
    },
    {
      "name": "Holder",
      "components": [
        {
          "kind": "Everything",
          "fields": {
            "count": -3, "speed": 2.5, "on": true, "text": "hello",
            "flat": [1, 2], "deep": [1, 2, 3], "shallow": [4, 5],
            "tint": [1, 0.5, 0], "hexTint": "#ff000080", "mood": "Sleepy",
            "numbers": [1, 2, 3], "flags": [true, false, true],
            "cloud": {"speed": 1.5, "name": "white", "over": "Canvas/Phone"},
            "clouds": [{"speed": 1}, {"over": "Holder"}],
            "target": "Canvas/Phone", "nothing": null, "marker": "Canvas/Hidden", "anchor": "Canvas",
            "token": "tokens/star", "picture": "pictures/dot.png",
            "follow": "Canvas/Phone", "Volume": 0.75
          }
        }
      ]
    }
  ]
})";

class SceneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDemoKinds();
    // Scenes and assets are both looked up below this folder, so the cases depend on no files from
    // outside.
    engine::SetResourceRoot(_folder.Path());
    _folder.Write("scenes/Good.json", kGoodScene);
    _folder.Write("tokens/star.txt", "twinkle");
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after four bytes. The first case expects all five.
    _folder.Write("pictures/dot.png", std::string("\x89PNG\0", 5));
  }

  // The message a scene file's text fails with, or "(built)".
  std::string MessageOf(const std::string& text, const std::string& name = "Broken") {
    _folder.Write("scenes/" + name + ".json", text);
    engine::Scene scene(name, false);
    try {
      // Calls the source directly and not through LoadScene, which would turn the exception into a
      // log entry and a false result. Only runtime_error is caught, so an exception of another
      // type escapes and fails the case.
      engine::SceneFileSource()(name, scene);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "(built)";
  }

  engine::Engine _engine;
  test::TempFolder _folder;
};

TEST_F(SceneFile, BuildsObjectsAndBindsEveryKindOfField) {
  _engine.Scenes().SetSource(engine::SceneFileSource());
  // The streamed part is evaluated only when the load failed, and then the last log entry tells
  // why.
  ASSERT_TRUE(_engine.Scenes().LoadScene("Good")) << engine::Log::Entries().back().text;
  engine::Scene& scene = _engine.Scenes().ActiveScene();
  ASSERT_EQ(scene.RootCount(), 2u);
  engine::SceneObject& phone = *scene.Root(0).Find("Phone");
  EXPECT_EQ(phone.Tag(), "Player");
  EXPECT_EQ(phone.GetTransform().LocalPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(phone.GetTransform().LocalEulerAngles().z, 90, 1e-3);
  // A missing third number is filled in by meaning: a scale gets 1, while the plain vector
  // "shallow" below gets 0.
  EXPECT_EQ(phone.GetTransform().LocalScale(), Vector3(2, 3, 1)) << "a flat scale keeps depth 1";
  ASSERT_NE(phone.GetComponent<demo::Rect>(), nullptr);
  EXPECT_EQ(phone.GetComponent<demo::Rect>()->size, Vector2(720, 1280));
  engine::SceneObject& hidden = *scene.Root(0).Find("Hidden");
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_FALSE(hidden.GetComponent<demo::Marker>()->Enabled());

  const Everything& e = *scene.Root(1).GetComponent<Everything>();
  EXPECT_EQ(e.count, -3);
  EXPECT_EQ(e.speed, 2.5f);
  EXPECT_TRUE(e.on);
  EXPECT_EQ(e.text, "hello");
  EXPECT_EQ(e.flat, Vector2(1, 2));
  EXPECT_EQ(e.deep, Vector3(1, 2, 3));
  EXPECT_EQ(e.shallow, Vector3(4, 5, 0));
  // The file gives three numbers, and the missing alpha becomes 1.
  EXPECT_EQ(e.tint, Color(1, 0.5f, 0, 1));
  // The last two hex digits are the alpha: 80 in hex is 128, hence 128 / 255.
  EXPECT_EQ(e.hexTint, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(e.mood, demo::Mood::Sleepy);
  EXPECT_EQ(e.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(e.flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(e.cloud.speed, 1.5f);
  EXPECT_EQ(e.cloud.name, "white");
  // References inside a record are resolved as well, both in a single record and, below, in a list
  // of them.
  EXPECT_EQ(e.cloud.over, &phone);
  ASSERT_EQ(e.clouds.size(), 2u);
  EXPECT_EQ(e.clouds[0].speed, 1);
  // The first item leaves "over" out, so it stays null, just as an explicit null does for
  // "nothing".
  EXPECT_TRUE(e.clouds[0].over.IsNull());
  EXPECT_EQ(e.clouds[1].over, &scene.Root(1));
  EXPECT_EQ(e.target, &phone);
  EXPECT_TRUE(e.nothing.IsNull());
  // The path names an object and the field receives that object's Marker. It is found although the
  // object is inactive and the component disabled.
  EXPECT_EQ(e.marker, hidden.GetComponent<demo::Marker>());
  EXPECT_EQ(e.anchor, &scene.Root(0).GetTransform());
  ASSERT_TRUE(e.token);
  EXPECT_EQ(e.token->text, "twinkle");
  ASSERT_TRUE(e.picture);
  // The asset keeps the path as the scene file wrote it, extension included, relative to the
  // resource root.
  EXPECT_EQ(e.picture->path, "pictures/dot.png");
  EXPECT_EQ(e.picture->bytes.size(), 5u);
  EXPECT_EQ(e.followed, &phone) << "a setter gets its reference resolved";
  EXPECT_TRUE(e.targetBeforeFollow) << "a setter runs after every reference, even those read after it";
  EXPECT_EQ(e.volume, 0.75f);
  EXPECT_TRUE(e.boundBeforeAwake);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// Builds from a document in memory, without a file. The child's path joins the names from the root
// down with a slash, which is why a name can't hold one itself.
TEST_F(SceneFile, BuildsFromParsedJson) {
  engine::Scene scene("Inline", false);
  auto document = nlohmann::json::parse(R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})");
  engine::BuildSceneFromJson(document, scene, "inline.json");
  ASSERT_EQ(scene.RootCount(), 1u);
  EXPECT_EQ(scene.Root(0).Child(0).Path(), "A/B");
}

TEST_F(SceneFile, ABrokenSceneIsLoggedAndTheOldOneStays) {
  _engine.Scenes().SetSource(engine::SceneFileSource());
  ASSERT_TRUE(_engine.Scenes().LoadScene("Good"));
  _folder.Write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"kind": "Nope"}]}]})");
  // Cleared after the good load, so the errors found below come from the two failing loads.
  engine::Log::Clear();
  EXPECT_FALSE(_engine.Scenes().LoadScene("Broken"));
  EXPECT_FALSE(_engine.Scenes().LoadScene("Missing"));
  // A frame is run before the check, so a replacement put off until the next frame would show up
  // too.
  _engine.RunFrame(0);
  EXPECT_EQ(_engine.Scenes().ActiveScene().Name(), "Good");
  EXPECT_TRUE(engine::Log::Contains("scenes/Broken.json: A: unknown component kind 'Nope'", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::Contains("scenes/Missing.json: no such scene file", engine::LogLevel::Error));
}

// MessageOf writes under the name "Broken" unless told otherwise, so each message in the table has
// to begin with this.
const std::string kFile = "scenes/Broken.json: ";

struct BrokenFile {
  const char* what;
  std::string text;
  std::string message;  // a part of the one-line message
};
// GoogleTest prints a parameter through this, so a failure shows the short label and not the whole
// file text.
void PrintTo(const BrokenFile& f, std::ostream* out) { *out << f.what; }

class SceneFileBroken : public SceneFile, public ::testing::WithParamInterface<BrokenFile> {};

// Checks form and content apart: the message begins with the file, holds the expected part and
// stays on one line. An object whose name isn't usable is located by its index in square brackets,
// so the second child of A reads "A/[1]".
TEST_P(SceneFileBroken, FailsWithOneLineNamingTheFileObjectAndField) {
  std::string message = MessageOf(GetParam().text);
  // A search that may only begin at position 0 is a test for the prefix.
  EXPECT_EQ(message.rfind(kFile, 0), 0u) << message;
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// An object "A" holding an Everything with the given fields.
std::string WithFields(const std::string& fields) {
  // The closing run ends, in order, the fields, the component, the component list, the object, the
  // object list and the file.
  return R"({"objects": [{"name": "A", "components": [{"kind": "Everything", "fields": {)" + fields + "}}]}]}";
}

// Builds from the inside out: the innermost object comes first and each pass wraps one more around
// it. The loop starts at 1 because that first object already counts, so a depth of 3 takes two
// passes.
std::string Nested(int depth) {
  std::string text = R"({"name": "N"})";
  for (int i = 1; i < depth; ++i) text = R"({"name": "N", "children": [)" + text + "]}";
  return R"({"objects": [)" + text + "]}";
}

// Columns count from 1. The text of "syntax" has 13 characters, so its error is at column 14, just
// past the end. In the deep text the brackets begin at column 13 and the outer brace is level 1,
// so the bracket at column 268 opens level 257, one over the limit. The 70 nested objects stay
// within that limit but break the one of 64 for objects. The object that goes too deep is named by
// index, as "[0]".
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileBroken,
    ::testing::Values(
        BrokenFile{"syntax", R"({"objects": [)", kFile + "line 1, column 14: syntax error"},
        BrokenFile{"syntax on line 3", "{\n\"objects\": [\n  {\"name\" \"A\"}]}",
                   kFile + "line 3, column 13: syntax error"},
        BrokenFile{"not a scene", "[]", kFile + "a scene file is an object with a list \"objects\""},
        BrokenFile{"unknown file key", R"({"objects": [], "object": 1})", kFile + "unknown key 'object' in the file"},
        BrokenFile{"no name", R"({"objects": [{"tag": "x"}]})", kFile + "[0]: an object needs a \"name\" text"},
        BrokenFile{"child without name", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {}]}]})",
                   kFile + "A/[1]: an object needs a \"name\" text"},
        BrokenFile{"slash in name", R"({"objects": [{"name": "A/B"}]})",
                   kFile + "[0]: an object's name can't hold '/'"},
        BrokenFile{"unknown object key", R"({"objects": [{"name": "A", "nmae": "B"}]})",
                   kFile + "A: unknown key 'nmae' in an object"},
        BrokenFile{"key with a line break", R"({"objects": [{"name": "A", "x\ny": 1}]})",
                   kFile + "A: unknown key 'x y' in an object"},
        BrokenFile{"active not a bool", R"({"objects": [{"name": "A", "active": 1}]})",
                   kFile + "A: \"active\" is true or false"},
        BrokenFile{"bad position", R"({"objects": [{"name": "A", "transform": {"position": 3}}]})",
                   kFile + "A: transform.position: expected [x, y, z], got 3"},
        BrokenFile{"unknown kind", R"({"objects": [{"name": "A", "components": [{"kind": "Nope"}]}]})",
                   kFile + "A: unknown component kind 'Nope'"},
        BrokenFile{"component without kind", R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
                   kFile + "A: a component is an object with a \"kind\" text"},
        BrokenFile{"unknown field", WithFields(R"("speeed": 1)"), kFile + "A Everything: unknown field 'speeed'"},
        BrokenFile{"text for a number", WithFields(R"("count": "three")"),
                   kFile + "A Everything.count: expected a whole number, got \"three\""},
        BrokenFile{"fraction for a whole number", WithFields(R"("count": 1.5)"),
                   kFile + "A Everything.count: expected a whole number, got 1.5"},
        BrokenFile{"whole number out of range", WithFields(R"("count": 10000000000)"),
                   kFile + "A Everything.count: 10000000000 is out of range"},
        BrokenFile{"number too big for a float", WithFields(R"("speed": 1e300)"),
                   kFile + "A Everything.speed: expected a number a float can hold"},
        BrokenFile{"number for a bool", WithFields(R"("on": 1)"), kFile + "A Everything.on: expected true or false"},
        BrokenFile{"short vector", WithFields(R"("flat": [1])"), kFile + "A Everything.flat: expected [x, y], got [1]"},
        BrokenFile{"bad colour text", WithFields(R"("tint": "#ff00")"),
                   kFile + "A Everything.tint: expected \"#rrggbb\" or \"#rrggbbaa\""},
        BrokenFile{"bad colour list", WithFields(R"("tint": [1, 0])"),
                   kFile + "A Everything.tint: expected [r, g, b, a]"},
        BrokenFile{"unknown enum name", WithFields(R"("mood": "Angry")"),
                   kFile + "A Everything.mood: 'Angry' is not one of its names"},
        BrokenFile{"bad list item", WithFields(R"("numbers": [1, true])"),
                   kFile + "A Everything.numbers: item 1: expected a whole number, got true"},
        BrokenFile{"bad record field", WithFields(R"("cloud": {"hieght": 1})"),
                   kFile + "A Everything.cloud: unknown field 'hieght'"},
        BrokenFile{"reference to nothing", WithFields(R"("target": "B/C")"),
                   kFile + "A Everything.target: no object at 'B/C'"},
        BrokenFile{"reference inside a record", WithFields(R"("clouds": [{}, {"over": "Z"}])"),
                   kFile + "A Everything.clouds: no object at 'Z'"},
        BrokenFile{"reference to a missing component", WithFields(R"("marker": "A")"),
                   kFile + "A Everything.marker: 'A' has no such component"},
        BrokenFile{"reference for a setter", WithFields(R"("follow": "Q")"),
                   kFile + "A Everything.follow: no object at 'Q'"},
        BrokenFile{"setter refusing its value", WithFields(R"("Volume": -1)"),
                   kFile + "A Everything.Volume: a volume is never below 0"},
        BrokenFile{"text nested too deep", R"({"objects": )" + std::string(300, '['),
                   kFile + "line 1, column 268: nested deeper than 256"},
        BrokenFile{"objects nested too deep", Nested(70), "/N/[0]: objects are nested deeper than 64"}),
    [](const auto& info) { return test::CaseName(info.param.what); });

// A missing asset doesn't stop the build, unlike a reference to a missing object. One path leads
// to no file, the other leaves the resource folder, and both scenes still build.
TEST_F(SceneFile, AMissingAssetOrOneOutsideTheRootLeavesItsFieldEmpty) {
  for (const char* fields : {R"("token": "tokens/none")", R"("picture": "../secret.png")"}) {
    EXPECT_EQ(MessageOf(WithFields(fields), "Assets"), "(built)") << fields;
  }
}

TEST_F(SceneFile, AMissingFileNamesItself) {
  // The file exists but is empty, so this is a located syntax error. The first 20 characters are
  // the file's name, a colon, a space and the "l" of "line".
  EXPECT_EQ(MessageOf("", "Other").substr(0, 20), "scenes/Other.json: l");
  engine::Scene scene("Nowhere", false);
  // Here nothing was written under the name, and the source throws the same exception type as for
  // a file it can't parse.
  EXPECT_THROW(engine::SceneFileSource()("Nowhere", scene), std::runtime_error);
  EXPECT_THROW(engine::SceneFileSource()("../Good", scene), std::runtime_error);
}

// Mutated copies of a good file either build or fail with one located line.
TEST_F(SceneFile, SurvivesMutatedFiles) {
  const std::string good = kGoodScene;
  // Pieces likely to upset a parser or a field: brackets out of place, numbers beyond a range, a
  // reference to nothing, a list of the wrong length, an escaped zero and a byte that isn't UTF-8.
  const char* tokens[] = {"{",
                          "}",
                          "[",
                          "]",
                          "\"",
                          ",",
                          ":",
                          "null",
                          "1e999",
                          "-1",
                          "true",
                          "\"Canvas\"",
                          "\"Holder/Nope\"",
                          "[1, 2, 3, 4]",
                          "\"#zz\"",
                          "\\u0000",
                          "\xff",
                          "4294967296"};
  // The seed is fixed, so the generator gives the same numbers on each run and a failing round can
  // be repeated.
  std::mt19937 random(5);
  int built = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string text = good;
    // One to three edits pile up on the same text, and each one picks its place in the text as the
    // edits before it left it.
    for (int edits = 1 + random() % 3; edits > 0; --edits) {
      size_t at = random() % text.size();
      // Overwrites a byte, cuts out up to 20, inserts one of the tokens, or copies up to 39 bytes
      // from elsewhere in the text. Erase and substr both clip at the end of the text, so no
      // length needs checking.
      switch (random() % 4) {
        case 0: text[at] = static_cast<char>(random()); break;
        case 1: text.erase(at, 1 + random() % 20); break;
        case 2: text.insert(at, tokens[random() % std::size(tokens)]); break;
        default: text.insert(at, text.substr(random() % text.size(), random() % 40)); break;
      }
      // An erase can take the last byte, and the next edit would then divide by a size of zero.
      if (text.empty()) text = "{";
    }
    std::string message = MessageOf(text, "Fuzz");
    if (message == "(built)") {
      ++built;
      continue;
    }
    ASSERT_EQ(message.rfind("scenes/Fuzz.json: ", 0), 0u) << message;
    ASSERT_EQ(message.find('\n'), std::string::npos) << message;
  }
  // Without this the case would also pass if nothing built at all, for instance because the seed
  // scene itself had gone bad.
  EXPECT_GT(built, 0) << "some mutations keep the file valid";
}

}  // namespace
