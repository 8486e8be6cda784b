#pragma once
// UI objects that take their colour from the quiz's theme table by key once the quiz settings are
// loaded: on a text, on an outline, or on an image's holder that other code watches (it knows the
// theme was applied by its colour, and adjusts the image after `OnColorApplied`).
#include <functional>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/color.hpp"
#include "engine/core/routine.hpp"
#include "quiz/content/enums.hpp"

namespace PictureQuiz {

class BaseThemeColor : public engine::Behaviour {
 public:
  ThemeColorEnum key = ThemeColorEnum::Primary;
  float applyTransparency = -1;  // 0 or more: replaces the theme colour's alpha

  virtual engine::Color Color() const { return color_; }
  virtual void SetColor(engine::Color color) { color_ = color; }

  void Start() override;
  // Switches key; applied at once on an active object, else at its start or next change.
  void ChangeColor(ThemeColorEnum newKey);

  // `OnColorApplied`, raised after each application.
  void AddColorApplied(std::function<void()> handler) { onColorApplied_.push_back(std::move(handler)); }
  // Replaces every earlier handler.
  void SetColorApplied(std::function<void()> handler) { onColorApplied_ = {std::move(handler)}; }

 private:
  engine::Routine Apply();
  engine::Color color_{0, 0, 0, 0};
  std::vector<std::function<void()>> onColorApplied_;
};

template <class Self>
class ThemeColorScript : public BaseThemeColor {
 public:
  const engine::ClassInfo& Class() const override { return engine::ClassOf<Self>(); }
};

class TextColor : public ThemeColorScript<TextColor> {
 public:
  static void Describe(engine::ClassBuilder<TextColor>& c) { c.Name("TextColor"); }
  void SetColor(engine::Color color) override;
};

class OutlineColor : public ThemeColorScript<OutlineColor> {
 public:
  static void Describe(engine::ClassBuilder<OutlineColor>& c) { c.Name("OutlineColor"); }
  void SetColor(engine::Color color) override;
};

// Tints its object's image too, before `OnColorApplied` runs, so handlers adjust the theme colour.
class SpriteColor : public ThemeColorScript<SpriteColor> {
 public:
  static void Describe(engine::ClassBuilder<SpriteColor>& c) { c.Name("SpriteColor"); }
  void SetColor(engine::Color color) override;
};

}  // namespace PictureQuiz
