#pragma once
// A slider as a model: a value kept between a minimum and a maximum (in whole numbers if asked),
// and the change event that code and the scenes' bindings listen to.
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Slider : public Component {
 public:
  bool interactable = true;
  // Fired with the new value whenever it changes; `BindValue` hands it to a bound method.
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Each keeps the value inside the new rule, firing the change event when that moves it.
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  // Clamped between the minimum and the maximum, then rounded half to even with whole numbers.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

 private:
  float Kept(float value) const;
  void Set(float value, bool notify);
  float min_ = 0, max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
