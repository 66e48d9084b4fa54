/*
 * Turns key presses into taps on scene objects. InstallKeyPlay subscribes a handler to the router;
 * for each key going down, PlayKey looks the key up with KeyPlayTarget, finds the target's place
 * with FindShownTapPoint and queues a tap there. A key without a mapping, or whose target isn't on
 * screen, does nothing.
 */
#include "engine/app/key_play.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

constexpr std::string_view kKeypad = "KEYPAD ";

bool IsPanel(const KeyMap& map, const SceneObject& object) {
  if (!map.panelTag.empty() && object.CompareTag(map.panelTag)) return true;
  for (const std::string& name : map.panelNames) {
    if (object.Name() == name) return true;
  }
  return false;
}

// Starts at the parent, so a panel doesn't count as being under itself.
bool UnderPanel(const KeyMap& map, const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    if (IsPanel(map, *o)) return true;
  }
  return false;
}

bool InsideView(Vector2 point) {
  return point.x >= 0 && point.x <= kViewWidth && point.y >= 0 && point.y <= kViewHeight;
}

void PlayKey(const KeyMap& map, const KeyEvent& key) {
  // The tap brings its own release, so the key going up has nothing to add.
  if (!key.down) return;
  std::optional<KeyTarget> target = KeyPlayTarget(map, key.key);
  if (!target) return;
  if (std::optional<Vector2> point = FindShownTapPoint(map, *target)) {
    Engine::Current().Input().Tap(*point, kKeyboardPointer);
  }
}

}  // namespace

std::string FoldKeyName(std::string_view keyName) {
  std::string folded(keyName);
  // The cast matters: toupper is undefined for negative values, which a plain char may hold.
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

std::optional<KeyTarget> KeyPlayTarget(const KeyMap& map, std::string_view keyName) {
  std::string key = FoldKeyName(keyName);
  // Only a single digit after the prefix is cut down: "KEYPAD 7" becomes "7", while "KEYPAD ENTER"
  // is looked up whole. The map's own keys have to be in upper case to be found.
  if (key.size() == kKeypad.size() + 1 && key.starts_with(kKeypad) &&
      std::isdigit(static_cast<unsigned char>(key.back()))) {
    key.erase(0, kKeypad.size());
  }
  auto it = map.keys.find(key);
  if (it == map.keys.end()) return std::nullopt;
  return it->second;
}

std::optional<Vector2> FindShownTapPoint(const KeyMap& map, const KeyTarget& target) {
  InputRouter* router = CurrentInputRouter();
  if (!router) return std::nullopt;
  std::vector<const SceneObject*> candidates;
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    for (size_t i = 0; i < scene->RootCount(); ++i) {
      scene->Root(i).Walk(false, [&](const SceneObject& o) {
        if (o.Name() == target.object && (!target.underPanel || UnderPanel(map, o))) candidates.push_back(&o);
        return true;
      });
    }
  }
  for (const SceneObject* candidate : candidates) {
    // The full path names this very object, so the router's own tap point is the one found.
    std::optional<Vector2> point = router->FindTapPoint(candidate->Path());
    // A namesake without a tap point, or with one outside the view, doesn't end the search; the
    // next candidate is tried.
    if (point && InsideView(*point)) return point;
  }
  return std::nullopt;
}

void InstallKeyPlay(InputRouter& router, KeyMap map) {
  router.OnKey.Subscribe(&router, [map = std::move(map)](const KeyEvent& key) { PlayKey(map, key); });
}

}  // namespace engine
