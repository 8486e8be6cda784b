// A slider keeps its value inside its rule and tells its listeners and bindings of each change.
#include "engine/ui/slider.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_run.hpp"

namespace {

// Receives the slider's value through a binding by method name, which works because Describe
// registers SetVolume.
class Volume : public engine::Script<Volume> {
 public:
  static void Describe(engine::ClassBuilder<Volume>& c) { c.Name("Volume").Method("SetVolume", &Volume::SetVolume); }
  void SetVolume(float v) { heard.push_back(v); }
  std::vector<float> heard;
};

TEST(Slider, KeepsItsValueBetweenItsEndsAndInWholeNumbersWhenAsked) {
  struct Case {
    float min, max;
    bool whole;
    float set;
    float value;
  };
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 12.7 is held at the end,
  // 10. With the ends reversed as 10 and 0 the range is still 0 to 10, and equal ends leave a
  // single value.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},     {0, 1, false, -1, 0},      {-5, 5, false, -7, -5},
      {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},  {0, 10, true, 2.5f, 2},    {0, 10, true, 3.5f, 4},
      {0, 10, true, 12.7f, 10},    {10, 0, false, 4, 4},    {10, 0, false, 11, 10},    {2, 2, false, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
    engine::testing::TestRun run;
    auto& slider = run->activeScene()->CreateObject("Slider").AddComponent<engine::Slider>();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    // Set last, so the value is fitted to the complete rule and not to the default ends.
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.value);
  }
}

TEST(Slider, FiresOnEachChangeOnlyAndHandsTheValueToBoundMethods) {
  engine::testing::TestRun run;
  auto& object = run->activeScene()->CreateObject("MusicSlider");
  auto& slider = object.AddComponent<engine::Slider>();
  auto& volume = object.AddComponent<Volume>();
  std::vector<float> listened;
  slider.onValueChanged.AddListener([&](float v) { listened.push_back(v); });
  slider.onValueChanged.BindValue(engine::Ref<engine::Behaviour>(volume), "SetVolume");

  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(3);               // clamped to 1
  // Changes the value silently. Lowering the maximum to 0.1 then pushes it from 0.2 to 0.1, and
  // that move is announced like any other change.
  slider.SetValueWithoutNotify(0.2f);
  slider.SetMaxValue(0.1f);         // the value moves inside the new range
  slider.SetMinValue(0);            // nothing moves
  // Six calls give three notifications: the repeated 0.5, the silent set and the unchanged minimum
  // add nothing.
  EXPECT_EQ(listened, (std::vector<float>{0.5f, 1, 0.1f}));
  EXPECT_EQ(volume.heard, listened);
  EXPECT_FLOAT_EQ(slider.value(), 0.1f);
  // The value sits at the top of the range 0 to 0.1, which is 1 in normalized terms; setting 0.5
  // then gives 0.05.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
  slider.SetNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(slider.value(), 0.05f);
}

}  // namespace
