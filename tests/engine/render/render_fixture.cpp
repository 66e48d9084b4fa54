/*
 * Builds the pictures, quads and scene objects that the render tests draw, and compares the pixels
 * they read back. The test fixture hands a software backend to the engine and keeps a plain
 * pointer to it, so a test adds cameras and sprites, runs a frame and then looks at the surface.
 */
#include "render_fixture.h"

#include <cstdlib>

#include "engine/core/transform.h"

namespace test {

std::shared_ptr<engine::Sprite> PlainSprite(engine::Color color, int width, int height) {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = width;
  texture->height = height;
  texture->pixels.assign(static_cast<size_t>(width) * height, engine::ToArgb(color));
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = texture;
  sprite->width = width;
  sprite->height = height;
  return sprite;
}

engine::DrawQuad ViewQuad(float x0, float y0, float x1, float y1, engine::Color color,
                          std::shared_ptr<engine::Texture> texture) {
  engine::DrawQuad quad;
  quad.texture = std::move(texture);
  // Corners and texture coordinates share one order: bottom-left, bottom-right, top-right,
  // top-left. y grows downwards, so v = 1 goes with y1 and the picture stands upright.
  quad.corners = {engine::Vector2{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  quad.uvs = {engine::Vector2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  quad.color = color;
  return quad;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

RenderTest::RenderTest() {
  auto backend = std::make_unique<engine::SoftwareBackend>();
  // Taken before the move empties `backend`; the object itself stays where it is, so the pointer
  // holds while the engine keeps the backend.
  surface = backend.get();
  render = &engine::InstallRender(engine, std::move(backend));
}

engine::Camera& RenderTest::AddCamera(engine::Vector3 position, float size, std::string name) {
  auto& object = engine::CreateObject(std::move(name));
  object.GetTransform().SetPosition(position);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(size);
  camera.SetBackgroundColor(engine::FromArgb(kBlue));
  return camera;
}

engine::SpriteRenderer& RenderTest::AddSprite(engine::Color color, engine::Vector3 position, std::string name) {
  auto& object = engine::CreateObject(std::move(name));
  object.GetTransform().SetPosition(position);
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite(PlainSprite(color));
  return sprite;
}

}  // namespace test
