// An orthographic camera: it shows the world around its position, 2 x
// orthographic size units tall and aspect times that wide, over the whole
// 720 x 1280 view. Cameras draw in depth order, each the sorting layers of
// its culling mask, over its background when it clears. Cameras don't
// turn: only their position counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine {

/// SolidColor fills the view with the background first; Nothing draws over
/// what the cameras before it left (2D drawing keeps no depth to clear).
enum class CameraClearFlags { SolidColor, Nothing };

template <>
struct EnumTraits<CameraClearFlags> {
  static constexpr std::string_view names[] = {"SolidColor", "Nothing"};
};

/// The affine map a camera makes between world units and view pixels.
struct ViewProjection {
  Vector2 center;  // the world point at the middle of the view
  Vector2 half;    // half the world width and height the view shows

  Vector2 WorldToView(Vector2 world) const {
    return {((world.x - center.x) / half.x + 1) * (kViewWidth / 2),
            (1 - (world.y - center.y) / half.y) * (kViewHeight / 2)};
  }
  Vector2 ViewToWorld(Vector2 view) const {
    return {center.x + (view.x / (kViewWidth / 2) - 1) * half.x, center.y + (1 - view.y / (kViewHeight / 2)) * half.y};
  }
};

class Camera : public Component {
 public:
  /// The enabled camera tagged "MainCamera", else the enabled camera of
  /// lowest depth; nullptr when no camera is enabled.
  static Camera* Main();

  /// Half the view's height in world units.
  float OrthographicSize() const { return _orthographicSize; }
  /// Sizes of 0 or less are refused with a log line.
  void SetOrthographicSize(float size);
  /// Width over height; the view's own 0.5625 unless set.
  float Aspect() const { return _aspect; }
  void SetAspect(float aspect);
  void ResetAspect();
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(Color color) { _background = color; }
  CameraClearFlags ClearFlags() const { return _clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }

  /// One bit per sorting layer index (layers past 31 share bit 31); all set
  /// by default.
  uint32_t CullingMask() const { return _cullingMask; }
  void SetCullingMask(uint32_t mask);
  /// Draws only the sorting layers with these names.
  void SetCullingLayers(const std::vector<std::string>& names);
  bool Draws(int sortingLayer) const;

  ViewProjection Projection() const;
  /// The world rectangle this camera shows (min, max).
  std::pair<Vector2, Vector2> ViewBounds() const;
  /// View pixels (720 x 1280, (0, 0) top left) to world units and back.
  Vector2 ScreenToWorld(Vector2 viewPixel) const;
  Vector2 WorldToScreen(Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  void ResolveCullingLayers();

  float _orthographicSize = 6.4f;
  float _aspect = kViewWidth / kViewHeight;
  float _depth = 0;
  Color _background{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
  uint32_t _cullingMask = ~0u;
  std::vector<std::string> _cullingLayers;  // empty: the mask was given as bits
};

}  // namespace engine
