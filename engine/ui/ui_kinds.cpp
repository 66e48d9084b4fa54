/*
 * Describes the UI components to the scene loader, one KindBuilder chain per kind. Field ties a
 * scene key to a member through its pointer, while Setter hands the value to a method of the
 * component. RectTransform and Slider declare RegisterUiKinds a friend, which lets it name their
 * private members.
 */
#include "engine/ui/ui_kinds.h"

#include "engine/core/scene_object.h"  // kind_builder.h needs it complete
#include "engine/io/kind_builder.h"
#include "engine/render/picture_loader.h"  // reads the image's sprite
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

void RegisterUiKinds() {
  KindBuilder<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::_referenceResolution)
      .Field("sortingOrder", &Canvas::_sortingOrder)
      .Register();
  // These values bypass the setters. Until Awake the fields win over the transform's position, so
  // the layout given by the scene stands.
  KindBuilder<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::_anchorMin)
      .Field("anchorMax", &RectTransform::_anchorMax)
      .Field("pivot", &RectTransform::_pivot)
      .Field("anchoredPosition", &RectTransform::_anchoredPosition)
      .Field("sizeDelta", &RectTransform::_sizeDelta)
      .Register();
  KindBuilder<Image>("Image")
      .Setter("sprite", &Image::SetSprite)
      .Field("color", &Image::_color)
      .Field("raycastTarget", &Image::_raycastTarget)
      .Register();
  KindBuilder<Button>("Button")
      .Field("interactable", static_cast<bool Button::*>(&Button::_interactable))
      .Field("onClick", &Button::_onClick)
      .Field("pressFeedback", &Button::_pressFeedback)
      .Setter("pressedScale", &Button::SetPressedScale)
      .Field("pressedColor", &Button::_pressedColor)
      .Register();
  KindBuilder<RectMask>("RectMask").Register();
  // _interactable is declared in Selectable, so &Slider::_interactable has the type bool
  // Selectable::*; the cast makes it a member pointer of Slider. The value and its limits are
  // stored unchecked, in whatever order they come, and Slider::Awake clamps afterwards.
  KindBuilder<Slider>("Slider")
      .Field("interactable", static_cast<bool Slider::*>(&Slider::_interactable))
      .Field("minValue", &Slider::_minValue)
      .Field("maxValue", &Slider::_maxValue)
      .Field("value", &Slider::_value)
      .Field("fillRect", &Slider::_fillRect)
      .Field("handleRect", &Slider::_handleRect)
      .Field("onValueChanged", &Slider::_onValueChanged)
      .Register();
}

}  // namespace engine
