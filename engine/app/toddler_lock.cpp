#include "engine/app/toddler_lock.h"

#include <cctype>
#include <limits>

#include "engine/app/key_play.h"
#include "engine/app/tiny_font.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

constexpr int kHintScale = 2;
constexpr Vector2 kHintCorner{10, 10};  // view pixels from the top left
constexpr float kHintMargin = 4;
constexpr Color kHintGround{0, 0, 0, 0.45f};

constexpr std::string_view kEscape = "ESCAPE";  // folded, as FoldKeyName writes it

DrawQuad ScreenQuad(Vector2 topLeft, Vector2 size, Color color, std::shared_ptr<Texture> texture) {
  DrawQuad quad;
  quad.texture = std::move(texture);
  const Vector2 bottomRight{topLeft.x + size.x, topLeft.y + size.y};
  quad.corners = {Vector2{topLeft.x, bottomRight.y}, bottomRight, Vector2{bottomRight.x, topLeft.y}, topLeft};
  quad.uvs = {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};
  quad.color = color;
  quad.sortingLayer = std::numeric_limits<int>::max();  // over everything the game draws
  return quad;
}

}  // namespace

ToddlerLock::ToddlerLock(InputRouter& router, RenderSystem* render) {
  router.OnKey.Subscribe(this, &ToddlerLock::OnKey);
  if (render) {
    _hint = DrawTinyText(kHint, kHintScale);
    render->AddScreenLayer([this](DrawList& list) { DrawHint(list); });
  }
}

void ToddlerLock::OnKey(const KeyEvent& key) {
  const std::string name = FoldKeyName(key.key);
  if (key.down) {
    _held.insert(name);
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
      _typed += static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
      if (_typed.size() > kWord.size()) _typed.erase(0, _typed.size() - kWord.size());
      if (_typed == kWord) Leave("typed the word");
    } else {
      _typed.clear();
    }
  } else {
    _held.erase(name);
  }
  const bool escapeAlone = _held.size() == 1 && _held.contains(kEscape);
  if (!escapeAlone) {
    _escapeAloneSince.reset();
  } else if (!_escapeAloneSince) {
    _escapeAloneSince = GameTime();
  }
}

void ToddlerLock::Step() {
  if (_escapeAloneSince && GameTime() - *_escapeAloneSince >= kHoldSeconds - 1e-9) Leave("held Escape");
}

void ToddlerLock::Leave(const std::string& how) {
  if (Engine::Current().QuitRequested()) return;
  Log::Info("toddler lock: a grown-up " + how + "; goodbye");
  Engine::Current().Quit();
}

void ToddlerLock::DrawHint(DrawList& list) const {
  const Vector2 size{static_cast<float>(_hint->width), static_cast<float>(_hint->height)};
  list.Add(ScreenQuad({kHintCorner.x - kHintMargin, kHintCorner.y - kHintMargin},
                      {size.x + 2 * kHintMargin, size.y + 2 * kHintMargin}, kHintGround, nullptr));
  list.Add(ScreenQuad(kHintCorner, size, Color::White(), _hint));
}

ToddlerLock& InstallToddlerLock(Engine& engine) {
  InputRouter* router = engine.FindSystem<InputRouter>();
  return engine.AddSystem(Phase::Input, std::make_unique<ToddlerLock>(*router, engine.FindSystem<RenderSystem>()));
}

}  // namespace engine
