// Registers the UI component kinds and their scene-file fields.
#pragma once

namespace engine {

/// Canvas (referenceResolution, sortingOrder), RectTransform (anchorMin,
/// anchorMax, pivot, anchoredPosition, sizeDelta), Image (color,
/// raycastTarget), Button (interactable, onClick, pressFeedback,
/// pressedScale, pressedColor), RectMask (no fields) and Slider
/// (interactable, minValue, maxValue, value, fillRect, handleRect,
/// onValueChanged).
void RegisterUiKinds();

}  // namespace engine
