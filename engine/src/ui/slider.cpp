#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Kept(float value) const {
  // A range given high to low still holds the values between its ends.
  float kept = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) kept = std::nearbyint(kept);  // the default rounding mode: half to even
  return kept;
}

void Slider::Set(float value, bool notify) {
  const float kept = Kept(value);
  if (kept == value_) return;
  value_ = kept;
  if (notify) onValueChanged.Invoke("Slider '" + gameObject().name + "'", value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float min) {
  min_ = min;
  Set(value_, true);
}

void Slider::SetMaxValue(float max) {
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float normalized) { SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.f, 1.f)); }

}  // namespace engine
