// A value between a minimum and a maximum, set by code or by dragging along the slider; every change of
// value runs onValueChanged. The fill and handle rectangles, when set, are moved to show the value.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  // The range and the rounding re-clamp the value (running onValueChanged if that changes it).
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool wholeNumbers);
  // Clamped to the range, and rounded (halves to even) with wholeNumbers; onValueChanged runs when the
  // stored value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  UiEvent<float> onValueChanged;

  // The fill stretches from the start to the value; the handle's anchors sit at the value. A drag maps the
  // pointer over the handle's parent rectangle (else the fill's parent, else the slider's own).
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  RectTransform* fillRect() const { return fillRect_.Get(); }
  RectTransform* handleRect() const { return handleRect_.Get(); }

  // A press on the handle drags it from where it was grabbed; a press elsewhere jumps the value there.
  void OnPointerDown(const Vector2& screenPoint) override;
  void OnDrag(const Vector2& screenPoint) override;
  void OnEnable() override;
  // Left and Right step a horizontal slider by a tenth of its range (at least one with wholeNumbers),
  // toward the end lying that way on the screen; a vertical slider leaves them to the focus.
  bool OnMoveSideways(int sideways) override;

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const Vector2& screenPoint);
  const RectTransform* DragArea() const;
  int axis() const;
  bool reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Vector2 grabOffset_{0.0f, 0.0f};  // pointer minus handle centre at the press, screen pixels
  ComponentHandle<RectTransform> fillRect_;
  ComponentHandle<RectTransform> handleRect_;
};

}  // namespace engine
