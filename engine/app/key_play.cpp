#include "engine/app/key_play.h"

#include <array>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

// The three letter rows of the keyboard lie on the panel's three rows of
// four buttons (Button0 top left, row by row), a run of keys to a button,
// every button with a letter among its keys.
constexpr std::array<std::array<std::string_view, 4>, 3> kLetterRows = {{
    {"QWE", "RTY", "UIO", "P[]"},
    {"ASD", "FGH", "JK", "L;'"},
    {"ZX", "CV", "BN", "M,./"},
}};
// The digit row, key by key: 1 to 9 are Button0 to Button8 and 0 is Button9,
// which is how the number panel numbers its buttons.
constexpr std::string_view kDigitRow = "1234567890-=";
constexpr std::string_view kKeypad = "KEYPAD ";

constexpr std::array<std::string_view, 5> kPanelNames = {"InstrumentPanel", "ColorPanel", "NumberPanel",
                                                         "MusicPanel", "AnimalPanel"};

std::optional<int> ButtonOfCharacter(char key) {
  if (size_t digit = kDigitRow.find(key); digit != std::string_view::npos) return static_cast<int>(digit);
  for (size_t row = 0; row < kLetterRows.size(); ++row) {
    for (size_t column = 0; column < kLetterRows[row].size(); ++column) {
      if (kLetterRows[row][column].find(key) != std::string_view::npos) return static_cast<int>(row * 4 + column);
    }
  }
  return std::nullopt;
}

bool IsPanel(const SceneObject& object) {
  if (object.CompareTag("Panel")) return true;
  for (std::string_view name : kPanelNames) {
    if (object.Name() == name) return true;
  }
  return false;
}

bool UnderPanel(const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    if (IsPanel(*o)) return true;
  }
  return false;
}

bool InsideView(Vector2 point) { return point.x >= 0 && point.x <= kViewWidth && point.y >= 0 && point.y <= kViewHeight; }

void PlayKey(const KeyEvent& key) {
  if (!key.down) return;
  std::optional<std::string> target = KeyPlayTarget(key.key);
  if (!target) return;
  if (std::optional<Vector2> point = FindShownTapPoint(*target)) Engine::Current().Input().Tap(*point, kKeyboardPointer);
}

}  // namespace

std::string FoldKeyName(std::string_view keyName) {
  std::string folded(keyName);
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

std::optional<std::string> KeyPlayTarget(std::string_view keyName) {
  std::string key = FoldKeyName(keyName);
  if (key == "LEFT") return "ArrowLeft";
  if (key == "RIGHT") return "ArrowRight";
  if (key.size() == kKeypad.size() + 1 && key.starts_with(kKeypad) && std::isdigit(static_cast<unsigned char>(key.back()))) {
    key.erase(0, kKeypad.size());
  }
  if (key.size() != 1) return std::nullopt;
  std::optional<int> button = ButtonOfCharacter(key[0]);
  if (!button) return std::nullopt;
  return "Button" + std::to_string(*button);
}

std::optional<Vector2> FindShownTapPoint(const std::string& target) {
  InputRouter* router = CurrentInputRouter();
  if (!router) return std::nullopt;
  const bool panelButton = target.starts_with("Button");
  std::vector<const SceneObject*> candidates;
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    for (size_t i = 0; i < scene->RootCount(); ++i) {
      scene->Root(i).Walk(false, [&](const SceneObject& o) {
        if (o.Name() == target && (!panelButton || UnderPanel(o))) candidates.push_back(&o);
        return true;
      });
    }
  }
  for (const SceneObject* candidate : candidates) {
    // The full path names this very object, so the router's own tap point is the one found.
    std::optional<Vector2> point = router->FindTapPoint(candidate->Path());
    if (point && InsideView(*point)) return point;
  }
  return std::nullopt;
}

void InstallKeyPlay(InputRouter& router) { router.OnKey.Subscribe(&PlayKey); }

}  // namespace engine
