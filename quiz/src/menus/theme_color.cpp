/*
 * Colours a text, outline or image with the theme colour its key stands for. Start and ChangeColor
 * run Apply, which waits frame by frame until the settings are ready, looks the colour up, passes
 * it to the subclass's SetColor and then tells the onColorApplied_ handlers.
 */
#include "quiz/menus/theme_color.hpp"

#include <exception>

#include "engine/core/run.hpp"
#include "engine/ui/outline.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/game_controller.hpp"

namespace PictureQuiz {

void BaseThemeColor::Start() { StartCoroutine(Apply()); }

void BaseThemeColor::ChangeColor(ThemeColorEnum newKey) {
  key = newKey;
  // On an inactive object only the key is recorded.
  if (gameObject().activeSelf()) StartCoroutine(Apply());
}

engine::Routine BaseThemeColor::Apply() {
  if (!GameController::Instance->Get()) {
    co_await engine::NextFrame{};
    co_return;
  }
  while (true) {
    // The controller can disappear during the wait, so it is fetched again each frame.
    auto* controller = GameController::Instance->Get();
    if (!controller) co_return;
    if (controller->IsSettingsReady()) break;
    co_await engine::NextFrame{};
  }
  engine::Color theme;
  try {
    theme = GameController::Instance->Get()->GetColor(key);
  } catch (const std::exception& e) {
    // A key missing from the table is the settings' fault: said once, nothing applied.
    engine::LogError(e.what());
    co_return;
  }
  // A negative applyTransparency keeps the theme's own alpha; 0 or more replaces it, so 0 makes
  // the element fully transparent.
  if (applyTransparency >= 0) theme.a = applyTransparency;
  SetColor(theme);
  const auto handlers = onColorApplied_;
  for (const auto& handler : handlers) handler();
}

void TextColor::SetColor(engine::Color color) {
  BaseThemeColor::SetColor(color);
  if (auto* text = gameObject().GetComponent<engine::Text>()) text->color = color;
}

void OutlineColor::SetColor(engine::Color color) {
  BaseThemeColor::SetColor(color);
  if (auto* outline = gameObject().GetComponent<engine::Outline>()) outline->effectColor = color;
}

void SpriteColor::SetColor(engine::Color color) {
  BaseThemeColor::SetColor(color);
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = color;
}

}  // namespace PictureQuiz
